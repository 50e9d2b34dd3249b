// The keys, drop-down and focus of the four selectors: the wrap-around of the arrow keys,
// the Enter search and the type-ahead of the object selector, and the ComboBusy flag that
// keeps the chart window's timer off the selectors while the user works in them.
#pragma once
#include "shell/auto_complete.h"
#include "shell/selector_lists.h"
#include "shell/shell_state.h"

namespace pk {

class SelectorKeys {
 public:
  SelectorKeys(SelectorLists& selectors, MainWindowFlags& flags) : sel_(selectors), flags_(flags) {}

  // The list opens; the focus leaves (`to_combo_box`: for another combo box).
  void DropDown(Selector selector);
  void LostFocus(bool to_combo_box);

  // A key goes down / comes up (key codes: Enter 13, Up 38, Down 40, Backspace 8,
  // Delete 46), before the selector itself acts on it.
  void KeyDown(Selector selector, int key);
  void KeyUp(Selector selector, int key);

  // A typed character or control code in ID_Group, ID_Object or ID_Indicator1: the
  // type-ahead, then the click when the completed entry is not the first. Returns the key
  // the selector receives (0: consumed; the edit text has been set).
  int KeyPress(Selector selector, int key);

  // Text pasted into ID_Group, ID_Object or ID_Indicator1: completes as the same text typed
  // would, choosing once for the whole text.
  void Paste(Selector selector, const std::string& text);

  // ID_Indicator2's text was changed by the user: completes it from the list.
  void Indicator2TextChanged();

 private:
  // The type-ahead's result shown, then the click as a typed `key` runs it.
  int Completed(Selector selector, int key, const AutoCompleteResult& r);

  SelectorLists& sel_;
  MainWindowFlags& flags_;
};

}  // namespace pk
