// The chart windows of the main window and the driver's host.
#include "shell/ui/chart_windows.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>

#include "shell/ui/main_mdi.h"

namespace pk {

namespace {

QString KeyText(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

ChartWindows::ChartWindows(MainMDI& main, ShellState& state, FileSystem& files, MessagePresenter& presenter)
    : QObject(&main), main_(main), driver_(ChartDriverStateOf(state), *this, files, presenter) {
  // Button 1 changes its pressed state before the command runs. ID_Graph (Ctrl+G) shows a
  // chart: with none open it presses the button first, since a released button would only
  // close one. Afterwards the button says whether a chart window is open.
  CommandTable& commands = main_.Commands();
  commands.Attach(KeyText(kShowChartButton), [this] {
    ShowGraphFormCommand(false);
    SyncShowChartButton();
  });
  commands.Attach(KeyText(kGraphMenuItem), [this] {
    if (Windows().isEmpty()) SetPressed(kShowChartButton, true);
    ShowGraphFormCommand(false);
    SyncShowChartButton();
  });
  main_.Slots().AnyChartWindowOpen = [this] { return !Windows().isEmpty(); };
  // The area's active window is also cleared while a dialog is up; only a change of its
  // current window is an activation.
  connect(main_.MdiArea(), &QMdiArea::subWindowActivated, this, [this] { CurrentWindowChanged(); });
}

ChartWindows::~ChartWindows() {
  if (busy_) QGuiApplication::restoreOverrideCursor();
  for (const QPointer<Frm_OwnGraph>& window : windows_)
    if (window) window->DetachDriver();
}

QList<Frm_OwnGraph*> ChartWindows::Windows() const {
  QList<Frm_OwnGraph*> open;
  for (const QPointer<Frm_OwnGraph>& window : windows_)
    if (window && !window->IsUnloaded()) open << window.data();
  return open;
}

void ChartWindows::RedrawEveryWindow() {
  Frm_OwnGraph* current = WindowOf(driver_.State().Runtime.CurrentChartForm);
  for (Frm_OwnGraph* window : Windows())
    if (window != current && window->IsVisible()) driver_.WindowResized(*window);
  if (current != nullptr && current->IsVisible())
    driver_.WindowResized(*current);
  else
    driver_.RedrawCurrentChart();
}

Frm_OwnGraph* ChartWindows::MakeWindow() {
  auto* window = new Frm_OwnGraph(driver_, *main_.MdiArea());
  windows_.removeAll(nullptr);
  windows_ << window;
  connect(window, &Frm_OwnGraph::SyncTimerTick, this, [this](Frm_OwnGraph* w) {
    if (OnSyncTimerTick) OnSyncTimerTick(*w);
  });
  // Closing the last window releases button 1; closing another leaves it pressed.
  connect(window, &Frm_OwnGraph::Unloaded, this, [this] { SyncShowChartButton(); });
  if (timers_running_) window->SyncTimer().start();
  return window;
}

void ChartWindows::SyncShowChartButton() {
  SetPressed(kShowChartButton, !Windows().isEmpty());
}

void ChartWindows::CurrentWindowChanged() {
  QMdiSubWindow* sub = main_.MdiArea()->currentSubWindow();
  Frm_OwnGraph* now = sub ? qobject_cast<Frm_OwnGraph*>(sub->widget()) : nullptr;
  if (now == current_.data()) return;
  Frm_OwnGraph* before = current_.data();
  current_ = now;
  // A window being unloaded is not deactivated.
  if (before && !before->IsUnloaded()) driver_.WindowDeactivated(*before);
  if (now) driver_.WindowActivated(*now);
}

// ---- ChartHost ----

bool ChartWindows::MainWindowVisible() const {
  return main_.isVisible();
}

void ChartWindows::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

int ChartWindows::SelectorPosition(Selector selector) const {
  return main_.Position(selector);
}

void ChartWindows::SetSelectorPosition(Selector selector, int position) {
  main_.SetPosition(selector, position);
}

std::string ChartWindows::SelectorText(Selector selector) const {
  // The entry chosen, not what was typed over it.
  const QComboBox* box = main_.SelectorBox(selector);
  const int position = box->currentIndex();
  return (position >= 0 ? box->itemText(position) : box->currentText()).toStdString();
}

bool ChartWindows::IsPressed(std::string_view key) const {
  const CommandTable& commands = main_.Commands();
  const QString k = KeyText(key);
  return commands.Contains(k) && commands.IsChecked(k);
}

void ChartWindows::SetPressed(std::string_view key, bool pressed) {
  CommandTable& commands = main_.Commands();
  const QString k = KeyText(key);
  if (commands.Contains(k)) commands.SetChecked(k, pressed);
}

void ChartWindows::SetCommandEnabled(std::string_view key, bool enabled) {
  CommandTable& commands = main_.Commands();
  const QString k = KeyText(key);
  if (commands.Contains(k)) commands.SetEnabled(k, enabled);
}

int ChartWindows::ChartToolbarButtonCount() const {
  return main_.ToolbarButtonCount(2);
}

ChartWindowPort* ChartWindows::DefaultChartWindow() {
  if (!default_ || default_->IsUnloaded()) default_ = MakeWindow();
  return default_.data();
}

ChartWindowPort* ChartWindows::NewChartWindow() {
  return MakeWindow();
}

void ChartWindows::OpenNewWindowOnObject() {
  driver_.ShowNewGraphFormThenLoad(ChartDriver::OpeningObject::InForce, [this] {
    driver_.State().MainWindow.NewChartObjectSelected = true;
    main_.Click(Selector::Object);
  });
}

void ChartWindows::UnloadChartWindow(ChartWindowPort* window) {
  if (Frm_OwnGraph* w = WindowOf(window)) w->SubWindow()->close();
}

void ChartWindows::SetStatusPanelText(int panel, const std::string& text) {
  QLabel* label = main_.StatusPanel(panel);
  if (label == nullptr) return;
  label->setText(QString::fromStdString(text));
  // A pane grows to the widest text it has shown: a read-out is never cut, and the bar
  // does not shift as the pointer moves from bar to bar.
  const int needed = label->sizeHint().width();
  if (needed > label->minimumWidth() && label->minimumWidth() != label->maximumWidth())
    label->setMinimumWidth(needed);
}

void ChartWindows::ShowChartMenu(ChartWindowPort& window, int x, int y) {
  QMenu* menu = main_.Menu("ID_GraphMain");
  Frm_OwnGraph* chart = WindowOf(&window);
  if (!menu || !chart) return;
  // Not modal: the window's press handler returns at once, as the tools expect.
  menu->popup(chart->mapToGlobal(QPoint(x, y)));
}

void ChartWindows::SetMainWindowPointer(std::int32_t shape) {
  main_pointer_ = shape;
  main_.setCursor(PointerCursor(shape));
}

std::vector<ChartWindowPort*> ChartWindows::OpenChartWindows() {
  std::vector<ChartWindowPort*> open;
  for (Frm_OwnGraph* window : Windows()) open.push_back(window);
  return open;
}

void ChartWindows::PreviousObject() {
  if (OnPreviousObject) OnPreviousObject();
}

void ChartWindows::NextObject() {
  if (OnNextObject) OnNextObject();
}

}  // namespace pk
