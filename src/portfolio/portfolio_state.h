// The open portfolio: its object list, its date-ordered transaction list, the flags and
// names that describe it, and the operations that change the two lists.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/basic_conversions.h"
#include "core/catalogue.h"

namespace pk {

// One trade, cash movement or dividend. A text field that was never set holds 20
// characters of code 0 (a trade's KindText, a cash movement's ObjectName); trimming
// removes blanks only, so such a field never equals a name.
struct Transaction {
  FixedName ObjectName = std::string(kFixedNameLength, '\0');  // 20 characters
  FixedName KindText = std::string(kFixedNameLength, '\0');    // 20 characters
  double TradeDate = 0;                                        // day number
  float Price = 0;                                             // per share; 0 for cash and dividends
  float Courtage = 0;                                          // commission of a trade
  float Volume = 0;                                            // shares of a trade
  double Amount = 0;  // cash or dividend amount, always unsigned; IsInflow gives the direction
  Flag16 IsTrade = kFlagFalse;
  Flag16 IsBuy = kFlagFalse;
  Flag16 IsInflow = kFlagFalse;
  bool operator==(const Transaction&) const = default;
};

// The ".prt" path that Save writes: none, a portfolio not saved yet, or a named file.
class PortfolioFileName {
 public:
  PortfolioFileName() = default;  // none
  // The name an unsaved portfolio goes by; the status bar shows it translated.
  static constexpr std::string_view kUntitledName = "Namnlös.prt";
  static constexpr std::string_view kUntitledStatus = "Portfölj: Namnlös.prt";  // translated when shown

  // No portfolio: name "", or after an open that failed the path it was given.
  static PortfolioFileName None(std::string path = {}) { return {Kind::None, std::move(path)}; }
  static PortfolioFileName Untitled() { return {Kind::Untitled, {}}; }
  static PortfolioFileName Named(std::string path) { return {Kind::Named, std::move(path)}; }

  bool IsNone() const { return kind_ == Kind::None; }
  bool IsUntitled() const { return kind_ == Kind::Untitled; }
  bool IsNamed() const { return kind_ == Kind::Named; }
  // The path, or "Namnlös.prt" (untranslated) for an unsaved portfolio.
  std::string Text() const { return IsUntitled() ? std::string(kUntitledName) : path_; }
  bool operator==(const PortfolioFileName&) const = default;

 private:
  enum class Kind { None, Untitled, Named };
  PortfolioFileName(Kind kind, std::string path) : kind_(kind), path_(std::move(path)) {}
  Kind kind_ = Kind::None;
  std::string path_;
};

// The state of the one open portfolio. Both lists are 1-based (element 0 unused) and
// their counts are the single truth: every walk runs 1..count. Everything starts empty.
struct PortfolioState {
  std::vector<FixedName> PortfolioObjects = {""};  // 20 characters each, in name order
  std::int32_t PortfolioObjectCount = 0;
  std::vector<Transaction> Transactions = {Transaction{}};  // in date order (see InsertTransaction)
  std::int32_t TransactionCount = 0;
  bool PortfolioOpen = false;
  PortfolioFileName FileName;     // PortfolioFileName
  std::string LastPortfolioPath;  // stored at exit as the setting LastPortfolio
  bool PortfolioChanged = false;  // the exit question asks to save when set
  bool NewPortfolioPending = false;
  bool ReportListOpen = false;
  // Called after every change of the transaction list and by the commands after every
  // open or new portfolio, so that an open report window refreshes.
  std::function<void()> OnChange;

  void NotifyChange() const {
    if (OnChange) OnChange();
  }
  // Empties both lists (New, and an open that fails).
  void ClearLists();
};

// The name as a 20-character field holds it: blank-padded or cut.
FixedName ToFixedName(std::string_view name);

// The case-blind name order of the object list and the pickers: letters without regard to
// case (ASCII and the Latin-1 letters), å, ä and ö after z in that order, every other
// character by its Windows-1252 code. Negative, 0 or positive like strcmp.
int CompareObjectNames(std::string_view a, std::string_view b);

// ---- object list ----

// True when an entry equals `name` in all 20 characters, blanks included, case-sensitive.
bool PortfolioHasObject(const PortfolioState& p, std::string_view name);
// The last entry whose trimmed text equals the trimmed name (case-sensitive); -1 when none.
std::int32_t PortfolioObjectIndex(const PortfolioState& p, std::string_view name);
// Removes entry `index` (1..count); its transactions stay. Marks the portfolio changed.
void RemovePortfolioObject(PortfolioState& p, std::int32_t index);
// Renames entry `index` and the transactions carrying its name, then sorts the list.
void RenamePortfolioObject(PortfolioState& p, std::int32_t index, std::string_view new_name);
// Puts the list in name order (CompareObjectNames over the 20 characters); among equal
// names the later one comes first, so b, A, a gives a, A, b.
void SortPortfolioObjects(PortfolioState& p);

// ---- transaction list ----

// Inserts after every record dated on or before the new one, a buy before the sales of its
// day (a day's buys come first). Marks changed and notifies.
void InsertTransaction(PortfolioState& p, const Transaction& record);
// Removes the record at `index` (1..count); a list of fewer than two records is emptied
// whatever the index. Marks changed and notifies.
void DeleteTransaction(PortfolioState& p, std::int32_t index);
// Gives every record whose trimmed ObjectName equals the trimmed old name the new name
// (trimmed, padded or cut to 20). Marks changed and notifies.
void RenameObjectInTransactions(PortfolioState& p, std::string_view old_name, std::string_view new_name);
// Whether the shares held of the record's object, over rows 1 .. row_limit - 1 dated up to
// the record's date, cover the record's Volume. Rows of the record's own day count in any
// order; later rows are not seen.
bool HasEnoughShares(const PortfolioState& p, const Transaction& record, std::int32_t row_limit);
// The row limit of a new sale: every row, however long the list.
inline constexpr std::int32_t kAllRows = std::numeric_limits<std::int32_t>::max();

// The edits that could take shares from a sale: each is refused (false, nothing changes)
// when afterwards an object's holding at the end of some day would be below 0 and lower
// than it was, so that every sale stays covered by the shares held on its day. A holding
// already short before (a file written elsewhere) does not block an edit that leaves it
// no shorter.
// Enters a record in date order (InsertTransaction).
bool InsertCoveredTransaction(PortfolioState& p, const Transaction& record);
// Removes the record at `index` (DeleteTransaction).
bool DeleteCoveredTransaction(PortfolioState& p, std::int32_t index);
// Replaces the record at `index` (1..count) by `changed`, which lands in date order as
// InsertTransaction places it; false as well for an index outside the list.
bool ReplaceTransaction(PortfolioState& p, std::int32_t index, const Transaction& changed);

}  // namespace pk
