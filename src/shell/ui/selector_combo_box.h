// The selectors' own controls: the text field that is typed into or chosen from, the
// combo box whose open list fits its longest entry, and the one that keeps its entries
// in name order.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace pk {

// The text field of a selector. Its text is typed, pasted by the keyboard or chosen from
// the list: it takes no drop and has no editing menu, and the middle button pastes
// nothing. A chosen entry wider than the field shows elided; typed text shows as typed.
class SelectorLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit SelectorLineEdit(QWidget* parent = nullptr);
  bool TextFits() const;
  // The user is at work in the field: has typed into it since the last choice (also while
  // the open list has the keyboard), or it has the focus and holds other than the chosen
  // entry with the caret at its end.
  bool Typing() const;
  // The user typed into the field (true), or chose an entry (false).
  void SetTyped(bool typed);
  // The text as the field shows it.
  QString ShownText() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRoom() const;
  bool typed_ = false;
};

// A selector whose open list is wide enough for its longest entry, as far as the screen
// allows; an entry shown elided shows whole in a tooltip: the box's, or beside the entry
// the open list highlights. Tab in the open list closes it, keeping the entry shown, and
// moves on as from the closed box.
class SelectorComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit SelectorComboBox(QWidget* parent = nullptr);
  // The width the box needs to show its longest entry whole.
  int WidthForLongestEntry() const;
  void showPopup() override;
  void hidePopup() override;
  // The tooltip of an entry shown elided: its whole text, in lines as wide as the screen
  // allows; `note` (the box's own tooltip) below it.
  QString WholeTextTip(const QString& text, const QString& note = {}) const;

  // Runs when the longest entry is another one: the box asks for another width. Not a
  // signal, since the selectors are filled with their signals blocked.
  std::function<void()> LongestEntryChanged;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowWholeEntry(const QModelIndex& index);
  // Kept as entries come and go: the object list of a large folder is filled an entry at
  // a time, and measuring every entry on each would take long.
  void Measure(int first, int last);
  void MeasureAll();
  int Widest(int first, int last) const;
  // Keeps `widest` and tells of it when it differs from the width kept before.
  void SetWidest(int widest);
  int widest_text_ = 0;
};

// A combo box whose entries stay in name order (letter case ignored), as ID_Object lists
// its objects: fill it through AddSorted.
class SortedComboBox : public SelectorComboBox {
  Q_OBJECT

 public:
  using SelectorComboBox::SelectorComboBox;
  // Inserts `text` at its place in the order and returns its position.
  int AddSorted(const QString& text);
};

}  // namespace pk
