// Valuation of the open portfolio at a day.
#include "portfolio/valuation.h"

#include <algorithm>
#include <vector>

#include "core/basic_conversions.h"
#include "core/metastock_folders.h"

namespace pk {

namespace {

size_t At(std::int32_t index) {
  return static_cast<size_t>(index);
}

bool SameObject(const Transaction& t, std::string_view trimmed_name) {
  return TrimBlanks(t.ObjectName) == trimmed_name;
}

}  // namespace

PriceSeries StoredPriceSource::DailyPrices(std::string_view object_name) {
  const std::string_view name = TrimBlanks(object_name);
  PriceSeries series = EmptyPriceSeries();
  if (store_.MetaStockMode) {
    const MetaStockEntryMatch match = FindMetaStockEntry(entries_, folders_, name, &catalogue_);
    if (match.index < 1) return series;
    const std::string key = MetaStockKeyOfEntry(entries_[At(match.index)], match.folder);
    if (!ReadPriceFile(store_, key, series, messenger_).ok()) return EmptyPriceSeries();
  } else {
    const std::int32_t index = FindObjectIndex(catalogue_, name);
    if (index < 1) return series;
    if (!ReadPriceFile(store_, catalogue_.InvestmentArray[At(index)].FileCode, series, messenger_).ok())
      return EmptyPriceSeries();
  }
  return series;
}

float QuantityHeldAtDate(const PortfolioState& p, std::string_view name, double date) {
  const std::string_view wanted = TrimBlanks(name);
  const double day = Int(date);
  float held = 0;
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) {
    const Transaction& t = p.Transactions[At(i)];
    if (!SameObject(t, wanted) || Int(t.TradeDate) > day) continue;
    held = static_cast<float>(t.IsBuy != kFlagFalse ? double(held) + t.Volume : double(held) - t.Volume);
  }
  return held;
}

float AverageCostAtDate(const PortfolioState& p, std::string_view name, double date, bool with_commission) {
  const std::string_view wanted = TrimBlanks(name);
  const double day = Int(date);
  // Day by day, each day's buys before its other records: the figures do not hang on the
  // order a file lists one day's records in, and no sale walks the average through a
  // holding below 0 that a buy of the same day covers.
  std::vector<const Transaction*> records;
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) {
    const Transaction& t = p.Transactions[At(i)];
    if (SameObject(t, wanted) && Int(t.TradeDate) <= day) records.push_back(&t);
  }
  std::stable_sort(records.begin(), records.end(), [](const Transaction* x, const Transaction* y) {
    const double dx = Int(x->TradeDate), dy = Int(y->TradeDate);
    return dx != dy ? dx < dy : (x->IsBuy != kFlagFalse && y->IsBuy == kFlagFalse);
  });
  float held = 0, average = 0;
  for (const Transaction* record : records) {
    const Transaction& t = *record;
    if (t.IsBuy != kFlagFalse && t.Volume > 0) {
      const float new_held = static_cast<float>(double(held) + t.Volume);
      // A buy that only brings a short holding back to 0 leaves nothing to average over.
      const double cost =
          double(t.Volume) * t.Price + (with_commission ? t.Courtage : 0.0) + double(held) * average;
      average = new_held > 0 ? static_cast<float>(cost / new_held) : 0.0f;
      held = new_held;
    } else {
      held = static_cast<float>(double(held) - t.Volume);
    }
  }
  return average;
}

std::optional<float> ClosePriceAtDate(PortfolioPriceSource& prices, double date, std::string_view name) {
  const PriceSeries series = prices.DailyPrices(name);
  const int n = BarCount(series);
  const double day = Int(date);
  if (n == 0 || Int(series[1].Date) > day) return std::nullopt;
  for (int i = n; i >= 1; --i)
    if (Int(series[At(i)].Date) <= day) return series[At(i)].Close;
  return std::nullopt;
}

float PortfolioMarketValueAtDate(const PortfolioState& p, PortfolioPriceSource& prices, double date) {
  float sum = 0;
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k) {
    const FixedName& name = p.PortfolioObjects[At(k)];
    const float quantity = QuantityHeldAtDate(p, name, date);
    const std::optional<float> close = ClosePriceAtDate(prices, date, name);
    // Nothing held adds nothing, whatever the close: a damaged one (no number) of an object
    // the portfolio does not hold must not make the whole sum unknown.
    if (close && quantity != 0) sum = static_cast<float>(double(sum) + double(quantity) * *close);
  }
  return sum;
}

}  // namespace pk
