// What printing reads of the running program at each page build: the current chart window
// and the active object's prices. The program's chart windows answer it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_settings.h"
#include "core/price_bar.h"
#include "core/trend_line.h"

namespace pk {

struct PrintChartContext {
  std::string Caption;                            // the current chart window's caption
  PriceSeries ActivePrices = EmptyPriceSeries();  // the current object's daily bars
  std::int32_t CurrentObjectIndex = 0;
  ChartSettings Chart;                // the current chart's settings record
  std::vector<TrendLine> TrendLines;  // its lines of its period: element k is slot k + 1
  std::int32_t LabelSet = 0;          // its label-set handle, 0 for none
  std::int32_t FirstVisibleBar = 0;   // the visible range of the price pane drawn last
  std::int32_t LastVisibleBar = 0;
};

class PrintChartSource {
 public:
  virtual ~PrintChartSource() = default;
  // Nothing when no chart window is open.
  virtual std::optional<PrintChartContext> CurrentChart() const = 0;
};

}  // namespace pk
