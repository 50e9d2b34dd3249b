// The open portfolio's lists: insertion order, deletion, lookups, sorting, renaming, the
// holdings check on sales, the record builders and the kinds in both languages.
#include "portfolio/portfolio_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "portfolio/transaction_forms.h"
#include "portfolio/transaction_kinds.h"
#include "portfolio_test_helpers.h"

namespace pk {
namespace {

using test::Buy;
using test::Cash;
using test::Day;
using test::Enter;
using test::Sell;
using test::WithObjects;

// Each object-list entry, trimmed, in list order.
constexpr auto Names = test::ObjectNames;

// Volumes in list order, which tell the records apart.
std::vector<float> Volumes(const PortfolioState& p) {
  std::vector<float> v;
  // The records are counted from 1, and slot 0 of Transactions stays unused.
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) v.push_back(p.Transactions[i].Volume);
  return v;
}

// The value a fixed-width name field holds when it is never set, as UnsetFieldsHoldCodeZero
// checks.
const std::string kNul(kFixedNameLength, '\0');

// Builds a sale form: the leading 1 picks a sale (0 picks a buy, as ReadTradeForm shows). The
// volume is whole-number text, the price is 10 and there is no courtage.
TradeForm Sale(float volume, double date) {
  return {1, "ABJ", date, std::to_string(static_cast<int>(volume)), "10", "0"};
}

// name becomes the generated test's name; check holds the test's body.
struct EdgeCase {
  const char* name;
  std::function<void()> check;
};

const EdgeCase kEdgeCases[] = {
    {"InsertKeepsDateOrderAndEntryOrderAmongEqualDates",
     [] {
       PortfolioState p;
       Enter(p, {Buy("A", Day(2024, 3, 2), 1)});
       EXPECT_EQ(Volumes(p), (std::vector<float>{1}));
       Enter(p, {Buy("A", Day(2024, 3, 1), 2), Buy("A", Day(2024, 3, 2), 3), Buy("A", Day(2024, 2, 1), 4),
                 Buy("A", Day(2024, 3, 1), 5)});
       // Feb 1 comes first. The two Mar 1 buys (2, 5) and the two Mar 2 buys (1, 3) each keep
       // their order of entry.
       EXPECT_EQ(Volumes(p), (std::vector<float>{4, 2, 5, 1, 3}));
     }},
    {"DeleteFromOneRecordEmptiesWhateverTheIndex",
     [] {
       PortfolioState p;
       Enter(p, {Buy("A", Day(2024, 3, 2), 1)});
       // An index past the end still empties a one-record list, and the unused slot 0 stays, so
       // the size is 1.
       DeleteTransaction(p, 7);
       EXPECT_EQ(p.TransactionCount, 0);
       EXPECT_EQ(p.Transactions.size(), 1u);
       Enter(p, {Buy("A", 1, 1), Buy("A", 2, 2), Buy("A", 3, 3)});
       DeleteTransaction(p, 2);
       EXPECT_EQ(Volumes(p), (std::vector<float>{1, 3}));
     }},
    {"ObjectIndexIsTheLastTrimmedMatchAndCaseCounts",
     [] {
       const PortfolioState p = WithObjects({"ABJ", "Volby", "ABJ "});
       // Blanks are trimmed on both sides of the match, and the later match wins: "ABJ " at 3, not
       // "ABJ" at 1. A different case gives -1.
       EXPECT_EQ(PortfolioObjectIndex(p, "  ABJ"), 3);
       EXPECT_EQ(PortfolioObjectIndex(p, "abj"), -1);
     }},
    {"HasObjectComparesAllTwentyCharacters",
     [] {
       const PortfolioState p = WithObjects({"ABJ"});
       EXPECT_TRUE(PortfolioHasObject(p, ToFixedName("ABJ")));
       // The whole fixed-width name is compared, so the unpadded text does not match.
       EXPECT_FALSE(PortfolioHasObject(p, "ABJ"));
     }},
    {"SortPutsTheLaterOfCaseBlindEqualsFirst",
     [] {
       PortfolioState p = WithObjects({"b", "A", "a"});
       SortPortfolioObjects(p);
       // "a" and "A" are equal when case is ignored, and the one later in the list is put first.
       EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "A", "b"}));
     }},
    {"SortFollowsTheSwedishAlphabet",
     [] {
       PortfolioState p = WithObjects({"Östra", "ärlig", "Zeta", "Åtta", "alfa", "Beta 2", "Beta"});
       SortPortfolioObjects(p);
       // Å, Ä and Ö sort after Z, and a name sorts before the same name with more text after it.
       EXPECT_EQ(Names(p),
                 (std::vector<std::string>{"alfa", "Beta", "Beta 2", "Zeta", "Åtta", "ärlig", "Östra"}));
     }},
    {"RenameRenamesTradesAndDividendsNotCashAndResorts",
     [] {
       PortfolioState p = WithObjects({"Alfa", "Beta"});
       Enter(p,
             {Buy("Alfa", 1, 10), Cash("Utdelning", 2, 5, true, "Alfa"), Cash("Insättning", 3, 100, true)});
       // The new name is trimmed, and the list is re-sorted, so Zeta moves to index 2. The trade
       // and the dividend take the new name; the deposit stays nameless.
       RenamePortfolioObject(p, 1, " Zeta ");
       EXPECT_EQ(Names(p), (std::vector<std::string>{"Beta", "Zeta"}));
       EXPECT_EQ(p.PortfolioObjects[2], ToFixedName("Zeta"));
       EXPECT_EQ(p.Transactions[1].ObjectName, ToFixedName("Zeta"));
       EXPECT_EQ(p.Transactions[2].ObjectName, ToFixedName("Zeta"));
       EXPECT_EQ(p.Transactions[3].ObjectName, kNul);
     }},
    {"RemovingTheLastOfThreeKeepsTheFirstTwo",
     [] {
       PortfolioState p = WithObjects({"A", "B", "C"});
       Enter(p, {Buy("C", 1, 10)});
       RemovePortfolioObject(p, 3);
       EXPECT_EQ(Names(p), (std::vector<std::string>{"A", "B"}));
       // Removing an object leaves its transactions in place.
       EXPECT_EQ(p.TransactionCount, 1);
     }},
    {"ExactCoverAcceptedOneShareMoreRefused",
     [] {
       PortfolioState p = WithObjects({"ABJ"});
       Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100)});
       // The result's value says whether the sale went in; a refusal adds nothing.
       EXPECT_FALSE(*AddBuySellTransaction(p, Sale(101, Day(2024, 2, 1))));
       EXPECT_EQ(p.TransactionCount, 1);
       EXPECT_TRUE(*AddBuySellTransaction(p, Sale(100, Day(2024, 2, 1))));
       EXPECT_EQ(p.TransactionCount, 2);
     }},
    {"SameDaySaleAcceptedEarlierSaleRefused",
     [] {
       PortfolioState p = WithObjects({"ABJ"});
       Enter(p, {Buy("ABJ", Day(2024, 1, 2), 100)});
       // A sale dated before the buy is refused, and one on the buy's own day is accepted.
       EXPECT_FALSE(*AddBuySellTransaction(p, Sale(50, Day(2024, 1, 1))));
       EXPECT_TRUE(*AddBuySellTransaction(p, Sale(50, Day(2024, 1, 2))));
       // The change dialog's row limit hides its own row and every later one.
       EXPECT_FALSE(HasEnoughShares(p, Sell("ABJ", Day(2024, 1, 2), 1), 1));
     }},
    {"AmountsKeepTheirFloatPrecision",
     [] {
       PortfolioState p = WithObjects({"ABJ"});
       LanguageState swedish;
       // The comma decimal and the padded object name are accepted. The amount is the float 0.1f
       // widened to double, not the double 0.1. The kind text comes from the language given.
       ASSERT_TRUE(AddCashOrDividendTransaction(p, DividendForm{"ABJ ", 1, "0,1"}, swedish).ok());
       // A point decimal is accepted as well, and the amount again keeps only float precision.
       ASSERT_TRUE(AddCashOrDividendTransaction(p, CashForm{"Insättning", 2, "1234567.891"}).ok());
       EXPECT_EQ(p.Transactions[1].Amount, static_cast<double>(0.1f));
       EXPECT_NE(p.Transactions[1].Amount, 0.1);
       EXPECT_EQ(p.Transactions[1].KindText, ToFixedName("Utdelning"));
       EXPECT_EQ(p.Transactions[1].ObjectName, ToFixedName("ABJ"));
       EXPECT_EQ(p.Transactions[2].Amount, static_cast<double>(1234567.891f));
     }},
    {"EnglishDepositComesInChargesGoOut",
     [] {
       PortfolioState p;
       ASSERT_TRUE(AddCashOrDividendTransaction(p, CashForm{"Deposit", 1, "100"}).ok());
       ASSERT_TRUE(AddCashOrDividendTransaction(p, CashForm{"Charges", 2, "5"}).ok());
       // Deposit is money in, while Charges and an empty kind are money out.
       ASSERT_TRUE(AddCashOrDividendTransaction(p, CashForm{"", 3, "5"}).ok());
       EXPECT_EQ(p.Transactions[1].KindText, ToFixedName("Deposit"));
       EXPECT_EQ(p.Transactions[1].IsInflow, kFlagTrue);
       EXPECT_EQ(p.Transactions[2].IsInflow, kFlagFalse);
       EXPECT_EQ(p.Transactions[3].IsInflow, kFlagFalse);
     }},
    {"UnsetFieldsHoldCodeZero",
     [] {
       // The leading 0 makes a buy. Neither form sets a kind text on the trade or an object name
       // on the cash record.
       const Transaction trade = *ReadTradeForm({0, "ABJ", 1, "1", "2", "3"});
       const Transaction cash = *ReadCashForm({"Uttag", 1, "4"});
       EXPECT_EQ(trade.KindText, kNul);
       EXPECT_EQ(trade.ObjectName, ToFixedName("ABJ"));
       EXPECT_EQ(trade.IsBuy, kFlagTrue);
       EXPECT_EQ(cash.ObjectName, kNul);
     }},
};

class PortfolioEdgeCase : public ::testing::TestWithParam<EdgeCase> {};
TEST_P(PortfolioEdgeCase, Holds) {
  GetParam().check();
}
// Each table entry runs as its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Lists, PortfolioEdgeCase, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of these four edits must set PortfolioChanged and call OnChange exactly once. The flag is
// reset before each edit so that every edit is judged on its own.
TEST(PortfolioChanges, EveryInsertDeleteAndRenameMarksChangedAndNotifies) {
  int notified = 0;
  PortfolioState p = WithObjects({"A"});
  p.OnChange = [&notified] { ++notified; };
  const std::function<void()> changes[] = {
      [&] { InsertTransaction(p, Buy("A", 1, 1)); },
      [&] { DeleteTransaction(p, 1); },
      [&] { RenameObjectInTransactions(p, "A", "B"); },
      [&] { RenamePortfolioObject(p, 1, "C"); },
  };
  for (const auto& change : changes) {
    p.PortfolioChanged = false;
    const int before = notified;
    change();
    EXPECT_TRUE(p.PortfolioChanged);
    EXPECT_EQ(notified, before + 1);
  }
  // Removing an object is checked only for the changed flag, not for the notification.
  p.PortfolioChanged = false;
  RemovePortfolioObject(p, 1);
  EXPECT_TRUE(p.PortfolioChanged);
}

TEST(TransactionForms, TextsThatAreNoNumbersAreErrors) {
  PortfolioState p;
  // Text that is empty, has two points, is a word or ends in junk is refused with InvalidArgument,
  // for trades and cash alike.
  for (const char* bad : {"1.2.3", "", "tio", "1,5x"}) {
    auto added = AddBuySellTransaction(p, {0, "ABJ", 1, bad, "10", "0"});
    EXPECT_EQ(added.status().code(), ErrorCode::InvalidArgument) << bad;
    EXPECT_FALSE(AddCashOrDividendTransaction(p, CashForm{"Uttag", 1, bad}).ok()) << bad;
  }
  EXPECT_EQ(p.TransactionCount, 0);
  // The volume uses a point and the price a comma, and both are read.
  EXPECT_EQ(ReadTradeForm({0, "ABJ", 1, "1.5", "2,25", "0"})->Price, 2.25f);
}

TEST(TransactionKinds, RecognisedInEitherLanguage) {
  const std::pair<const char*, TransactionKind> cases[] = {
      {"Insättning", TransactionKind::Deposit},
      {"Deposit", TransactionKind::Deposit},
      {"Withdrawal", TransactionKind::Withdrawal},
      {"Avgifter", TransactionKind::Charges},
      {"Interest", TransactionKind::InterestIncome},
      {"Räntekostnader", TransactionKind::InterestExpense},
      {"Interest expense", TransactionKind::InterestExpense},
      {"Dividend", TransactionKind::Dividend},
      {"Utdelning", TransactionKind::Dividend},
      {"deposit", TransactionKind::Unknown},
      {"", TransactionKind::Unknown},
  };
  // The kind comes from the exact, case-sensitive text, not from the inflow flag: "Deposit" with
  // inflow false is still a deposit.
  for (const auto& [text, kind] : cases) EXPECT_EQ(KindOf(Cash(text, 1, 1, false)), kind) << text;
  EXPECT_EQ(KindOf(Buy("A", 1, 1)), TransactionKind::Buy);
  EXPECT_EQ(KindOf(Sell("A", 1, 1)), TransactionKind::Sale);
  // A record with nothing set has no kind text and is not a trade, so its kind is Unknown.
  Transaction never_set;
  EXPECT_EQ(KindOf(never_set), TransactionKind::Unknown);
}

TEST(PortfolioFileName, UntitledIsAStateNotAText) {
  // Untitled shows the name "Namnlös.prt", yet a file actually named that text is not untitled.
  // None still keeps its path text, and a new portfolio starts as None.
  EXPECT_EQ(PortfolioFileName::Untitled().Text(), "Namnlös.prt");
  EXPECT_FALSE(PortfolioFileName::Named("Namnlös.prt").IsUntitled());
  EXPECT_EQ(PortfolioFileName::None("/gone/x.prt").Text(), "/gone/x.prt");
  EXPECT_TRUE(PortfolioState{}.FileName.IsNone());
}

}  // namespace
}  // namespace pk
