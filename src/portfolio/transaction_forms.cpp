// The record builders of the trade, dividend and cash dialogs.
#include "portfolio/transaction_forms.h"

#include "core/translation.h"
#include "core/validators.h"
#include "portfolio/transaction_kinds.h"

namespace pk {

namespace {

// DotToComma runs before ParseFloat32. A text that does not parse gives InvalidArgument, naming
// the field and quoting the text as changed.
Result<float> TypedNumber(std::string text, std::string_view field) {
  DotToComma(text);
  if (auto value = ParseFloat32(text)) return *value;
  return Status(ErrorCode::InvalidArgument, std::string(field) + " is not a number: " + text);
}

}  // namespace

// Volume, price and courtage are read in that order, and the first failure returns its status
// without building a record. BuySellIndex 0 makes a buy and any other index a sale. The object
// text is padded or cut to 20 but not trimmed.
Result<Transaction> ReadTradeForm(const TradeForm& form) {
  auto volume = TypedNumber(form.Volume, "volume");
  if (!volume.ok()) return volume.status();
  auto price = TypedNumber(form.Price, "price");
  if (!price.ok()) return price.status();
  auto courtage = TypedNumber(form.Courtage, "courtage");
  if (!courtage.ok()) return courtage.status();
  Transaction t;
  t.IsTrade = kFlagTrue;
  t.IsBuy = ToFlag(form.BuySellIndex == 0);
  t.ObjectName = ToFixedName(form.ObjectText);
  t.TradeDate = form.TradeDate;
  t.Volume = *volume;
  t.Price = *price;
  t.Courtage = *courtage;
  return t;
}

// KindText stores the dividend text in the language in force. The record is always an inflow, and
// its price, volume and trade flag stay zero.
Result<Transaction> ReadDividendForm(const DividendForm& form, const LanguageState& language) {
  auto amount = TypedNumber(form.Dividend, "dividend");
  if (!amount.ok()) return amount.status();
  Transaction t;
  t.KindText = ToFixedName(TranslateText(kDividendText, language));
  t.ObjectName = ToFixedName(TrimBlanks(form.Object));
  t.IsInflow = kFlagTrue;
  t.TradeDate = form.TradeDate;
  t.Amount = *amount;
  return t;
}

// The direction comes from the chosen kind text. ObjectName keeps its 20 zero characters, so it
// never matches an object.
Result<Transaction> ReadCashForm(const CashForm& form) {
  auto amount = TypedNumber(form.Deposit, "amount");
  if (!amount.ok()) return amount.status();
  Transaction t;
  t.KindText = ToFixedName(form.Choice);
  t.IsInflow = ToFlag(IsInflowKind(KindOfText(t.KindText)));
  t.TradeDate = form.TradeDate;
  t.Amount = *amount;
  return t;
}

// An unreadable form gives an error status. A readable trade gives false, with nothing changed,
// when it would leave some day's holding short.
Result<bool> AddBuySellTransaction(PortfolioState& p, const TradeForm& form) {
  auto record = ReadTradeForm(form);
  if (!record.ok()) return record.status();
  // Not only the sale's own day: a sale dated before later sales must leave them covered.
  return InsertCoveredTransaction(p, *record);
}

Status AddCashOrDividendTransaction(PortfolioState& p, const DividendForm& form,
                                    const LanguageState& language) {
  auto record = ReadDividendForm(form, language);
  if (!record.ok()) return record.status();
  // A dividend takes no shares, so it goes in without a cover check.
  InsertTransaction(p, *record);
  return Status::Ok();
}

Status AddCashOrDividendTransaction(PortfolioState& p, const CashForm& form) {
  auto record = ReadCashForm(form);
  if (!record.ok()) return record.status();
  InsertTransaction(p, *record);
  return Status::Ok();
}

}  // namespace pk
