// Entries, changes and deletes that would sell shares the portfolio does not hold at a
// sale are refused; everything else goes through in date order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "portfolio/transaction_forms.h"
#include "portfolio_test_helpers.h"

namespace pk {
namespace {

using test::Buy;
using test::Cash;
using test::Sell;

// The list in short: "A3+50" a buy of 50 ABJ on day 3, "A5-120" a sale, "C4" cash.
std::string Short(const PortfolioState& p) {
  std::string text;
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) {
    const Transaction& t = p.Transactions[static_cast<size_t>(i)];
    if (!text.empty()) text += ' ';
    if (t.IsTrade == kFlagFalse) {
      text += "C" + std::to_string(static_cast<int>(t.TradeDate));
      continue;
    }
    text += std::string(TrimBlanks(t.ObjectName).substr(0, 1)) +
            std::to_string(static_cast<int>(t.TradeDate)) + (t.IsBuy != kFlagFalse ? "+" : "-") +
            std::to_string(static_cast<int>(t.Volume));
  }
  return text;
}

// 150 ABJ bought over two days, 120 sold on day 5; 10 Volby; a deposit on day 4.
PortfolioState Holdings() {
  PortfolioState p = test::WithObjects({"ABJ", "Volby"});
  test::Enter(p, {Buy("ABJ", 1, 100), Buy("ABJ", 3, 50), Sell("ABJ", 5, 120), Buy("Volby", 2, 10),
                  Cash("Insättning", 4, 1000, true)});
  return p;
}
constexpr const char* kHoldings = "A1+100 V2+10 A3+50 C4 A5-120";

struct CoverCase {
  const char* name;
  std::function<bool(PortfolioState&)> edit;
  const char* after;  // nullptr: refused, the list as it was
};

const CoverCase kCases[] = {
    // Deletes.
    {"DeleteFirstBuyTheSaleReliesOn", [](PortfolioState& p) { return DeleteCoveredTransaction(p, 1); },
     nullptr},
    {"DeleteSecondBuyTheSaleReliesOn", [](PortfolioState& p) { return DeleteCoveredTransaction(p, 3); },
     nullptr},
    {"DeleteBuyOfAnotherObject", [](PortfolioState& p) { return DeleteCoveredTransaction(p, 2); },
     "A1+100 A3+50 C4 A5-120"},
    {"DeleteTheSale", [](PortfolioState& p) { return DeleteCoveredTransaction(p, 5); },
     "A1+100 V2+10 A3+50 C4"},
    {"DeleteCash", [](PortfolioState& p) { return DeleteCoveredTransaction(p, 4); },
     "A1+100 V2+10 A3+50 A5-120"},
    // A buy moved earlier, later or within its day.
    {"BuyMovedEarlier", [](PortfolioState& p) { return ReplaceTransaction(p, 3, Buy("ABJ", 2, 50)); },
     "A1+100 V2+10 A2+50 C4 A5-120"},
    {"BuyMovedLaterPastTheSale",
     [](PortfolioState& p) { return ReplaceTransaction(p, 3, Buy("ABJ", 6, 50)); }, nullptr},
    // A buy goes before the sales of its day, which it may cover.
    {"BuyMovedToTheSalesDay", [](PortfolioState& p) { return ReplaceTransaction(p, 1, Buy("ABJ", 5, 100)); },
     "V2+10 A3+50 C4 A5+100 A5-120"},
    {"NewBuyOnTheSalesDay", [](PortfolioState& p) { return InsertCoveredTransaction(p, Buy("Volby", 5, 1)); },
     "A1+100 V2+10 A3+50 C4 V5+1 A5-120"},
    {"BuySameDayExactCover", [](PortfolioState& p) { return ReplaceTransaction(p, 3, Buy("ABJ", 3, 20)); },
     "A1+100 V2+10 A3+20 C4 A5-120"},
    {"BuySameDayOneShareShort", [](PortfolioState& p) { return ReplaceTransaction(p, 3, Buy("ABJ", 3, 19)); },
     nullptr},
    {"BuyTurnedIntoASale", [](PortfolioState& p) { return ReplaceTransaction(p, 1, Sell("ABJ", 1, 100)); },
     nullptr},
    // The sale moved earlier, later or within its day.
    {"SaleMovedBeforeTheSecondBuy",
     [](PortfolioState& p) { return ReplaceTransaction(p, 5, Sell("ABJ", 2, 120)); }, nullptr},
    {"SaleMovedLaterSellingAll",
     [](PortfolioState& p) { return ReplaceTransaction(p, 5, Sell("ABJ", 9, 150)); },
     "A1+100 V2+10 A3+50 C4 A9-150"},
    {"SaleSameDayOneShareTooMany",
     [](PortfolioState& p) { return ReplaceTransaction(p, 5, Sell("ABJ", 5, 151)); }, nullptr},
    {"OtherObjectsOnlyBuyTurnedIntoASale",
     [](PortfolioState& p) { return ReplaceTransaction(p, 2, Sell("Volby", 2, 10)); }, nullptr},
    {"OtherObjectsBuyHalved", [](PortfolioState& p) { return ReplaceTransaction(p, 2, Buy("Volby", 2, 5)); },
     "A1+100 V2+5 A3+50 C4 A5-120"},
    {"CashMovedLater",
     [](PortfolioState& p) { return ReplaceTransaction(p, 4, Cash("Uttag", 8, 10, false)); },
     "A1+100 V2+10 A3+50 A5-120 C8"},
    {"RowOutsideTheList", [](PortfolioState& p) { return ReplaceTransaction(p, 6, Buy("ABJ", 1, 1)); },
     nullptr},
    // A new sale covered on its own day but taking the shares of the later sale.
    {"NewSaleLeavingTheLaterSaleCovered",
     [](PortfolioState& p) {
       return *AddBuySellTransaction(p, {1, "ABJ", 4, "30", "1", "0"});
     },
     "A1+100 V2+10 A3+50 C4 A4-30 A5-120"},
    {"NewSaleTakingTheLaterSalesShares",
     [](PortfolioState& p) {
       return *AddBuySellTransaction(p, {1, "ABJ", 4, "31", "1", "0"});
     },
     nullptr},
};

class TransactionCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(TransactionCover, KeepsEverySaleCovered) {
  PortfolioState p = Holdings();
  ASSERT_EQ(Short(p), kHoldings);
  p.PortfolioChanged = false;
  int notified = 0;
  p.OnChange = [&notified] { ++notified; };
  const bool accepted = GetParam().edit(p);
  const bool expected = GetParam().after != nullptr;
  EXPECT_EQ(accepted, expected);
  EXPECT_EQ(Short(p), expected ? GetParam().after : kHoldings);
  EXPECT_EQ(p.PortfolioChanged, expected);
  EXPECT_EQ(notified, expected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Edits, TransactionCover, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file written elsewhere may already sell more than it holds: edits that leave that
// shortfall no deeper go through, so the user can mend it.
TEST(TransactionCover, AHoldingShortBeforeBlocksOnlyDeeperShortfalls) {
  PortfolioState p = test::WithObjects({"ABJ"});
  test::Append(p, {Buy("ABJ", 1, 10), Sell("ABJ", 2, 30), Cash("Insättning", 3, 5, true)});
  EXPECT_TRUE(DeleteCoveredTransaction(p, 3));
  EXPECT_TRUE(InsertCoveredTransaction(p, Buy("ABJ", 2, 5)));  // before the day's sale, now row 3
  EXPECT_FALSE(ReplaceTransaction(p, 3, Sell("ABJ", 2, 31)));
  EXPECT_FALSE(DeleteCoveredTransaction(p, 1));
  EXPECT_TRUE(ReplaceTransaction(p, 3, Sell("ABJ", 2, 15)));
  EXPECT_EQ(Short(p), "A1+10 A2+5 A2-15");
}

}  // namespace
}  // namespace pk
