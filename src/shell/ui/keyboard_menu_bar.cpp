// The menu bar that marks the title the keyboard is on.
#include "shell/ui/keyboard_menu_bar.h"

#include <QStyleOptionMenuItem>

namespace pk {

QAction* KeyboardMenuBar::KeyboardTitle() const {
  // The bar takes the focus only for its keyboard mode, and gives it back as it leaves it.
  return hasFocus() ? activeAction() : nullptr;
}

void KeyboardMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenuBar::initStyleOption(option, action);
  // Drawn as the title of an open menu, which every style highlights.
  if (action != nullptr && action == KeyboardTitle())
    option->state |= QStyle::State_Selected | QStyle::State_Sunken;
}

}  // namespace pk
