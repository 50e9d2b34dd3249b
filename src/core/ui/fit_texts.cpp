// Columns and controls as wide as their texts.
#include "core/ui/fit_texts.h"

#include <QHeaderView>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <algorithm>

#include "core/ui/main_window_controls.h"
#include "platform/ui/caption_room.h"
#include "platform/ui/window_rules.h"

namespace pk {

namespace {

// The room a line edit keeps left and right of its text, inside its text margins. No style
// metric gives it: it is the line edit's own layout.
constexpr int kLineEditTextRoom = 2;

int TextWidth(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

}  // namespace

int ColumnWidthForTexts(const QTableView* view, int column) {
  const QAbstractItemModel* model = view->model();
  const QHeaderView* header = view->horizontalHeader();
  if (model == nullptr) return 0;
  // The item delegate's padding on each side, as it draws the text.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  int needed = 0;
  if (!header->isHidden()) {
    const QString text = model->headerData(column, Qt::Horizontal).toString();
    if (!text.isEmpty()) {
      // The heading of a selected cell or row is drawn bold: room for that.
      QFont font = header->font();
      if (header->highlightSections() && view->selectionMode() != QAbstractItemView::NoSelection)
        font.setBold(true);
      QStyleOptionHeader opt;
      opt.initFrom(header);
      opt.fontMetrics = QFontMetrics(font);
      opt.text = text;
      opt.section = column;
      const int styled =
          header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
      needed = std::max(styled, TextWidth(opt.fontMetrics, text) + 2 * margin + 2);
    }
  }
  for (int r = 0; r < model->rowCount(); ++r) {
    const QModelIndex index = model->index(r, column);
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    if (text.isEmpty() || view->columnSpan(r, column) > 1) continue;
    QFont font = view->font();
    if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
    needed = std::max(needed, TextWidth(QFontMetrics(font), text) + 2 * margin + 2);
  }
  return needed;
}

void WidenColumnsToTexts(QTableView* view) {
  if (view == nullptr || view->model() == nullptr) return;
  QHeaderView* header = view->horizontalHeader();
  for (int c = 0; c < view->model()->columnCount(); ++c) {
    if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
    const int needed = ColumnWidthForTexts(view, c);
    if (needed > header->sectionSize(c)) header->resizeSection(c, needed);
  }
}

int WidthForColumns(const QTableView* grid) {
  const int columns = grid->horizontalHeader()->length();
  const int side = grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->width();
  const int scroll = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  return columns + side + scroll + 2 * grid->frameWidth();
}

namespace {

constexpr char kGridTwipsProperty[] = "pk_grid_twips";
constexpr char kGridsProperty[] = "pk_grids";

// A grid kept for FitAgain: found again by its name among the window's children, so that a
// grid the window has built anew under its name is the one fitted; a grid without a name
// is held by a guard, which a deleted grid leaves empty.
QVariant KeptGrid(QTableView* grid) {
  if (grid != nullptr && !grid->objectName().isEmpty()) return grid->objectName();
  return QVariant::fromValue(QPointer<QObject>(grid));
}

QTableView* GridKept(const QWidget* window, const QVariant& kept) {
  if (kept.typeId() != QMetaType::QString) return qobject_cast<QTableView*>(kept.value<QPointer<QObject>>());
  // The window's own grid of that name, not one in a window it has opened.
  for (QTableView* grid : window->findChildren<QTableView*>(kept.toString())) {
    const QWidget* w = grid;
    while (w != nullptr && w != window && !w->isWindow()) w = w->parentWidget();
    if (w == window) return grid;
  }
  return nullptr;
}

void SizeGrids(QWidget* window, double width_twips, double height_twips, const QList<QTableView*>& grids) {
  QVariantList kept;
  for (QTableView* grid : grids) kept << KeptGrid(grid);
  window->setProperty(kGridTwipsProperty, QSizeF(width_twips, height_twips));
  window->setProperty(kGridsProperty, kept);
  for (QTableView* grid : grids) {
    if (grid == nullptr) continue;
    WidenColumnsToTexts(grid);
    grid->setMinimumWidth(std::max(grid->minimumWidth(), WidthForColumns(grid)));
    // A grid on a hidden tab page does not tell the layouts above the page of its new width:
    // each one up to the window forgets the size it kept, so the window's hint takes it in.
    for (QWidget* w = grid; w != nullptr && w != window; w = w->parentWidget()) {
      if (w->layout() != nullptr) w->layout()->invalidate();
      w->updateGeometry();
    }
  }
  if (window->layout() != nullptr) window->layout()->invalidate();
  const QSize least =
      QSize(TwipsX(window, width_twips), TwipsY(window, height_twips)).expandedTo(window->sizeHint());
  window->setMinimumSize(least);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (!window->property("pk_sized").toBool()) {
    window->setProperty("pk_sized", true);
    window->resize(least);
  } else {
    window->resize(window->size().expandedTo(least));
  }
  WidenToCaption(window);
  KeepOnScreen(window);
}

}  // namespace

void SizeGridWindow(QWidget* window, double width_twips, double height_twips,
                    std::initializer_list<QTableView*> grids) {
  SizeGrids(window, width_twips, height_twips, QList<QTableView*>(grids));
}

void FitAgain(QWidget* window) {
  if (const QVariant fixed = window->property(kFixedTwipsProperty); fixed.isValid()) {
    FixWindowSize(window, fixed.toSizeF().width(), fixed.toSizeF().height());
  } else if (const QVariant twips = window->property(kGridTwipsProperty); twips.isValid()) {
    QList<QTableView*> grids;
    for (const QVariant& kept : window->property(kGridsProperty).toList()) grids << GridKept(window, kept);
    SizeGrids(window, twips.toSizeF().width(), twips.toSizeF().height(), grids);
  } else {
    return;
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->adjustSize();
}

void WidenToSizeHint(QWidget* widget) {
  if (widget == nullptr) return;
  const int hint = widget->sizeHint().width();
  if (hint > widget->width()) widget->resize(hint, widget->height());
  widget->setMinimumWidth(std::max(widget->minimumWidth(), hint));
}

namespace {

// The option a line edit paints, lays out and sizes itself with.
QStyleOptionFrame LineEditOption(const QLineEdit* field) {
  QStyleOptionFrame option;
  option.initFrom(field);
  option.rect = field->contentsRect();
  option.lineWidth =
      field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (field->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return option;
}

}  // namespace

int LineEditWidthFor(const QLineEdit* field, const QString& text) {
  const QStyleOptionFrame option = LineEditOption(field);
  const QFontMetrics metrics = field->fontMetrics();
  const QMargins text_margins = field->textMargins();
  // The text scrolls unless it fits with the caret and one pixel more.
  const int caret = 1 + field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, field);
  const QSize contents(metrics.horizontalAdvance(text) + caret + 2 * kLineEditTextRoom + text_margins.left() +
                           text_margins.right(),
                       metrics.height() + text_margins.top() + text_margins.bottom());
  const QMargins outer = field->contentsMargins();
  return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width() +
         outer.left() + outer.right();
}

QRect LineEditTextRect(const QLineEdit* field) {
  const QStyleOptionFrame option = LineEditOption(field);
  return field->style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, field)
      .marginsRemoved(field->textMargins())
      .adjusted(kLineEditTextRoom, 0, -kLineEditTextRoom, 0);
}

}  // namespace pk
