// The captions the main window's menus show: a row's caption in the language in force with
// its access key marked ("&Arkiv"), and the numbered entries of the lists in the menus (the
// recent files, the open chart windows). A "&" is the access-key mark, "&&" a shown "&".
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "shell/command_rows.h"

namespace pk {

// The access key of a menu or menu row in the language in force; 0 for none.
char AccessKeyOf(const CommandRow& row, const LanguageState& language);

// `text` with every "&" doubled and `key` marked at its first place, in the letter case given
// where the text has it so, else in the other case; unmarked when the text lacks it.
std::string WithAccessKey(std::string_view text, char key);

// The caption of a menu or menu row: its caption through the text table, its access key
// marked.
std::string MenuCaption(const CommandRow& row, const LanguageState& language);

// The menus down to a menu row and the row itself, in the language in force without their
// access-key marks: "Diagram → Kurs → HLC"; empty for a row in no menu.
std::string MenuPath(const CommandRow& row, const LanguageState& language);

// A toolbar button's tooltip in the language in force with the key that reaches its
// command: its shortcut, else the menu item that runs it ("Dag (Ctrl+1)", "HLC (Diagram →
// Kurs → HLC)"). `key_text` gives a key's text as the menus show it; none: as the command
// rows write it.
std::string ButtonToolTip(const CommandRow& row, const LanguageState& language,
                          const std::function<std::string(const std::string&)>& key_text = {});

// Entry `number` (from 1) of a list in a menu: "&1 text" up to "&9 text", "1&0 text", and
// no key after that, as desktop programs number such lists.
std::string NumberedCaption(int number, std::string_view text);

}  // namespace pk
