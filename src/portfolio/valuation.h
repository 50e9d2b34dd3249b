// The open portfolio valued at a day: quantity held, average buy price, the day's close
// and the market value of all its objects.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/messages.h"
#include "core/price_bar.h"
#include "core/price_files.h"
#include "portfolio/portfolio_state.h"

namespace pk {

// Where the valuation gets an object's daily prices.
class PortfolioPriceSource {
 public:
  virtual ~PortfolioPriceSource() = default;
  // The object's daily series (element 0 unused, bars 1..n oldest first); element 0 alone
  // when it has no prices. Read afresh on every call.
  virtual PriceSeries DailyPrices(std::string_view object_name) = 0;
};

// Prices through the program's price reading in the storage mode in force.
// - Own files: the price file of the catalogue entry FindObjectIndex finds for the name; a
//   file that cannot be opened shows "Felaktig sökväg." as ReadPriceFile does.
// - MetaStock: the entry FindMetaStockEntry finds (the whole entry, in its own folder), its
//   folder and name as key.
// An object the catalogue or the entry list lacks has no prices; nothing is read.
class StoredPriceSource final : public PortfolioPriceSource {
 public:
  StoredPriceSource(const PriceStore& store, const Catalogue& catalogue,
                    std::span<const std::string> metastock_entries,
                    std::span<const fs::path> metastock_folders, const Messenger& messenger)
      : store_(store),
        catalogue_(catalogue),
        entries_(metastock_entries),
        folders_(metastock_folders),
        messenger_(messenger) {}
  PriceSeries DailyPrices(std::string_view object_name) override;

 private:
  const PriceStore& store_;
  const Catalogue& catalogue_;
  std::span<const std::string> entries_;
  std::span<const fs::path> folders_;
  Messenger messenger_;
};

// Names compare trimmed, case-sensitive; dates by whole days. Quantities, prices and sums
// are 32-bit floats, stored back after every step.

// Shares held at the end of the day: buys added, every other record of the name subtracted.
float QuantityHeldAtDate(const PortfolioState& p, std::string_view name, double date);
// Average buy price of the shares held at the day, commission included when asked; 0
// without a buy. Each day's buys count before its sales, whatever order the list holds
// them in. Sales leave it; a buy after the holding fell to 0 or below restarts it.
float AverageCostAtDate(const PortfolioState& p, std::string_view name, double date, bool with_commission);
// The close of the day, or of the last day before it with a bar; none when the day comes
// before the first bar or the object has no prices.
std::optional<float> ClosePriceAtDate(PortfolioPriceSource& prices, double date, std::string_view name);
// Sum over the object list of quantity held times close; an object without a close, or not
// held, adds 0 (a damaged close too); a held object's damaged close makes the sum no number.
// Every object's prices are read, also at quantity 0.
float PortfolioMarketValueAtDate(const PortfolioState& p, PortfolioPriceSource& prices, double date);

}  // namespace pk
