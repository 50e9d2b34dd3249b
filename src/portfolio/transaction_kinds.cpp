// Recognising transaction kinds in both languages.
#include "portfolio/transaction_kinds.h"

#include <string>

#include "core/translation.h"

namespace pk {

namespace {

// Pairs a kind's Swedish text with its kind. The English form is not stored; it is derived from
// the Swedish text at each lookup.
struct KindName {
  std::string_view swedish;
  TransactionKind kind;
};
constexpr std::array<KindName, 6> kKindNames = {{{kDividendText, TransactionKind::Dividend},
                                                 {kCashKindTexts[0], TransactionKind::Deposit},
                                                 {kCashKindTexts[1], TransactionKind::Withdrawal},
                                                 {kCashKindTexts[2], TransactionKind::Charges},
                                                 {kCashKindTexts[3], TransactionKind::InterestIncome},
                                                 {kCashKindTexts[4], TransactionKind::InterestExpense}}};

// Asks the translation table for the English of a Swedish kind name, with English forced rather
// than the language in force.
std::string EnglishOf(std::string_view swedish) {
  std::uint8_t language = kEnglish;
  return TranslateText(swedish, language, LanguageState{});
}

}  // namespace

// Each of the six names is compared exactly after trimming, Swedish first and then English, in
// table order. For example " Uttag " trims to "Uttag" and gives Withdrawal. A text that matches
// none of them, an empty one included, gives Unknown.
TransactionKind KindOfText(std::string_view kind_text) {
  const std::string_view text = TrimBlanks(kind_text);
  for (const KindName& k : kKindNames)
    if (text == k.swedish || text == EnglishOf(k.swedish)) return k.kind;
  return TransactionKind::Unknown;
}

// The trade flags come first: a record flagged as a trade is a buy or a sale whatever its KindText
// holds. Only records that are not trades are read from their text.
TransactionKind KindOf(const Transaction& record) {
  if (record.IsTrade != kFlagFalse)
    return record.IsBuy != kFlagFalse ? TransactionKind::Buy : TransactionKind::Sale;
  return KindOfText(record.KindText);
}

// Withdrawals, charges and interest expense give false here, and so do Buy, Sale and Unknown.
bool IsInflowKind(TransactionKind kind) {
  return kind == TransactionKind::Deposit || kind == TransactionKind::InterestIncome ||
         kind == TransactionKind::Dividend;
}

}  // namespace pk
