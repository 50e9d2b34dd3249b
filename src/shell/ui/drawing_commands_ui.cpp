// The drawing toolbar's commands and docking.
#include "shell/ui/drawing_commands_ui.h"

#include <QMouseEvent>
#include <QToolBar>

#include "chart/chart_settings.h"
#include "core/trend_line_table.h"
#include "shell/ui/command_table.h"
#include "shell/ui/main_mdi.h"

namespace pk {

namespace {

// For example, button 4 gives "Toolbar3.4".
QString ButtonKey(int button) {
  return QString("Toolbar3.%1").arg(button);
}

}  // namespace

const std::vector<int>& DrawingCommandsUi::LineToolButtons() {
  static const std::vector<int> buttons{1, 2, 3, 4, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22};
  return buttons;
}

DrawingCommandsUi::DrawingCommandsUi(MainMDI& main, ShellState& state, QObject* parent)
    : QObject(parent), main_(main), state_(state) {}

// Each lambda captures its own button number, which it passes to drawingToolbar_ButtonClick.
// Buttons with no entry in the table are skipped without error.
void DrawingCommandsUi::Attach(const std::vector<int>& buttons) {
  CommandTable& table = main_.Commands();
  for (int button : buttons) {
    const QString key = ButtonKey(button);
    if (!table.Contains(key)) continue;
    table.Attach(key, [this, button] { drawingToolbar_ButtonClick(*this, state_.Runtime, button); });
  }
  // The context-menu policy and the event filter are installed only on the first call; later calls
  // only attach more buttons.
  if (filtering_) return;
  filtering_ = true;
  QToolBar* bar = main_.Toolbar(kDrawingToolbar);
  // The right press is the toolbar's own: no toolbar menu of the main window.
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->installEventFilter(this);
}

// Presses with any other button are ignored. A toolbar docked on the left goes to the right, and
// one docked right, top or bottom goes to the left.
void DrawingCommandsUi::drawingToolbar_MouseDown(int mouse_button) {
  if (mouse_button != Qt::RightButton) return;
  QToolBar* bar = main_.Toolbar(kDrawingToolbar);
  const Qt::ToolBarArea area =
      main_.toolBarArea(bar) == Qt::LeftToolBarArea ? Qt::RightToolBarArea : Qt::LeftToolBarArea;
  main_.addToolBar(area, bar);
  // The toolbar is set vertical because both target areas are sides of the window.
  bar->setOrientation(Qt::Vertical);
  bar->show();
  if (Docked) Docked();
}

bool DrawingCommandsUi::eventFilter(QObject* watched, QEvent* event) {
  // A right press on a button is passed on to the toolbar, so the toolbar sees them all.
  if (event->type() == QEvent::MouseButtonPress && watched == main_.Toolbar(kDrawingToolbar)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      drawingToolbar_MouseDown(Qt::RightButton);
      // Returning true consumes the press, so it goes no further than here.
      return true;
    }
  }
  // Any other event, or a press with another button, goes on as usual.
  return QObject::eventFilter(watched, event);
}

// The pressed state is the check state of the button's entry, and an unknown button key throws.
bool DrawingCommandsUi::IsButtonPressed(int button) const {
  return main_.Commands().IsChecked(ButtonKey(button));
}

void DrawingCommandsUi::SetButtonPressed(int button, bool pressed) {
  main_.Commands().SetChecked(ButtonKey(button), pressed);
}

// The lines are removed from the table for the active chart's index and period first, and then
// from the window, if a handler is set.
void DrawingCommandsUi::DeleteAllTrendLines() {
  DeleteAllTrendLinesFromTable(state_.Runtime.TrendLines.Table, state_.Chart.ActiveChartIndex,
                               ActiveChart(state_.Chart).Period);
  if (DeleteAllTrendLinesFromWindow) DeleteAllTrendLinesFromWindow();
}

// This does nothing while StoreActiveTrendLines is empty.
void DrawingCommandsUi::StoreTrendLines() {
  if (StoreActiveTrendLines) StoreActiveTrendLines();
}

}  // namespace pk
