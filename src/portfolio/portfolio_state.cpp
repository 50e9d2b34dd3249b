// The open portfolio's list operations and the name order of its objects.
#include "portfolio/portfolio_state.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/text_codec.h"

namespace pk {

namespace {

size_t At(std::int32_t index) {
  return static_cast<size_t>(index);
}

// Sort key of one Windows-1252 byte: upper case, with Å, Ä and Ö placed right after Z.
int NameKey(std::uint8_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    c = static_cast<std::uint8_t>(c - 0x20);
  else if (c == 0x9A || c == 0x9C || c == 0x9E)
    c = static_cast<std::uint8_t>(c - 0x10);  // š œ ž
  else if (c == 0xFF)
    c = 0x9F;  // ÿ
  switch (c) {
    case 0xC5:
      return ('Z' << 2) + 1;  // Å
    case 0xC4:
      return ('Z' << 2) + 2;  // Ä
    case 0xD6:
      return ('Z' << 2) + 3;  // Ö
    default:
      return c << 2;
  }
}

void MarkChanged(PortfolioState& p) {
  p.PortfolioChanged = true;
  p.NotifyChange();
}

bool IsSale(const Transaction& t) {
  return t.IsTrade != kFlagFalse && t.IsBuy == kFlagFalse;
}

// The list's place for a record: after every record dated on or before it, except that a
// buy goes before the sales of its day. A day's buys then come first, as the figures take
// them, and a sale is never listed ahead of a buy that covers it.
std::int32_t InsertPlace(const std::vector<Transaction>& list, std::int32_t count,
                         const Transaction& record) {
  const bool buy = record.IsTrade != kFlagFalse && record.IsBuy != kFlagFalse;
  std::int32_t place = 1;
  while (place <= count && list[At(place)].TradeDate <= record.TradeDate &&
         !(buy && IsSale(list[At(place)]) && Int(list[At(place)].TradeDate) == Int(record.TradeDate)))
    ++place;
  return place;
}

// The holding of `object` at the end of each day it trades, summed in list order as
// HasEnoughShares sums it.
std::vector<std::pair<double, float>> DayEndHoldings(const std::vector<Transaction>& list, std::int32_t count,
                                                     std::string_view object) {
  std::vector<std::pair<double, float>> days;
  float held = 0;
  for (std::int32_t i = 1; i <= count && At(i) < list.size(); ++i) {
    const Transaction& row = list[At(i)];
    if (row.IsTrade == kFlagFalse || TrimBlanks(row.ObjectName) != object) continue;
    held = row.IsBuy != kFlagFalse ? held + row.Volume : held - row.Volume;
    if (!days.empty() && days.back().first == row.TradeDate)
      days.back().second = held;
    else
      days.emplace_back(row.TradeDate, held);
  }
  return days;
}

// The holding of a day-end series at the end of `date`: that of the last day on or before it.
float HeldAt(const std::vector<std::pair<double, float>>& days, double date) {
  float held = 0;
  for (const auto& [day, value] : days) {
    if (day > date) break;
    held = value;
  }
  return held;
}

// Whether `after` leaves no object named by `touched` short at a day's end where `before`
// held more.
bool KeepsCover(const PortfolioState& before, const std::vector<Transaction>& after, std::int32_t after_count,
                std::initializer_list<const Transaction*> touched) {
  for (const Transaction* record : touched) {
    if (record->IsTrade == kFlagFalse) continue;
    const std::string_view object = TrimBlanks(record->ObjectName);
    const auto old_days = DayEndHoldings(before.Transactions, before.TransactionCount, object);
    for (const auto& [day, held] : DayEndHoldings(after, after_count, object))
      if (held < 0 && held < HeldAt(old_days, day)) return false;
  }
  return true;
}

// Puts `list` (1-based, `count` records) in force when it keeps every sale covered.
bool CommitIfCovered(PortfolioState& p, std::vector<Transaction> list, std::int32_t count,
                     std::initializer_list<const Transaction*> touched) {
  if (!KeepsCover(p, list, count, touched)) return false;
  p.Transactions = std::move(list);
  p.TransactionCount = count;
  MarkChanged(p);
  return true;
}

}  // namespace

void PortfolioState::ClearLists() {
  PortfolioObjects = {""};
  PortfolioObjectCount = 0;
  Transactions = {Transaction{}};
  TransactionCount = 0;
}

FixedName ToFixedName(std::string_view name) {
  return FixedText(name, kFixedNameLength);
}

int CompareObjectNames(std::string_view a, std::string_view b) {
  const std::string x = Utf8ToCp1252(a), y = Utf8ToCp1252(b);
  const size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    const int d = NameKey(static_cast<std::uint8_t>(x[i])) - NameKey(static_cast<std::uint8_t>(y[i]));
    if (d != 0) return d;
  }
  return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

bool PortfolioHasObject(const PortfolioState& p, std::string_view name) {
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k)
    if (p.PortfolioObjects[At(k)] == name) return true;
  return false;
}

std::int32_t PortfolioObjectIndex(const PortfolioState& p, std::string_view name) {
  const std::string_view wanted = TrimBlanks(name);
  std::int32_t found = -1;
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k)
    if (TrimBlanks(p.PortfolioObjects[At(k)]) == wanted) found = k;
  return found;
}

void RemovePortfolioObject(PortfolioState& p, std::int32_t index) {
  if (index < 1 || index > p.PortfolioObjectCount) return;
  p.PortfolioObjects.erase(p.PortfolioObjects.begin() + index);
  --p.PortfolioObjectCount;
  p.PortfolioChanged = true;
}

void RenamePortfolioObject(PortfolioState& p, std::int32_t index, std::string_view new_name) {
  if (index < 1 || index > p.PortfolioObjectCount) return;
  RenameObjectInTransactions(p, p.PortfolioObjects[At(index)], new_name);
  p.PortfolioObjects[At(index)] = ToFixedName(TrimBlanks(new_name));
  SortPortfolioObjects(p);
}

void SortPortfolioObjects(PortfolioState& p) {
  const std::int32_t n = p.PortfolioObjectCount;
  const std::vector<FixedName> old = p.PortfolioObjects;
  std::vector<bool> taken(At(n) + 1, false);
  for (std::int32_t pos = 1; pos <= n; ++pos) {
    std::int32_t candidate = 1;
    while (taken[At(candidate)]) ++candidate;
    // "Not greater" admits equals, so the later of two equal names wins the place.
    for (std::int32_t k = 1; k <= n; ++k)
      if (!taken[At(k)] && CompareObjectNames(old[At(k)], old[At(candidate)]) <= 0) candidate = k;
    p.PortfolioObjects[At(pos)] = old[At(candidate)];
    taken[At(candidate)] = true;
  }
}

void InsertTransaction(PortfolioState& p, const Transaction& record) {
  const std::int32_t place = InsertPlace(p.Transactions, p.TransactionCount, record);
  p.Transactions.insert(p.Transactions.begin() + place, record);
  ++p.TransactionCount;
  MarkChanged(p);
}

void DeleteTransaction(PortfolioState& p, std::int32_t index) {
  if (p.TransactionCount < 2) {
    p.Transactions = {Transaction{}};
    p.TransactionCount = 0;
  } else {
    if (index < 1 || index > p.TransactionCount) return;
    p.Transactions.erase(p.Transactions.begin() + index);
    --p.TransactionCount;
  }
  MarkChanged(p);
}

void RenameObjectInTransactions(PortfolioState& p, std::string_view old_name, std::string_view new_name) {
  const std::string_view old_trimmed = TrimBlanks(old_name);
  const FixedName renamed = ToFixedName(TrimBlanks(new_name));
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i)
    if (TrimBlanks(p.Transactions[At(i)].ObjectName) == old_trimmed)
      p.Transactions[At(i)].ObjectName = renamed;
  MarkChanged(p);
}

bool HasEnoughShares(const PortfolioState& p, const Transaction& record, std::int32_t row_limit) {
  const std::string_view name = TrimBlanks(record.ObjectName);
  float held = 0;
  for (std::int32_t i = 1; i <= p.TransactionCount && i < row_limit; ++i) {
    const Transaction& row = p.Transactions[At(i)];
    if (row.TradeDate > record.TradeDate) break;
    if (row.IsTrade == kFlagFalse || TrimBlanks(row.ObjectName) != name) continue;
    held = row.IsBuy != kFlagFalse ? held + row.Volume : held - row.Volume;
  }
  return held >= record.Volume;
}

bool InsertCoveredTransaction(PortfolioState& p, const Transaction& record) {
  std::vector<Transaction> list = p.Transactions;
  list.insert(list.begin() + InsertPlace(list, p.TransactionCount, record), record);
  return CommitIfCovered(p, std::move(list), p.TransactionCount + 1, {&record});
}

bool DeleteCoveredTransaction(PortfolioState& p, std::int32_t index) {
  if (p.TransactionCount < 2 || index < 1 || index > p.TransactionCount) {
    // A short list is emptied whatever the index, which can leave no sale short.
    DeleteTransaction(p, index);
    return true;
  }
  const Transaction removed = p.Transactions[At(index)];
  std::vector<Transaction> list = p.Transactions;
  list.erase(list.begin() + index);
  return CommitIfCovered(p, std::move(list), p.TransactionCount - 1, {&removed});
}

bool ReplaceTransaction(PortfolioState& p, std::int32_t index, const Transaction& changed) {
  if (index < 1 || index > p.TransactionCount) return false;
  const Transaction old = p.Transactions[At(index)];
  std::vector<Transaction> list = p.Transactions;
  list.erase(list.begin() + index);
  list.insert(list.begin() + InsertPlace(list, p.TransactionCount - 1, changed), changed);
  return CommitIfCovered(p, std::move(list), p.TransactionCount, {&old, &changed});
}

}  // namespace pk
