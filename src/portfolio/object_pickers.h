// The rules of the two portfolio object pickers: what their lists hold when they open (own
// files or MetaStock folders), how an entry moves between them, and what OK makes of the
// right-hand list.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/metastock_reader.h"
#include "core/object_state.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "portfolio/portfolio_state.h"

namespace pk {

// The two lists of a picker: the objects that can be added and the portfolio's objects.
struct PickerLists {
  std::vector<std::string> Available;
  std::vector<std::string> InPortfolio;
  // The entry of Available selected at opening, -1 for none.
  int AvailableSelection = -1;
  // The tool tip of the available list ("" when it keeps none).
  std::string AvailableToolTip;
};

// Where a sorted list places a new entry: after every entry that does not sort after it in
// the object-name order.
std::size_t SortedPosition(const std::vector<std::string>& list, std::string_view entry);
void InsertSorted(std::vector<std::string>& list, std::string entry);

// Own files: the catalogue's 20-character display names the portfolio lacks, sorted, and
// the portfolio's entries in portfolio order. Nothing selected.
PickerLists FillOwnFilePickerLists(const Catalogue& catalogue, const PortfolioState& portfolio);

// MetaStock: every security of every folder, sorted, with the portfolio's objects (matched
// exactly on their trimmed names) moved to the right; the first entry left is selected and
// the tool tip counts what is left. The catalogue and MetaStockEntries of `objects` are
// rebuilt in listing order; a reader failure returns its error and changes nothing.
Result<PickerLists> FillMetaStockPickerLists(const MetaStockReader& reader,
                                             const std::vector<fs::path>& folders,
                                             const PortfolioState& portfolio, ObjectState& objects);

// Moves entry `selected` of `from` into `to` at its sorted place (nothing when `selected`
// is no entry) and returns the entry of `from` to select next: the one now standing where
// the moved one stood, the last when it was the last, -1 in an empty list or when nothing moved. A move marks
// the portfolio changed, also when nothing was selected.
int MovePickerEntry(std::vector<std::string>& from, std::vector<std::string>& to, int selected,
                    PortfolioState& portfolio);

// OK: the portfolio's objects become the right-hand list (MetaStock: each entry padded or
// cut to 20; own files: the catalogue names equal to an entry in all 20 characters, once
// per match, unmatched entries dropped) and the portfolio an open, untitled one. The
// catalogue and the transactions stay as they are.
void CommitPickerList(const std::vector<std::string>& in_portfolio, const Catalogue& catalogue,
                      bool metastock_mode, PortfolioState& portfolio);

}  // namespace pk
