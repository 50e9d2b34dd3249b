// The yearly price table's year index and texts.
#include "core/price_table.h"

#include <cmath>
#include <string_view>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/translation.h"

namespace pk {

namespace {

constexpr std::array<std::string_view, kPriceTableColumns> kHeader = {
    "Datum", "Högsta", "Lägsta", "Senast", "+/-", "+/-%", "Omsättning"};

// "No prices registered for <year>.": the translated text as the table gives it, then the
// year with its own leading blank.
void ShowNoPricesFor(std::int32_t year, const Messenger& m) {
  const LanguageState& l = LanguageOf(m);
  m.presenter->Show({TranslateText("Det finns inga kurser registrerade för ", l) + Str(year) + ".",
                     TranslateText("Meddelande", l), MessageIcon::None, MessageButtons::Ok});
}

const YearIndexEntry* FindYear(const PriceTableState& state, std::int32_t year) {
  for (std::int32_t i = 1; i <= state.YearCount; ++i)
    if (state.YearIndex[static_cast<size_t>(i)].Year == year) return &state.YearIndex[static_cast<size_t>(i)];
  return nullptr;
}

}  // namespace

std::int32_t YearOfDay(double day_number) {
  return FromDayNumber(day_number).year;
}

void BuildYearIndex(PriceTableState& state, const PriceSeries& prices) {
  state.YearIndex.assign(1, YearIndexEntry{});
  state.YearCount = 0;
  const std::int32_t n = BarCount(prices);
  // One run of bars per year, to the end of the series (a series out of date order
  // still has every bar in some entry).
  for (std::int32_t a = 1; a <= n;) {
    const std::int32_t year = YearOfDay(prices[static_cast<size_t>(a)].Date);
    std::int32_t last = a;
    while (last < n && YearOfDay(prices[static_cast<size_t>(last) + 1].Date) == year) ++last;
    state.YearIndex.push_back({a, last, year});
    ++state.YearCount;
    a = last + 1;
  }
}

PriceTableRow PriceTableHeader(const LanguageState& language) {
  PriceTableRow header;
  for (size_t c = 0; c < header.size(); ++c) header[c] = TranslateText(kHeader[c], language);
  return header;
}

PriceTableRow PriceTableRowText(const PriceSeries& prices, std::int32_t k) {
  const PriceBar& bar = prices[static_cast<size_t>(k)];
  double change = 0;
  double relative = 0;
  if (k - 1 >= 1 && prices[static_cast<size_t>(k) - 1].Close != 0) {
    const double before = prices[static_cast<size_t>(k) - 1].Close;
    change = bar.Close - before;
    relative = bar.Close / before - 1.0;
  }
  // A close that is no number or infinite, its own or the one before, leaves no change to
  // show: both read blank.
  const bool changed = std::isfinite(change) && std::isfinite(relative);
  const std::string plus = change > 0 ? "+" : "";
  return {DateToIsoText(bar.Date),
          FormatFixedReadout(bar.High, 2),
          FormatFixedReadout(bar.Low, 2),
          FormatFixedReadout(bar.Close, 2),
          changed ? plus + FormatFixedReadout(change, 2) : "",
          changed ? plus + FormatPercentReadout(relative * 100.0, 1) : "",
          FormatFloatReadout(bar.Volume)};
}

std::string YearChangeText(float first_close, float last_close) {
  if (first_close == 0 || last_close == 0) return "--";
  const double basis_points = (static_cast<double>(last_close) - first_close) / first_close * 10000.0;
  // A damaged close (no number or infinite) leaves no change to show.
  if (!std::isfinite(basis_points)) return "--";
  // Rounded as CLng rounds, in double: CLng would clamp the change a far too large close makes.
  const double percent = std::trunc(RoundHalfEven(basis_points) / 10) / 10.0;
  std::string text = Str(percent);
  // Str writes 15 digits and an exponent from 1e15 on; such a change reads as other values
  // too large to read in full.
  if (text.find('E') != std::string::npos) return " " + FormatPercentReadout(percent, 1);
  // The decimal comma of every other figure, and a zero before it: " 0,5 %", not " .5 %".
  if (const size_t point = text.find('.'); point != std::string::npos) {
    text[point] = ',';
    if (point == 0 || text[point - 1] == ' ' || text[point - 1] == '-') text.insert(point, "0");
  }
  return text + " %";
}

std::optional<PriceTableView> FillPriceTable(PriceTableState& state, const PriceSeries& prices,
                                             std::int32_t step, const Messenger& m) {
  const LanguageState& l = LanguageOf(m);
  const std::int32_t n = BarCount(prices);
  if (n == 0) {
    m.presenter->Show({TranslateText("Det finns inga kurser för det aktiva objektet i databasen.", l),
                       TranslateText("Felmeddelande", l), MessageIcon::None, MessageButtons::Ok});
    return PriceTableView{};
  }

  std::int32_t year = state.PriceTableYear + step;
  if (year > YearOfDay(prices[static_cast<size_t>(n)].Date)) {
    ShowNoPricesFor(year, m);
    if (step != 0) return std::nullopt;
    --year;
  }
  if (year < YearOfDay(prices[1].Date)) {
    ShowNoPricesFor(year, m);
    return std::nullopt;
  }

  state.PriceTableYear = year;
  PriceTableView view;
  view.YearText = Str(year);
  view.Header = PriceTableHeader(l);
  const YearIndexEntry* entry = FindYear(state, year);
  if (entry == nullptr) {
    // A year inside the data's range without bars: the header row alone.
    view.YearChange = "--";
    return view;
  }
  const std::int32_t first = entry->FirstIndex;
  const std::int32_t last = entry->LastIndex;
  view.Rows.reserve(static_cast<size_t>(last - first + 1));
  for (std::int32_t k = last; k >= first; --k) view.Rows.push_back(PriceTableRowText(prices, k));
  view.YearChange =
      YearChangeText(prices[static_cast<size_t>(first)].Close, prices[static_cast<size_t>(last)].Close);
  return view;
}

std::optional<PriceTableView> LoadPriceTable(PriceTableState& state, const PriceSeries& prices,
                                             const Messenger& m) {
  const std::int32_t n = BarCount(prices);
  if (n > 0) state.PriceTableYear = YearOfDay(prices[static_cast<size_t>(n)].Date);
  BuildYearIndex(state, prices);
  return FillPriceTable(state, prices, 0, m);
}

}  // namespace pk
