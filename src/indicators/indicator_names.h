// The two fixed lists of indicator names. They are keys: the chart settings, the
// indicator panes and the colour signalling compare them character for character.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

inline constexpr std::array<std::string_view, 22> kIndicatorNames = {"Accumulation/Distribution",
                                                                     "Average True Range",
                                                                     "Chaikin Oscillator",
                                                                     "Chaikin's Volatility",
                                                                     "Detrended Price Oscillator",
                                                                     "Ease Of Movement",
                                                                     "Moving Average",
                                                                     "MACD",
                                                                     "Momentum",
                                                                     "Money Flow Index",
                                                                     "Negative Volume Index",
                                                                     "On Balance Volume",
                                                                     "Positive Volume Index",
                                                                     "Price Oscillator",
                                                                     "Rate-Of-Change",
                                                                     "Relative Strength Index",
                                                                     "Standard Deviation",
                                                                     "Stochastic",
                                                                     "TRIX",
                                                                     "Volatilitet",
                                                                     "Volume Oscillator",
                                                                     "Volume Rate-Of-Change"};

inline constexpr std::array<std::string_view, 11> kSignalIndicatorNames = {"Ease Of Movement",
                                                                           "MACD",
                                                                           "Momentum",
                                                                           "Money Flow Index",
                                                                           "Moving Average",
                                                                           "Parabolic",
                                                                           "Price Oscillator",
                                                                           "Rate-Of-Change",
                                                                           "Relative Strength Index",
                                                                           "Stochastic",
                                                                           "TRIX"};

// The program's copy of the lists, filled once at start-up. Element 0 of each is unused:
// entry i of a list is item i - 1 of its selector.
struct IndicatorNameLists {
  std::vector<std::string> IndicatorNames;
  std::int32_t IndicatorNameCount = 0;
  std::vector<std::string> SignalIndicatorNames;
};

// IndicatorNames(1..22) in list order; IndicatorNameCount = 22.
void FillIndicatorNameList(IndicatorNameLists& lists);
// SignalIndicatorNames(1..11) in list order.
void FillSignalIndicatorNameList(IndicatorNameLists& lists);

}  // namespace pk
