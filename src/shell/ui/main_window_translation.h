// The main window in the language in force: its fixed group names, menu captions, toolbar
// tooltips and indicator names, and the pictures in front of its menu items.
#pragma once
#include "core/language.h"

class QWidget;

namespace pk {

class MainMDI;

// Through the text table, in this order: entries 0-2 of ID_Group (the groups after them
// keep their names), the caption of every menu item at every level (hidden ones and the
// recent-file entries included; a menu or item of a command row with its access key,
// MenuCaption), the title of toolbars 1, 2 and 3 and the tooltip of each
// of their buttons, and
// the entries of ID_Indicator1 and ID_Indicator2; then SetMenuIcons. No selector changes
// its position or runs its click. A text without a pair stays, so a second run changes
// nothing.
void TranslateMainWindow(MainMDI& main, const LanguageState& language);

// Every window open besides the main window and `except` into the language in force
// (FollowLanguage): the main window's child windows and the program's other windows shown.
// The chart windows are left to their redraw.
void TranslateOpenWindows(MainMDI& main, const LanguageState& language, const QWidget* except);

// Puts the picture of each menu item that has one (MenuPictureRows) on its action,
// replacing the picture it had.
void SetMenuIcons(MainMDI& main);

}  // namespace pk
