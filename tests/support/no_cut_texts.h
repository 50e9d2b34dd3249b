// Finds the texts of a window that do not fit their room: each visible label, button, check
// box, radio button, group title, tab, combo box, line edit, spin box, header section and
// grid cell whose text (measured with the widget's own font) is wider than the rectangle
// the widget gives it (a label's room ending where its parents cut it), a label of several
// lines or a wrapped one lower than its lines, a caption wider than its title bar, and
// every text shown elided.
#pragma once
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTreeWidget>

#include "shell/ui/main_mdi.h"
#include "support/access_keys.h"

namespace pk::test {

namespace cut_detail {

inline constexpr int kMaxScrollFreeTabs = 8;
// What a typical window manager's title bar takes besides the caption: the window's icon
// and its minimise, maximise and close buttons.
inline constexpr int kFrameButtonsWidth = 4 * 28;

// The widest line of `text`.
inline int Width(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (QString line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line.remove('\r')));
  return widest;
}

// The height of `text`'s lines.
inline int Height(const QFontMetrics& fm, const QString& text) {
  return fm.height() + static_cast<int>(text.count('\n')) * fm.lineSpacing();
}

inline bool Elided(const QString& text) {
  return text.contains(QChar(0x2026));
}

inline QString Name(const QWidget* w) {
  return QString("%1 \"%2\"").arg(w->metaObject()->className(), w->objectName());
}

// The width of `w` that its parents up to its window (or its window in the work area)
// leave showing.
inline int ShownWidth(QWidget* w) {
  QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
  for (QWidget* p = w; !p->isWindow() && qobject_cast<QMdiSubWindow*>(p) == nullptr;) {
    p = p->parentWidget();
    shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
  }
  return std::max(0, shown.width());
}

// A window manager draws the caption in a bold face of about the program's font.
inline QFont CaptionFont() {
  QFont font = QApplication::font();
  font.setBold(true);
  return font;
}

// The caption of a top-level window against its width less the frame buttons, and of a
// window in the main window's work area against the label room of its own title bar.
inline void CheckCaption(QWidget* w, QStringList& faults) {
  const QString title = w->windowTitle();
  if (title.isEmpty()) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(w);
  if (!w->isWindow() && sub == nullptr) return;
  int room = w->frameGeometry().width() - kFrameButtonsWidth;
  QFont font = CaptionFont();
  if (sub != nullptr) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.text = title;
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    room = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub).width();
    font = sub->font();
    font.setBold(true);
  }
  const int needed = QFontMetrics(font).horizontalAdvance(title);
  if (needed > room)
    faults << QString("%1 caption \"%2\" needs %3 px, has %4").arg(Name(w), title).arg(needed).arg(room);
}

// The header sections and cells of a grid.
inline void CheckGrid(QAbstractItemView* view, QHeaderView* header, QStringList& faults) {
  QAbstractItemModel* model = view->model();
  if (model == nullptr || header == nullptr) return;
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  auto* tree = qobject_cast<QTreeView*>(view);
  for (int c = 0; c < model->columnCount(); ++c) {
    if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
    const int room = header->sectionSize(c);
    if (!header->isHidden()) {
      const QString text = model->headerData(c, Qt::Horizontal).toString();
      QStyleOptionHeader opt;
      opt.initFrom(header);
      opt.text = text;
      opt.section = c;
      const int needed =
          header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
      // A section of a selected cell or row is drawn bold.
      QFont font = header->font();
      if (header->highlightSections() && view->selectionMode() != QAbstractItemView::NoSelection)
        font.setBold(true);
      const int text_width = Width(QFontMetrics(font), text);
      if (!text.isEmpty() && (text_width + 2 * margin > room || needed - 2 > room + 8))
        faults << QString("%1 header %2 \"%3\" needs %4 px, has %5")
                      .arg(Name(view))
                      .arg(c)
                      .arg(text)
                      .arg(text_width + 2 * margin)
                      .arg(room);
    }
    // A column beyond the part of the grid that shows is cut unless a scroll bar of the
    // grid's own brings it in: none shown, or the grid itself cut by its window.
    const int right = header->sectionViewportPosition(c) + room;
    const int shown = ShownWidth(view->viewport());
    const bool scrolls = view->horizontalScrollBar()->isVisibleTo(view) && shown == view->viewport()->width();
    if (right > shown && !scrolls) {
      for (int r = 0; r < model->rowCount(); ++r)
        if (const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            !text.trimmed().isEmpty()) {
          faults << QString("%1 cell %2,%3 \"%4\" ends at %5 px, %6 shown")
                        .arg(Name(view))
                        .arg(r)
                        .arg(c)
                        .arg(text)
                        .arg(right)
                        .arg(shown);
          break;
        }
    }
    const int indent = tree && c == 0 ? tree->indentation() * (tree->rootIsDecorated() ? 1 : 0) : 0;
    for (int r = 0; r < model->rowCount(); ++r) {
      if (auto* table = qobject_cast<QTableView*>(view); table && table->isRowHidden(r)) continue;
      const QModelIndex index = model->index(r, c);
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.trimmed().isEmpty()) continue;
      QFont font = view->font();
      if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
      int span = room;
      if (auto* table = qobject_cast<QTableView*>(view))
        for (int k = 1; k < table->columnSpan(r, c); ++k) span += header->sectionSize(c + k);
      const int needed = Width(QFontMetrics(font), text.trimmed()) + 2 * margin + indent;
      if (needed > span || Elided(text))
        faults << QString("%1 cell %2,%3 \"%4\" needs %5 px, has %6")
                      .arg(Name(view))
                      .arg(r)
                      .arg(c)
                      .arg(text)
                      .arg(needed)
                      .arg(span);
    }
  }
}

// The entries of a list against the width it shows.
inline void CheckList(QListView* list, QStringList& faults) {
  QAbstractItemModel* model = list->model();
  if (model == nullptr) return;
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int room = list->viewport()->width();
  for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
    const QString text = model->index(r, list->modelColumn(), list->rootIndex()).data().toString();
    const int needed = Width(list->fontMetrics(), text.trimmed()) + 2 * margin;
    if (!text.trimmed().isEmpty() && (needed > room || Elided(text)))
      faults << QString("%1 entry %2 \"%3\" needs %4 px, has %5")
                    .arg(Name(list))
                    .arg(r)
                    .arg(text)
                    .arg(needed)
                    .arg(room);
  }
}

// A grid or list whose columns or entries are wider than it shows: a user scrolls sideways
// to read the last column, and meanwhile reads it cut at the edge. A grid made to be
// scrolled so (the option calculator's twenty columns) says so by "pk_scrolls_sideways".
inline void CheckSideways(QAbstractItemView* view, QStringList& faults) {
  QScrollBar* bar = view->horizontalScrollBar();
  if (bar != nullptr && bar->maximum() > 0 && view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
      !view->property("pk_scrolls_sideways").toBool())
    faults << QString("%1 scrolls %2 px sideways").arg(Name(view)).arg(bar->maximum());
}

}  // namespace cut_detail

inline QStringList CutTexts(QWidget* window) {
  using namespace cut_detail;
  QStringList faults;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(window) && w != window) continue;
    if (w->width() <= 1 || w->height() <= 1) continue;
    CheckCaption(w, faults);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString text = label->text();
      if (text.isEmpty() || !label->pixmap().isNull()) continue;
      const QFontMetrics fm = label->fontMetrics();
      // A framed label without an indent of its own keeps half an x from its aligned edges.
      int indent = label->indent();
      if (indent < 0 && label->frameWidth() > 0) indent = fm.horizontalAdvance(u'x') / 2 - label->margin();
      const Qt::Alignment align = label->alignment();
      const int sides = indent <= 0 ? 0 : (align & Qt::AlignLeft ? 1 : 0) + (align & Qt::AlignRight ? 1 : 0);
      const int lids = indent <= 0 ? 0 : (align & Qt::AlignTop ? 1 : 0) + (align & Qt::AlignBottom ? 1 : 0);
      // A label wider than its parent leaves is cut at the parent's edge.
      const int clipped = label->width() - ShownWidth(label);
      const int room = label->contentsRect().width() - 2 * label->margin() - sides * indent - clipped;
      const int high = label->contentsRect().height() - 2 * label->margin() - lids * indent;
      const bool rich = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
      QString plain = text;
      if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        plain = doc.toPlainText();
      }
      if (label->buddy()) plain = Plain(plain);
      if (label->wordWrap()) {
        // Each word fits the width, and the wrapped lines the height.
        int widest = 0;
        for (const QString& word : plain.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
          widest = std::max(widest, fm.horizontalAdvance(word));
        const int lines = label->heightForWidth(label->width());
        if (widest > room || lines > label->height() || Elided(plain))
          faults << QString("%1 \"%2\" wraps to %3 x %4 px, has %5 x %6")
                        .arg(Name(label), plain)
                        .arg(widest)
                        .arg(lines)
                        .arg(room)
                        .arg(label->height());
        continue;
      }
      const int needed = Width(fm, plain);
      if (needed > room || Elided(plain))
        faults << QString("%1 \"%2\" needs %3 px, has %4").arg(Name(label), plain).arg(needed).arg(room);
      else if (plain.contains('\n') && Height(fm, plain) > high)
        faults << QString("%1 \"%2\" needs %3 px high, has %4")
                      .arg(Name(label), plain)
                      .arg(Height(fm, plain))
                      .arg(high);
    } else if (auto* box = qobject_cast<QCheckBox*>(w); box || qobject_cast<QRadioButton*>(w)) {
      auto* button = static_cast<QAbstractButton*>(w);
      if (button->text().isEmpty()) continue;
      if (button->sizeHint().width() > button->width() || Elided(button->text()))
        faults << QString("%1 \"%2\" needs %3 px, has %4")
                      .arg(Name(button), Plain(button->text()))
                      .arg(button->sizeHint().width())
                      .arg(button->width());
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
      if (push->text().isEmpty()) continue;
      const int needed = Width(push->fontMetrics(), Plain(push->text())) + 6 +
                         (push->icon().isNull() ? 0 : push->iconSize().width() + 4);
      if (needed > push->width() || Elided(push->text()))
        faults << QString("%1 \"%2\" needs %3 px, has %4")
                      .arg(Name(push), Plain(push->text()))
                      .arg(needed)
                      .arg(push->width());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      QStyleOptionGroupBox opt;
      opt.initFrom(group);
      opt.text = group->title();
      opt.subControls =
          QStyle::SC_GroupBoxLabel | (group->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
      const QRect label =
          group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
      const int needed = Width(group->fontMetrics(), Plain(group->title()));
      const int room = std::min(label.width(), group->width() - std::max(label.left(), 0) - 2);
      if (needed > room)
        faults << QString("%1 title \"%2\" needs %3 px, has %4")
                      .arg(Name(group), Plain(group->title()))
                      .arg(needed)
                      .arg(room);
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        const QRect rect = tabs->tabRect(i);
        // A strip of many tabs scrolls by design; a few tabs all show.
        const bool off =
            tabs->count() <= kMaxScrollFreeTabs && (rect.right() > tabs->width() || rect.left() < 0);
        const int needed = tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width() +
                           tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        if (off || rect.width() < needed || Elided(tabs->tabText(i)))
          faults << QString("%1 tab \"%2\" needs %3 px, has %4%5")
                        .arg(Name(tabs), Plain(tabs->tabText(i)))
                        .arg(needed)
                        .arg(rect.width())
                        .arg(off ? " (behind the scroll arrows)" : "");
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // A selector of the main window shows a name longer than the screen leaves it room
      // for elided, and whole in its tooltip and its list.
      if (const auto* field = qobject_cast<const SelectorLineEdit*>(combo->lineEdit());
          field != nullptr && field->ShownText() != field->text())
        continue;
      QStyleOptionComboBox opt;
      opt.initFrom(combo);
      opt.editable = combo->isEditable();
      const QRect field =
          combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
      const int needed = Width(combo->fontMetrics(), combo->currentText()) + 4;
      if (!combo->currentText().isEmpty() && needed > field.width())
        faults << QString("%1 \"%2\" needs %3 px, has %4")
                      .arg(Name(combo), combo->currentText())
                      .arg(needed)
                      .arg(field.width());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
          qobject_cast<QComboBox*>(edit->parentWidget()))
        continue;
      const QString text = edit->displayText();
      const int room = edit->contentsRect().width() - 4;
      const int needed = Width(edit->fontMetrics(), text);
      if (!text.isEmpty() && needed > room)
        faults << QString("%1 \"%2\" needs %3 px, has %4").arg(Name(edit), text).arg(needed).arg(room);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      QStyleOptionSpinBox opt;
      opt.initFrom(spin);
      opt.buttonSymbols = spin->buttonSymbols();
      opt.subControls = QStyle::SC_SpinBoxEditField;
      const QRect field =
          spin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, spin);
      const int needed = Width(spin->fontMetrics(), spin->text()) + 4;
      if (!spin->text().isEmpty() && needed > field.width())
        faults << QString("%1 \"%2\" needs %3 px, has %4")
                      .arg(Name(spin), spin->text())
                      .arg(needed)
                      .arg(field.width());
    } else if (auto* table = qobject_cast<QTableView*>(w)) {
      CheckGrid(table, table->horizontalHeader(), faults);
      CheckSideways(table, faults);
    } else if (auto* tree = qobject_cast<QTreeView*>(w)) {
      CheckGrid(tree, tree->header(), faults);
      CheckSideways(tree, faults);
    } else if (auto* list = qobject_cast<QListView*>(w)) {
      CheckList(list, faults);
      CheckSideways(list, faults);
    }
  }
  return faults;
}

}  // namespace pk::test
