// Keys, drop-down and focus of the selectors.
#include "shell/selector_keys.h"

#include <vector>

#include "shell/auto_complete.h"

namespace pk {

void SelectorKeys::DropDown(Selector) {
  flags_.ComboBusy = true;
}

void SelectorKeys::LostFocus(bool to_combo_box) {
  if (!to_combo_box) flags_.ComboBusy = false;
}

void SelectorKeys::KeyDown(Selector selector, int key) {
  if (selector == Selector::Object) {
    flags_.LastComboKey = key;
    flags_.ComboBusy = true;
    if (key == kKeyEnter) {
      const std::string text = sel_.Text(selector);
      const int count = sel_.Count(selector);
      for (int i = 0; i < count; ++i) {
        if (!EqualsNoCase(sel_.ItemText(selector, i), text)) continue;
        sel_.SetPosition(selector, i);
        break;
      }
    }
  }
  flags_.ComboIndexAtKeyDown = sel_.Position(selector);
}

void SelectorKeys::KeyUp(Selector selector, int key) {
  const bool indicator = selector == Selector::Indicator1 || selector == Selector::Indicator2;
  if (indicator) flags_.LastComboKey = key;
  const int count = sel_.Count(selector);
  if (count > 0) {
    if (key == kKeyDown && count == flags_.ComboIndexAtKeyDown + 1)
      sel_.SetPosition(selector, 0);
    else if (key == kKeyUp && flags_.ComboIndexAtKeyDown == 0)
      sel_.SetPosition(selector, count - 1);
  }
  if (selector == Selector::Group || selector == Selector::Object) flags_.ComboBusy = true;
  if (selector == Selector::Group) flags_.LastComboKey = key;
}

int SelectorKeys::KeyPress(Selector selector, int key) {
  const EditText before = sel_.Edit(selector);
  // A typed character opens the list the text completes from.
  if (key >= 32) sel_.ShowComboDropDown(selector);
  return Completed(selector, key, AutoCompleteKeyPress(before, key, sel_.Entries(selector)));
}

void SelectorKeys::Paste(Selector selector, const std::string& text) {
  const std::u32string chars = DecodeCharacters(text);
  if (chars.empty()) return;
  // The text and its selection before the list opens, as a typed character takes them.
  AutoCompleteResult r{sel_.Edit(selector), std::nullopt, 0};
  sel_.ShowComboDropDown(selector);
  const std::vector<std::string> entries = sel_.Entries(selector);
  // Each character as if typed, and the choice once, for the whole text: no object is
  // loaded on the way.
  for (const char32_t c : chars) r = AutoCompleteKeyPress(r.edit, static_cast<int>(c), entries);
  flags_.LastComboKey = 0;
  (void)Completed(selector, static_cast<int>(chars.back()), r);
}

int SelectorKeys::Completed(Selector selector, int key, const AutoCompleteResult& r) {
  if (r.entry) sel_.ShowEntry(selector, *r.entry);
  sel_.SetEdit(selector, r.edit);

  // Enter goes on like a typed character: it runs the click of the entry shown (the object
  // selector made its choice at key-down). Backspace only shortens the text: a field being
  // emptied chooses nothing until a name is typed or chosen, or the focus leaves. Other
  // control keys are consumed and do nothing.
  if (key < 32 && key != kKeyEnter) return r.key;
  if (r.edit.text.empty()) return r.key;
  const int last = flags_.LastComboKey;
  if (selector == Selector::Object) {
    if (last == kKeyBackspace) return r.key;
  } else if (last == kKeyBackspace || last == kKeyDelete) {
    return r.key;
  }
  if (selector == Selector::Group || selector == Selector::Object) flags_.ComboBusy = true;
  if (sel_.Position(selector) > 0) {
    sel_.Click(selector);
    // The click may have reset the edit text to the entry; keep the completed rest selected.
    if (r.entry && *r.entry == sel_.Position(selector)) sel_.SetEdit(selector, r.edit);
  }
  return r.key;
}

void SelectorKeys::Indicator2TextChanged() {
  const Selector selector = Selector::Indicator2;
  const EditText edit = sel_.Edit(selector);
  const int last = flags_.LastComboKey;
  if (edit.text.empty() || last == kKeyBackspace || last == kKeyDelete) return;
  const int count = sel_.Count(selector);
  for (int i = 0; i < count; ++i) {
    const std::string entry = sel_.ItemText(selector, i);
    if (!StartsWithNoCase(entry, edit.text)) continue;
    // The typed characters stay; the rest of the entry is selected.
    const int typed = CharacterCount(edit.text);
    sel_.SetPosition(selector, i);
    sel_.SetEdit(selector, {entry, typed, CharacterCount(entry) - typed});
    return;
  }
}

}  // namespace pk
