// Printers for the record types the tests compare, so that a failed EXPECT_EQ or
// QCOMPARE shows both records field by field.
#pragma once
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "backtest/trade_simulation.h"
#include "chart/chart_settings.h"
#include "core/parameter_set.h"
#include "core/trend_line.h"
#include "portfolio/portfolio_state.h"

namespace pk {

namespace printer_detail {
// Writes " name=value", so every field starts with a blank and a record reads "{ a=1 b=2 }". The
// branches are picked at compile time by the field's type.
template <class T>
void Field(std::ostream& os, const char* name, const T& value) {
  os << ' ' << name << '=';
  if constexpr (std::is_same_v<T, std::string>) {
    os << '"';
    // Each NUL is shown as \0, so a NUL-ended or NUL-padded text shows its whole length instead of
    // stopping unseen.
    for (char c : value) c == '\0' ? os << "\\0" : os << c;
    os << '"';
  } else if constexpr (sizeof(T) == 1 && std::is_integral_v<T>) {
    // The cast makes a one-byte integer print as its number rather than as a character; bools are
    // one byte too, so they print as 0 or 1.
    os << static_cast<int>(value);
  } else {
    // Every other field type needs an operator<< of its own.
    os << value;
  }
}
}  // namespace printer_detail

// GoogleTest calls a PrintTo overload when it prints a value in a failed comparison; the fields
// come in the order listed here, so a field added to the record shows in failures only once it is
// added here as well.
inline void PrintTo(const Transaction& c, std::ostream* out) {
  using printer_detail::Field;
  std::ostream& os = *out;
  os << '{';
  Field(os, "ObjectName", c.ObjectName);
  Field(os, "KindText", c.KindText);
  Field(os, "TradeDate", c.TradeDate);
  Field(os, "Price", c.Price);
  Field(os, "Courtage", c.Courtage);
  Field(os, "Volume", c.Volume);
  Field(os, "Amount", c.Amount);
  Field(os, "IsTrade", c.IsTrade);
  Field(os, "IsBuy", c.IsBuy);
  Field(os, "IsInflow", c.IsInflow);
  os << " }";
}

inline void PrintTo(const TrendLine& c, std::ostream* out) {
  using printer_detail::Field;
  std::ostream& os = *out;
  os << '{';
  Field(os, "InUse", c.InUse);
  Field(os, "Date1", c.Date1);
  Field(os, "Date2", c.Date2);
  Field(os, "Price1", c.Price1);
  Field(os, "Price2", c.Price2);
  Field(os, "FibMember", c.FibMember);
  Field(os, "LineStyle", c.LineStyle);
  Field(os, "GroupPlace", c.GroupPlace);
  Field(os, "Color", c.Color);
  os << " }";
}

// Every setting is listed one by one, so a setting added to ChartSettings is left out of failure
// messages until it gets a line here.
inline void PrintTo(const ChartSettings& c, std::ostream* out) {
  using printer_detail::Field;
  std::ostream& os = *out;
  os << '{';
  Field(os, "ShowHLC", c.ShowHLC);
  Field(os, "PriceColor", c.PriceColor);
  Field(os, "CloseColor", c.CloseColor);
  Field(os, "CloseWidth", c.CloseWidth);
  Field(os, "BackgroundColor", c.BackgroundColor);
  Field(os, "DrawAreaColor", c.DrawAreaColor);
  Field(os, "AxisColor", c.AxisColor);
  Field(os, "GridColor", c.GridColor);
  Field(os, "Serie1Color", c.Serie1Color);
  Field(os, "Serie2Color", c.Serie2Color);
  Field(os, "ShowPriceMAV1", c.ShowPriceMAV1);
  Field(os, "PriceMAV1Color", c.PriceMAV1Color);
  Field(os, "ShowPriceMAV2", c.ShowPriceMAV2);
  Field(os, "PriceMAV2Color", c.PriceMAV2Color);
  Field(os, "FishColor", c.FishColor);
  Field(os, "SupportResistanceColor", c.SupportResistanceColor);
  Field(os, "VolumeColor", c.VolumeColor);
  Field(os, "ShowXGrid", c.ShowXGrid);
  Field(os, "ShowMinXGrid", c.ShowMinXGrid);
  Field(os, "ShowYGrid", c.ShowYGrid);
  Field(os, "ExponentialPrice", c.ExponentialPrice);
  Field(os, "ShowSignalColor", c.ShowSignalColor);
  Field(os, "ColorSignallingIndicator", c.ColorSignallingIndicator);
  Field(os, "SignalColorBuy", c.SignalColorBuy);
  Field(os, "SignalColorSell", c.SignalColorSell);
  Field(os, "DayWidth", c.DayWidth);
  Field(os, "DaySpace", c.DaySpace);
  Field(os, "ShowIndicator1", c.ShowIndicator1);
  Field(os, "ShowIndicator2", c.ShowIndicator2);
  Field(os, "Indicator1", c.Indicator1);
  Field(os, "Indicator2", c.Indicator2);
  Field(os, "VerticalColorLines", c.VerticalColorLines);
  Field(os, "ShowBollinger", c.ShowBollinger);
  Field(os, "BollingerColor", c.BollingerColor);
  Field(os, "ShowParabolic", c.ShowParabolic);
  Field(os, "ParabolicColor", c.ParabolicColor);
  Field(os, "Period", c.Period);
  Field(os, "ShowVolume", c.ShowVolume);
  Field(os, "ShowFish", c.ShowFish);
  Field(os, "ShowSupportResistance", c.ShowSupportResistance);
  Field(os, "ShowKeyReversalDay", c.ShowKeyReversalDay);
  Field(os, "KeyReversalDayColor", c.KeyReversalDayColor);
  Field(os, "ShowReversalDay", c.ShowReversalDay);
  Field(os, "ReversalDayColor", c.ReversalDayColor);
  Field(os, "ShowOneDayReversal", c.ShowOneDayReversal);
  Field(os, "OneDayReversalColor", c.OneDayReversalColor);
  Field(os, "ShowTwoDayReversal", c.ShowTwoDayReversal);
  Field(os, "TwoDayReversalColor", c.TwoDayReversalColor);
  Field(os, "ShowPatternGap", c.ShowPatternGap);
  Field(os, "PatternGapColor", c.PatternGapColor);
  Field(os, "ShowReversalGap", c.ShowReversalGap);
  Field(os, "ReversalGapColor", c.ReversalGapColor);
  os << " }";
}

// The parameters by their setting keys, in file order (the reserved bytes left out).
inline void PrintTo(const ParameterSet& p, std::ostream* out) {
  *out << '{';
  // The field table gives the order and the names, so the print follows the table and uses its
  // setting keys; entries that are not parameters are passed over.
  for (const ParameterField& field : kParameterFields) {
    if (!field.IsParameter()) continue;
    // field.member holds one of several member-pointer types; the visit picks the one held, and
    // only arithmetic members are printed, so a member of any other type prints nothing.
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(p.*member)>;
          if constexpr (std::is_arithmetic_v<T>) printer_detail::Field(*out, field.key.data(), p.*member);
        },
        field.member);
  }
  *out << " }";
}

// Entries are separated by ",\n  ", so each record starts its own indented line; an empty vector
// prints "[]".
inline void PrintTo(const std::vector<Transaction>& records, std::ostream* out) {
  *out << '[';
  for (size_t i = 0; i < records.size(); ++i) {
    *out << (i ? ",\n  " : "");
    PrintTo(records[i], out);
  }
  *out << ']';
}

inline void PrintTo(const TradeRecord& c, std::ostream* out) {
  using printer_detail::Field;
  std::ostream& os = *out;
  os << '{';
  Field(os, "EntryDate", c.EntryDate);
  Field(os, "ExitDate", c.ExitDate);
  Field(os, "EntryPrice", c.EntryPrice);
  Field(os, "ExitPrice", c.ExitPrice);
  Field(os, "Side", c.Side);
  Field(os, "ExitReason", c.ExitReason);
  Field(os, "EntryIndex", c.EntryIndex);
  Field(os, "ExitIndex", c.ExitIndex);
  os << " }";
}

// The trades numbered from 1, one to a line.
inline void PrintTo(const TradeList& trades, std::ostream* out) {
  *out << '[';
  // TradeList is indexed from 1 through Count() inclusive; an empty list prints "[]".
  for (std::int32_t k = 1; k <= trades.Count(); ++k) {
    *out << (k > 1 ? ",\n  " : "");
    PrintTo(trades[k], out);
  }
  *out << ']';
}

// The printed record, for messages.
template <class T>
std::string Printed(const T& record) {
  // Goes through the same PrintTo overloads that GoogleTest uses, so the Qt toString printers show
  // the same text.
  std::ostringstream os;
  PrintTo(record, &os);
  return os.str();
}

}  // namespace pk
