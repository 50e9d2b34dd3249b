// The texts a chart window's panes show, found as its last drawing printed them:
// its panes drawn again from that drawing's records (the window's pane layout and price
// plot, the driver's chart data) onto a recording surface that measures texts with this
// machine's fonts, as the window's image does. Also what the window's scroll bar covers.
#pragma once
#include <QPainter>
#include <QRect>
#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "chart/indicator_pane_drawing.h"
#include "chart/price_pane.h"
#include "chart/volume_pane.h"
#include "chartwindow/chart_driver.h"
#include "chartwindow/ui/frm_own_graph.h"
#include "support/drawn_texts.h"
#include "support/measured_surface.h"

namespace pk::test {

// The faults a reader of `window` sees in the texts of its panes (CutOrCoveredTexts): its
// header, legends, scale values and time labels, and any of them under its scroll bar; and a
// header that does not begin with the window's caption, whole. The window is drawn first, as
// a resize draws it (the current chart, with its own record), so that the driver's data are
// its own.
inline std::vector<std::string> ChartWindowTextFaults(ChartDriver& driver, Frm_OwnGraph& window) {
  driver.WindowResized(window);
  const ChartDriverState& state = driver.State();
  const ChartWindowVars& vars = window.Vars();
  const ChartSettings& chart = state.Chart.ChartTable.at(static_cast<std::size_t>(vars.GraphIndex));
  const ChartData& data = state.Runtime.Data;
  const ChartLayout& layout = vars.Layout;
  const PricePlotState& plot = vars.Plot;
  const ChartStyle style =
      BuildChartStyle(chart, window.Caption(), state.Objects.ActivePrices, data.PerformanceTexts);
  const ChartView view{plot.FirstDrawn, plot.LastDrawn, chart.DaySpace, chart.DayWidth, chart.Period};
  PricePaneEnvironment environment;
  environment.ScaleSteps = &state.ScaleSteps;
  environment.Language = &state.Language();
  environment.Parameters = &state.Parameters.CurrentParameters;
  MeasuredRecordingSurface surface;
  PaintPricePane(surface, plot, data, style, view, environment);
  const std::string caption_fault = CaptionFault(DrawnTexts(surface), plot.PlotTop, window.Caption());
  if (chart.ShowVolume)
    DrawVolumePane(surface, view, layout.VolumePane, data.VolumePaneColors, data.ChartSeries,
                   state.Language());
  for (const int pane : {1, 2}) {
    if (!(pane == 1 ? chart.ShowIndicator1 : chart.ShowIndicator2)) continue;
    const IndicatorLinePair& lines = data.IndicatorLines[static_cast<std::size_t>(pane - 1)];
    DrawIndicatorPane(surface, pane == 1 ? layout.IndicatorPane1 : layout.IndicatorPane2, lines.Line1,
                      lines.Line2, data.IndicatorPaneStyles[static_cast<std::size_t>(pane - 1)], view);
  }
  const std::vector<DrawnText> texts = DrawnTexts(surface);
  std::vector<std::string> faults = CutOrCoveredTexts(texts);
  if (!caption_fault.empty()) faults.push_back(caption_fault);
  const QScrollBar* bar = window.ScrollBar();
  for (const DrawnText& t : texts) {
    const QRect box(QPoint(static_cast<int>(t.left), static_cast<int>(t.top)),
                    QPoint(static_cast<int>(t.right) - 1, static_cast<int>(t.bottom) - 1));
    if (bar->isVisible() && bar->geometry().intersects(box))
      faults.push_back("\"" + t.text + "\" under the scroll bar");
  }
  return faults;
}

}  // namespace pk::test
