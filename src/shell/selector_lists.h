// The main window's selectors with their lists and edit texts, as the object selection and
// the start-up fill them: the main window implements it over its combo boxes, tests over
// plain vectors.
#pragma once
#include <string>
#include <vector>

#include "shell/selector_restore.h"

namespace pk {

// The group selector's entries: three of the program's own, then the catalogue's groups.
struct GroupEntry {
  static constexpr int kAll = 0;            // "Alla": every object of the catalogue
  static constexpr int kPortfolio = 1;      // the open portfolio's objects
  static constexpr int kSearchResults = 2;  // the last search's hits
  static constexpr int kFirstCatalogueGroup = 3;
  static constexpr int kFixedCount = kFirstCatalogueGroup;
};

// An edit text and its selection, counted in characters.
struct EditText {
  std::string text;  // UTF-8
  int selection_start = 0;
  int selection_length = 0;
  bool operator==(const EditText&) const = default;
};

class SelectorLists : public SelectorPort {
 public:
  // Empties the list and the edit text; nothing is selected afterwards.
  virtual void Clear(Selector selector) = 0;
  // Adds an entry at the end; the object selector keeps its entries in name order, letter
  // case ignored, so an entry's position there is known only by reading the list back.
  virtual void AddItem(Selector selector, const std::string& text) = 0;
  // The entry at `position`; empty outside the list.
  virtual std::string ItemText(Selector selector, int position) const = 0;
  // Selects `position` (-1: none) without running the click handling.
  virtual void ShowEntry(Selector selector, int position) = 0;
  virtual void SetToolTip(Selector selector, const std::string& text) = 0;
  // The edit text with its selection, and setting both.
  virtual EditText Edit(Selector selector) const = 0;
  virtual void SetEdit(Selector selector, const EditText& edit) = 0;
  // Opens the selector's drop-down list (the type-ahead shows the list it completes from).
  virtual void ShowComboDropDown(Selector selector) = 0;

  std::string Text(Selector selector) const { return Edit(selector).text; }
  // Every entry of the list, in order.
  std::vector<std::string> Entries(Selector selector) const {
    std::vector<std::string> entries;
    for (int i = 0; i < Count(selector); ++i) entries.push_back(ItemText(selector, i));
    return entries;
  }
};

}  // namespace pk
