// What a transaction is: a buy, a sale, a dividend or one of the five cash kinds, read
// from its flags and its kind text in either language.
#pragma once
#include <array>
#include <string_view>

#include "portfolio/portfolio_state.h"

namespace pk {

enum class TransactionKind {
  Buy,
  Sale,
  Dividend,
  Deposit,          // "Insättning"
  Withdrawal,       // "Uttag"
  Charges,          // "Avgifter"
  InterestIncome,   // "Ränteintäkter"
  InterestExpense,  // "Räntekostnader"
  Unknown,
};

// The cash kinds in the order of the cash dialogs' list (Swedish, as the text table looks
// them up), and the dividend's kind text.
inline constexpr std::array<std::string_view, 5> kCashKindTexts = {"Insättning", "Uttag", "Avgifter",
                                                                   "Ränteintäkter", "Räntekostnader"};
inline constexpr std::string_view kDividendText = "Utdelning";

// Trades by their flags; other records by their trimmed KindText, recognised in Swedish or
// English whichever language was in force when they were entered.
TransactionKind KindOf(const Transaction& record);
// The kind of a kind text alone (a cash or dividend kind, else Unknown).
TransactionKind KindOfText(std::string_view kind_text);
// Money comes in: deposits, interest income and dividends.
bool IsInflowKind(TransactionKind kind);

}  // namespace pk
