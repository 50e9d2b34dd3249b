// Building transaction records from what the entry dialogs hold, and entering them.
#pragma once
#include <string>
#include <string_view>

#include "core/language.h"
#include "platform/result.h"
#include "portfolio/portfolio_state.h"

namespace pk {

// The refusal of an entry, change or delete that would leave a sale without its shares.
inline constexpr std::string_view kUncoveredSaleMessage =
    "Du har inte så många aktier som du angivit i formuläret i den öppna portföljen.";

// What the trade dialogs hold. The object is the main window's object selector's text.
struct TradeForm {
  int BuySellIndex = 0;  // 0 "Köp", 1 "Sälj"
  std::string ObjectText;
  double TradeDate = 0;
  std::string Volume, Price, Courtage;  // as typed
};

// What the dividend dialogs hold.
struct DividendForm {
  std::string Object;  // the chosen portfolio object
  double TradeDate = 0;
  std::string Dividend;  // as typed
};

// What the cash dialogs hold.
struct CashForm {
  std::string Choice;  // the chosen kind as shown (translated)
  double TradeDate = 0;
  std::string Deposit;  // as typed
};

// Each builder fills a zeroed record. Typed numbers take "," or "." as the decimal mark
// and are 32-bit floats; an amount is that float widened, so "0,1" is stored as
// 0.100000001490116. A text that is not such a number is an InvalidArgument error.
Result<Transaction> ReadTradeForm(const TradeForm& form);
// The kind text is "Utdelning" in the language in force.
Result<Transaction> ReadDividendForm(const DividendForm& form, const LanguageState& language);
// Money comes in for a deposit, interest income or dividend kind, in either language; any
// other kind (also an empty one) is money out.
Result<Transaction> ReadCashForm(const CashForm& form);

// Enters a trade: a buy always, a sale only when it leaves every sale of its object
// covered (InsertCoveredTransaction); false when the sale was refused (nothing changes).
Result<bool> AddBuySellTransaction(PortfolioState& p, const TradeForm& form);
// Enters a dividend or a cash movement.
Status AddCashOrDividendTransaction(PortfolioState& p, const DividendForm& form,
                                    const LanguageState& language);
Status AddCashOrDividendTransaction(PortfolioState& p, const CashForm& form);

}  // namespace pk
