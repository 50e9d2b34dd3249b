// Small builders of portfolio records and lists for the portfolio tests.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/day_numbers.h"
#include "core/language.h"
#include "core/messages.h"
#include "platform/message_presenter.h"
#include "portfolio/portfolio_state.h"

namespace pk::test {

inline Transaction Trade(std::string_view name, double date, bool buy, float volume, float price = 10,
                         float courtage = 0) {
  Transaction t;
  t.ObjectName = ToFixedName(name);
  t.TradeDate = date;
  t.IsTrade = kFlagTrue;
  t.IsBuy = ToFlag(buy);
  t.Volume = volume;
  t.Price = price;
  t.Courtage = courtage;
  return t;
}
inline Transaction Buy(std::string_view name, double date, float volume, float price = 10,
                       float courtage = 0) {
  return Trade(name, date, true, volume, price, courtage);
}
inline Transaction Sell(std::string_view name, double date, float volume, float price = 10,
                        float courtage = 0) {
  return Trade(name, date, false, volume, price, courtage);
}
// A cash movement (no object) or, with a name, a dividend.
inline Transaction Cash(std::string_view kind, double date, double amount, bool inflow,
                        std::string_view name = {}) {
  Transaction t;
  t.KindText = ToFixedName(kind);
  if (!name.empty()) t.ObjectName = ToFixedName(name);
  t.TradeDate = date;
  t.Amount = amount;
  t.IsInflow = ToFlag(inflow);
  return t;
}

inline double Day(int y, int m, int d) {
  return ToDayNumber(y, m, d);
}

inline PortfolioState WithObjects(std::initializer_list<std::string_view> names) {
  PortfolioState p;
  for (std::string_view n : names) p.PortfolioObjects.push_back(ToFixedName(n));
  p.PortfolioObjectCount = static_cast<std::int32_t>(names.size());
  return p;
}

// The object list's entries trimmed, in list order.
inline std::vector<std::string> ObjectNames(const PortfolioState& p) {
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k)
    names.emplace_back(TrimBlanks(p.PortfolioObjects[static_cast<size_t>(k)]));
  return names;
}

// Appends the records as they are, in the order given (a list as read from a file).
inline void Append(PortfolioState& p, const std::vector<Transaction>& records) {
  for (const Transaction& t : records) {
    p.Transactions.push_back(t);
    ++p.TransactionCount;
  }
}

// Inserts the records in the order given.
inline void Enter(PortfolioState& p, std::initializer_list<Transaction> records) {
  for (const Transaction& t : records) InsertTransaction(p, t);
}

// A portfolio and what its windows speak through: the messages they show, recorded, in the
// language given.
struct PortfolioWorld {
  PortfolioWorld(PortfolioState start, std::uint8_t language) : portfolio(std::move(start)) {
    this->language.CurrentLanguage = language;
  }
  Messenger Messages() { return {&presenter, &language}; }

  PortfolioState portfolio;
  RecordingPresenter presenter;
  LanguageState language;
};

// The portfolio of ABJ and Volby B the window tests share, holding `records` in list order.
inline PortfolioState TwoObjectPortfolio(const std::vector<Transaction>& records) {
  PortfolioState p = WithObjects({"ABJ", "Volby B"});
  Append(p, records);
  return p;
}

}  // namespace pk::test
