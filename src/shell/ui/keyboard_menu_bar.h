// The main window's menu bar, which shows where the keyboard is while it has it.
#pragma once
#include <QMenuBar>

namespace pk {

// Alt pressed and released, F10, or Escape out of an open menu give the menu bar the
// keyboard: the arrows move along the titles and Enter, Down or a title's letter opens one.
// The style draws a title highlighted only while its menu is open; here the title the
// keyboard is on is drawn so too, so the user sees that the bar holds the keys and which
// title they are on. A title under the pointer alone stays as the style draws it.
class KeyboardMenuBar : public QMenuBar {
 public:
  explicit KeyboardMenuBar(QWidget* parent = nullptr) : QMenuBar(parent) {}

  // The title the keyboard is on, nullptr outside the keyboard mode.
  QAction* KeyboardTitle() const;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

}  // namespace pk
