// The selectors' text field and combo boxes.
#include "shell/ui/selector_combo_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "core/ui/fit_texts.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// A tooltip's frame and padding, left and right together, kept clear of the screen's edges.
constexpr int kTipMargins = 32;

}  // namespace

SelectorLineEdit::SelectorLineEdit(QWidget* parent) : QLineEdit(parent) {
  setAcceptDrops(false);
}

QRect SelectorLineEdit::TextRoom() const {
  return LineEditTextRect(this);
}

bool SelectorLineEdit::TextFits() const {
  return fontMetrics().horizontalAdvance(text()) <= TextRoom().width();
}

bool SelectorLineEdit::Typing() const {
  // The open list takes the keyboard while the user types on: the field has no focus then.
  if (typed_) return true;
  if (!hasFocus()) return false;
  const auto* box = qobject_cast<const QComboBox*>(parentWidget());
  const bool chosen =
      box != nullptr && box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == text();
  return !chosen || hasSelectedText() || cursorPosition() != text().size();
}

QString SelectorLineEdit::ShownText() const {
  // Typed text shows whole, scrolled to the caret, as a field shows it.
  if (Typing() || TextFits()) return text();
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRoom().width());
}

void SelectorLineEdit::SetTyped(bool typed) {
  if (typed == typed_) return;
  typed_ = typed;
  update();
}

void SelectorLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
}

void SelectorLineEdit::focusOutEvent(QFocusEvent* event) {
  // The box's own list opening takes the focus while the user is still at work.
  if (event->reason() != Qt::PopupFocusReason) SetTyped(false);
  QLineEdit::focusOutEvent(event);
}

void SelectorLineEdit::keyPressEvent(QKeyEvent* event) {
  SetTyped(true);
  QLineEdit::keyPressEvent(event);
}

void SelectorLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button would paste the X selection.
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void SelectorLineEdit::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(TextRoom(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

SelectorComboBox::SelectorComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  auto* field = new SelectorLineEdit(this);
  setLineEdit(field);
  // A choice from the list, or by the arrow keys in the closed box, ends the typing.
  connect(this, &QComboBox::activated, field, [field] { field->SetTyped(false); });
  // The entry the open list highlights by the keys, or the pointer rests on. Qt shows no
  // tooltips in a popup (its mouse events are passed on, not the platform's own).
  connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) { ShowWholeEntry(now); });
  view()->viewport()->installEventFilter(this);
  view()->installEventFilter(this);
  connect(model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { Measure(first, last); });
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { MeasureAll(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { MeasureAll(); });
  connect(model(), &QAbstractItemModel::dataChanged, this, [this] { MeasureAll(); });
}

void SelectorComboBox::Measure(int first, int last) {
  SetWidest(std::max(widest_text_, Widest(first, last)));
}

void SelectorComboBox::MeasureAll() {
  SetWidest(Widest(0, count() - 1));
}

int SelectorComboBox::Widest(int first, int last) const {
  int widest = 0;
  for (int i = first; i <= last && i < count(); ++i)
    widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
  return widest;
}

void SelectorComboBox::SetWidest(int widest) {
  if (widest == widest_text_) return;
  widest_text_ = widest;
  if (LongestEntryChanged) LongestEntryChanged();
}

int SelectorComboBox::WidthForLongestEntry() const {
  const int widest = widest_text_;
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.editable = isEditable();
  // The line edit's own margins come on top of what the style adds.
  const QSize text(widest + 2 * fontMetrics().averageCharWidth(), fontMetrics().height());
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width();
}

void SelectorComboBox::showPopup() {
  QAbstractItemView* list = view();
  const int scroll = list->verticalScrollBar()->sizeHint().width();
  const auto* popup = qobject_cast<const QFrame*>(list->parentWidget());
  const int frames = 2 * (list->frameWidth() + (popup != nullptr ? popup->frameWidth() : 0));
  // An entry wider than the screen shows elided, and whole in its tooltip.
  list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + scroll + 2 * list->frameWidth() + 8,
                                 ScreenWidth(*this) - frames));
  QComboBox::showPopup();
  ShowWholeEntry(list->currentIndex());
}

QString SelectorComboBox::WholeTextTip(const QString& text, const QString& note) const {
  QTextLayout layout(text, QToolTip::font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(ScreenWidth(*this) - kTipMargins);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  if (!note.isEmpty()) lines << note;
  return lines.join('\n');
}

bool SelectorComboBox::event(QEvent* event) {
  // The field passes the tooltip on to the box: the whole text of one shown elided, the
  // box's own tooltip below it.
  if (event->type() == QEvent::ToolTip) {
    const auto* line = qobject_cast<const SelectorLineEdit*>(lineEdit());
    if (line != nullptr && !line->TextFits()) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), WholeTextTip(line->text(), toolTip()),
                         this);
      return true;
    }
  }
  return QComboBox::event(event);
}

void SelectorComboBox::hidePopup() {
  const bool open = view()->isVisible();
  QComboBox::hidePopup();
  if (open) QToolTip::hideText();
}

bool SelectorComboBox::eventFilter(QObject* watched, QEvent* event) {
  // Tab in the open list closes it, keeping the entry shown, and moves on as from the
  // closed box.
  if (event->type() == QEvent::KeyPress && watched == view()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      hidePopup();
      QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
      QCoreApplication::sendEvent(this, &again);
      return true;
    }
  }
  // The pointer entering the list leaves the box, which hides a tip shown as it came: each
  // move shows it again.
  if (event->type() == QEvent::MouseMove && watched == view()->viewport())
    ShowWholeEntry(view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
  return QComboBox::eventFilter(watched, event);
}

void SelectorComboBox::ShowWholeEntry(const QModelIndex& index) {
  QAbstractItemView* list = view();
  if (!list->isVisible()) return;
  // An entry is as wide as the list's inside, or wider where it does not fit: then it is
  // elided there.
  if (!index.isValid() || list->sizeHintForIndex(index).width() <= list->viewport()->width()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(list->viewport()->mapToGlobal(list->visualRect(index).bottomLeft()),
                     WholeTextTip(index.data().toString()), list->viewport());
}

int SortedComboBox::AddSorted(const QString& text) {
  int at = 0;
  while (at < count() && QString::compare(itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  insertItem(at, text);
  return at;
}

}  // namespace pk
