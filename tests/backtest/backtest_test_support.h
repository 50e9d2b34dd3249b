// Small hand-made price series and trades for the profit-test tests.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "backtest/trade_simulation.h"
#include "core/price_bar.h"

namespace pk::test {

// Bars 1..n with these closes; highs 1 above and lows 1 below unless given. Bar i is
// dated 1000 + i.
inline PriceSeries CloseBars(const std::vector<float>& closes, const std::vector<float>& highs = {},
                             const std::vector<float>& lows = {}) {
  PriceSeries bars = EmptyPriceSeries();
  for (std::size_t k = 0; k < closes.size(); ++k) {
    PriceBar b;
    b.Date = 1001.0 + static_cast<double>(k);
    b.Close = closes[k];
    b.Open = closes[k];
    b.High = k < highs.size() ? highs[k] : closes[k] + 1;
    b.Low = k < lows.size() ? lows[k] : closes[k] - 1;
    bars.push_back(b);
  }
  return bars;
}

// States of bars 1..n, element 0 added.
inline SignalArray States(const std::vector<std::int32_t>& bars) {
  SignalArray s{0};
  s.insert(s.end(), bars.begin(), bars.end());
  return s;
}

}  // namespace pk::test
