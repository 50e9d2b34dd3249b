// The chart commands and the chart windows' tick on the main window's widgets.
#include "shell/ui/chart_commands_ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>

#include "core/translation.h"
#include "platform/ui/window_rules.h"
#include "shell/held_redraws.h"
#include "shell/ui/main_mdi.h"

namespace pk {

namespace {

std::optional<Selector> SelectorOf(std::string_view key) {
  if (key == "ID_Indicator1") return Selector::Indicator1;
  if (key == "ID_Indicator2") return Selector::Indicator2;
  if (key == "ID_ColorSignallingIndicator") return Selector::ColorSignallingIndicator;
  return std::nullopt;
}

ToolbarArea FromQt(Qt::ToolBarArea area) {
  switch (area) {
    case Qt::BottomToolBarArea:
      return ToolbarArea::Bottom;
    case Qt::LeftToolBarArea:
      return ToolbarArea::Left;
    case Qt::RightToolBarArea:
      return ToolbarArea::Right;
    default:
      return ToolbarArea::Top;
  }
}

Qt::ToolBarArea ToQt(ToolbarArea area) {
  switch (area) {
    case ToolbarArea::Bottom:
      return Qt::BottomToolBarArea;
    case ToolbarArea::Left:
      return Qt::LeftToolBarArea;
    case ToolbarArea::Right:
      return Qt::RightToolBarArea;
    case ToolbarArea::Top:
      break;
  }
  return Qt::TopToolBarArea;
}

QMdiSubWindow* SubWindowOf(QWidget* window) {
  for (QWidget* w = window; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

// The chart window's side of the tick.
class WindowSyncPort final : public ChartSyncPort {
 public:
  WindowSyncPort(QWidget* window, MainMDI& main, ChartCommandsUi& commands, const ChartDriverHooks& driver)
      : window_(window), main_(main), commands_(commands), driver_(driver) {}

  bool IsVisible() const override { return window_->isVisible(); }
  bool IsMinimised() const override {
    QMdiSubWindow* sub = SubWindowOf(window_);
    return sub && sub->isMinimized();
  }
  bool IsActiveChild() const override {
    // The current sub-window stays while a dialog is up; the active one is null then.
    QMdiSubWindow* sub = SubWindowOf(window_);
    return sub && main_.MdiArea()->currentSubWindow() == sub;
  }
  bool IsCurrentChartForm() const override {
    return driver_.CurrentChartForm && driver_.CurrentChartForm() == window_;
  }
  void MakeCurrentChartForm() override {
    if (driver_.SetCurrentChartForm) driver_.SetCurrentChartForm(window_);
  }
  void HideFloatingBox() override {
    if (auto* box = window_->findChild<QLabel*>("Lbl_title")) box->hide();
  }
  int GroupPosition() const override { return main_.Position(Selector::Group); }
  int ObjectPosition() const override { return main_.Position(Selector::Object); }
  void SetGroupPosition(int position) override { main_.SetPosition(Selector::Group, position); }
  void SetObjectPosition(int position) override { main_.SetPosition(Selector::Object, position); }
  void ApplyStates(const std::vector<CommandStateOp>& ops) override { commands_.ApplyStates(ops); }
  void ShowIndicators(const std::string& indicator1, const std::string& indicator2) override {
    commands_.ShowIndicators(indicator1, indicator2);
  }
  std::string CurrentChartCaption() const override {
    QWidget* current = driver_.CurrentChartForm ? driver_.CurrentChartForm() : window_;
    QMdiSubWindow* sub = SubWindowOf(current);
    // A chart window's caption is its sub-window's title.
    return sub       ? sub->windowTitle().toStdString()
           : current ? current->windowTitle().toStdString()
                     : std::string();
  }
  void RedrawGraph() override {
    if (driver_.RedrawWindow) driver_.RedrawWindow(window_);
  }
  void RebuildTag() override {
    if (driver_.RebuildTag) driver_.RebuildTag(window_);
  }
  void StoreTrendLines() override {
    if (driver_.StoreTrendLines) driver_.StoreTrendLines();
  }

 private:
  QWidget* window_;
  MainMDI& main_;
  ChartCommandsUi& commands_;
  const ChartDriverHooks& driver_;
};

}  // namespace

ChartCommandsUi::ChartCommandsUi(MainMDI& main, ShellState& state, SettingsStore& settings,
                                 MessagePresenter& presenter, QObject* parent)
    : QObject(parent), main_(main), state_(state), settings_(settings), presenter_(presenter) {}

ChartCommandContext ChartCommandsUi::Context() {
  return ChartCommandContext{state_.Chart, state_.Redraw.RecalcNeeded, state_.Redraw.ChartsLive,
                             Messenger{&presenter_, &state_.Language()}, *this};
}

// ---- ChartCommandPort ----

void ChartCommandsUi::SetChecked(std::string_view key, bool checked) {
  const QString k = QString::fromUtf8(key.data(), static_cast<int>(key.size()));
  if (main_.Commands().Contains(k)) main_.Commands().SetChecked(k, checked);
}

void ChartCommandsUi::SetEnabled(std::string_view key, bool enabled) {
  if (const auto selector = SelectorOf(key)) {
    main_.SetEnabled(*selector, enabled);
    return;
  }
  const QString k = QString::fromUtf8(key.data(), static_cast<int>(key.size()));
  if (main_.Commands().Contains(k)) main_.Commands().SetEnabled(k, enabled);
}

std::string ChartCommandsUi::SelectorText(std::string_view selector) const {
  const auto which = SelectorOf(selector);
  return which ? main_.SelectorBox(*which)->currentText().toStdString() : std::string();
}

void ChartCommandsUi::RedrawGraph() {
  if (driver_.RedrawGraph) driver_.RedrawGraph();
}

void ChartCommandsUi::HideStockLabels(std::int32_t set) {
  if (driver_.HideStockLabels) driver_.HideStockLabels(set);
}

void ChartCommandsUi::ApplyStates(const std::vector<CommandStateOp>& ops) {
  for (const CommandStateOp& op : ops) {
    if (op.enabled) SetEnabled(op.key, *op.enabled);
    if (op.checked) SetChecked(op.key, *op.checked);
  }
}

void ChartCommandsUi::ShowIndicators(const std::string& indicator1, const std::string& indicator2) {
  const auto show = [this](Selector selector, const std::string& name) {
    QComboBox* box = main_.SelectorBox(selector);
    std::vector<std::string> entries;
    for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i).toStdString());
    box->setCurrentIndex(FindIndicatorEntry(entries, name, state_.Language()));
  };
  show(Selector::Indicator1, indicator1);
  show(Selector::Indicator2, indicator2);
}

void ChartCommandsUi::SetButtonForDrawing(const QString& key, bool pressed) {
  CommandTable& table = main_.Commands();
  if (!table.Contains(key)) return;
  bool as_asked = table.IsChecked(key) == pressed;
  // The record decides as well: a window's buttons may still show the chart before it.
  const ChartSettings& chart = ActiveChart(state_.Chart);
  if (const ChartToggle* toggle = FindChartToggle(key.toStdString()); toggle && toggle->field)
    as_asked = as_asked && chart.*toggle->field == pressed;
  else if (const CommandRow* row = FindCommandRow(key.toStdString()); row && row->check == CheckRule::Period)
    as_asked = as_asked && (chart.Period == row->value) == pressed;
  if (as_asked) return;
  HeldRedraws<> held(&driver_.RedrawGraph);
  table.SetChecked(key, pressed);
  table.Run(key);
  // The window's one drawing follows.
  held.Release(HeldRedraws<>::Missed::Dropped);
}

// ---- attaching ----

void ChartCommandsUi::AttachToggles() {
  CommandTable& table = main_.Commands();
  for (const ChartToggle& t : ChartToggles()) {
    // A checkable action has flipped its own check when the command runs: that is the
    // clicked item's or button's new state.
    for (const char* key : {t.item, t.button}) {
      if (!key || !table.Contains(key)) continue;
      const QString k = key;
      table.Attach(k, [this, &t, k] {
        ChartCommandContext c = Context();
        RunChartToggle(c, t, main_.Commands().IsChecked(k));
      });
    }
  }
}

void ChartCommandsUi::Attach() {
  CommandTable& table = main_.Commands();
  AttachToggles();

  for (const CommandRow& row : CommandRows()) {
    const QString key = row.Key();
    if (row.check == CheckRule::CloseMark) {
      table.Attach(key, [this, key, width = row.value] {
        const bool was_checked = !main_.Commands().IsChecked(key);
        // Clicked while checked: the item keeps its check.
        if (was_checked) main_.Commands().SetChecked(key, true);
        ChartCommandContext c = Context();
        SetCloseMark(c, width, was_checked);
      });
    } else if (row.check == CheckRule::Period) {
      table.Attach(row, [this, period = row.value] {
        ChartCommandContext c = Context();
        SetChartPeriod(c, period);
      });
    }
  }
  for (const auto& [name, exponential] :
       {std::pair<const char*, bool>{"SetScaleLinear", false}, {"SetScaleExponential", true}}) {
    const QString key = CommandRowOf(name).item;
    table.Attach(key, [this, key, exponential] {
      // The scale commands touch no check mark: undo the action's own flip.
      main_.Commands().SetChecked(key, !main_.Commands().IsChecked(key));
      ChartCommandContext c = Context();
      SetPriceScale(c, exponential);
    });
  }

  table.Attach(CommandRowOf("NewChartWindow"), [this] { NewChartWindow(); });
  table.Attach("Command1", [this] { ShowGraphFormCommand(true); });
  table.Attach(CommandRowOf("ZoomInChart"), [this] {
    ChartCommandContext c = Context();
    ZoomInChart(c);
  });
  table.Attach(CommandRowOf("ZoomOutChart"), [this] {
    ChartCommandContext c = Context();
    ZoomOutChart(c);
  });
  table.Attach(CommandRowOf("IncreaseBarWidth"), [this] {
    ChartCommandContext c = Context();
    IncreaseBarWidth(c);
  });
  table.Attach(CommandRowOf("DecreaseBarWidth"), [this] {
    ChartCommandContext c = Context();
    DecreaseBarWidth(c);
  });

  main_.SetSelectorClickHandler(Selector::Indicator1, [this] {
    if (!state_.Redraw.ChartsLive) return;
    ChartCommandContext c = Context();
    SetChartIndicators(c);
  });
  main_.SetSelectorClickHandler(Selector::Indicator2, [this] {
    ChartCommandContext c = Context();
    SetChartIndicators(c);
  });
  main_.SetSelectorClickHandler(Selector::ColorSignallingIndicator, [this] {
    ChartCommandContext c = Context();
    SetColorSignallingIndicator(c);
  });

  // Qt has no toolbar customisation dialog: moving a toolbar is the change the layouts keep.
  for (int bar = 1; bar <= 3; ++bar) {
    QToolBar* toolbar = main_.Toolbar(bar);
    toolbar->setMovable(true);
    toolbar->setFloatable(true);
  }
  QToolBar* chart_bar = main_.Toolbar(2);
  connect(chart_bar, &QToolBar::topLevelChanged, this, [this] { chartToolbar_Change(); });
  connect(chart_bar, &QToolBar::orientationChanged, this, [this] { chartToolbar_Change(); });
  connect(chart_bar->toggleViewAction(), &QAction::triggered, this, [this] { chartToolbar_Change(); });
  // Pulled off, the toolbar is saved before the drag has placed it; it is dragged about
  // afloat with no signal. The end of each drag saves where it was left.
  chart_bar->installEventFilter(this);
  connect(main_.Toolbar(3), &QToolBar::orientationChanged, this, [this] { NoteDrawingToolbarSide(); });

  AttachRuntimeButtons();
}

void ChartCommandsUi::NoteDrawingToolbarSide() {
  const ToolbarArea area = FromQt(main_.toolBarArea(main_.Toolbar(3)));
  if (area == ToolbarArea::Left || area == ToolbarArea::Right) drawing_side_ = area;
}

void ChartCommandsUi::AttachRuntimeButtons() {
  CommandTable& table = main_.Commands();
  const CommandRow& floating = CommandRowOf("ToggleFloatingPrice");
  const CommandRow& screenshot = CommandRowOf("TakeScreenshot");
  if (runtime_attached_ || !table.Contains(floating.button) || !table.Contains(screenshot.button)) return;
  runtime_attached_ = true;
  table.Attach(floating, [this, key = QString(floating.button)] {
    ChartCommandContext c = Context();
    ToggleFloatingPrice(c, main_.Commands().IsChecked(key));
  });
  table.Attach(screenshot, [this] { TakeScreenshot(); });
}

void ChartCommandsUi::FillLoadSteps(StartupSequence& sequence) {
  sequence.Fill(260, Always([this] { RestoreToolbarLayout(1); }));
  sequence.Fill(270, Always([this] { RestoreToolbarLayout(2); }));
  sequence.Fill(280, Always([this] { RestoreToolbarLayout(3); }));
  sequence.Fill(350, Always([this] { InitCommandStates(); }));
  sequence.Add(780, "Attach the run-time chart buttons", Always([this] { AttachRuntimeButtons(); }));
}

// ---- command states ----

void ChartCommandsUi::InitCommandStates() {
  try {
    // The load restored the layouts once already; the same values are read again.
    for (int bar = 1; bar <= 3; ++bar) RestoreToolbarLayout(bar);
    ApplyStates(pk::InitCommandStates(state_.Language(), ActiveChart(state_.Chart)).ops);
  } catch (...) {
    // A failure ends the procedure silently; the load goes on.
  }
}

void ChartCommandsUi::UpdateObjectCommandStates() {
  ObjectCommandInputs in;
  in.object_count = main_.Count(Selector::Object);
  in.indicator1_button_pressed = main_.Commands().IsChecked(CommandRowOf("ID_Ind1").button);
  in.indicator2_button_pressed = main_.Commands().IsChecked(CommandRowOf("ID_Ind2").button);
  in.show_fish = ActiveChart(state_.Chart).ShowFish;
  const CommandStatePlan plan = pk::UpdateObjectCommandStates(in);
  ApplyStates(plan.ops);
  if (plan.clear_object_tooltip) main_.ObjectSelector()->setToolTip(QString());
}

// ---- toolbar layouts ----

ToolbarLayout ChartCommandsUi::CurrentLayout(int toolbar) const {
  QToolBar* bar = main_.Toolbar(toolbar);
  ToolbarLayout layout;
  layout.area = FromQt(main_.toolBarArea(bar));
  layout.visible = !bar->isHidden() || shown_with_main_[toolbar - 1];
  layout.floating = bar->isFloating();
  if (layout.floating) layout.floating_pos = std::make_pair(bar->pos().x(), bar->pos().y());
  const QList<QAction*> shown = bar->actions();
  for (QAction* action : shown) {
    for (int n = 1; n <= main_.ToolbarButtonCount(toolbar); ++n) {
      if (main_.ToolbarButton(toolbar, n) == action) {
        layout.buttons.push_back(n);
        break;
      }
    }
  }
  for (int n = 1; n <= main_.ToolbarButtonCount(toolbar); ++n)
    if (!main_.ButtonShown(toolbar, n)) layout.hidden.push_back(n);
  if (toolbar == 3) {
    layout.side =
        layout.area == ToolbarArea::Left || layout.area == ToolbarArea::Right ? layout.area : drawing_side_;
  }
  return layout;
}

Status ChartCommandsUi::SaveToolbarLayout(int toolbar) {
  return pk::SaveToolbarLayout(settings_, toolbar, CurrentLayout(toolbar));
}

void ChartCommandsUi::RestoreToolbarLayout(int toolbar) {
  const std::optional<ToolbarLayout> stored = LoadToolbarLayout(settings_, toolbar);
  if (!stored) return;
  QToolBar* bar = main_.Toolbar(toolbar);

  // Button order: stored buttons take the places of those buttons; others keep theirs.
  std::vector<int> current;
  for (int n : CurrentLayout(toolbar).buttons) current.push_back(n);
  const std::vector<int> wanted = ArrangeButtons(current, stored->buttons);
  if (wanted != current) {
    for (size_t i = 0; i < wanted.size(); ++i) {
      QAction* action = main_.ToolbarButton(toolbar, wanted[i]);
      const QList<QAction*> now = bar->actions();
      if (static_cast<qsizetype>(i) < now.size() && now[static_cast<qsizetype>(i)] != action) {
        bar->insertAction(now[static_cast<qsizetype>(i)], action);  // moves it
      }
    }
    for (int n = 1; n <= main_.ToolbarButtonCount(toolbar); ++n) {
      if (QWidget* w = bar->widgetForAction(main_.ToolbarButton(toolbar, n)))
        w->setObjectName(QString::fromStdString(ToolbarKey(toolbar, n)));
    }
  }

  // Buttons the toolbar dialog took off stay off at the next start.
  for (int n = 1; n <= main_.ToolbarButtonCount(toolbar); ++n)
    main_.SetButtonShown(toolbar, n,
                         std::find(stored->hidden.begin(), stored->hidden.end(), n) == stored->hidden.end());

  if (toolbar == 3 && stored->side) drawing_side_ = *stored->side;
  const Qt::ToolBarArea area = ToQt(stored->area);
  if (main_.toolBarArea(bar) != area) {
    main_.addToolBar(area, bar);
    bar->setOrientation(area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea ? Qt::Vertical
                                                                                    : Qt::Horizontal);
  }
  if (stored->floating && !bar->isFloating()) {
    // What the toolbar does itself when the user pulls it off: a frameless tool window of
    // the main window. Its docked width, or the window system's first guess at a size,
    // would hide buttons behind the overflow button: it is as wide as its buttons, as far
    // as the screen goes.
    bar->hide();
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    bar->setOrientation(Qt::Horizontal);  // as the drawing toolbar turns when pulled off
    if (stored->floating_pos) bar->move(stored->floating_pos->first, stored->floating_pos->second);
    FitFloatingToolbar(bar);
  }
  shown_with_main_[toolbar - 1] = bar->isFloating() && !main_.isVisible() && stored->visible;
  // Shown before the main window is, a floating toolbar is tied to no window on the desktop
  // (the main window has none yet) and comes up behind it: it shows once the main window does.
  bar->setVisible(stored->visible && !shown_with_main_[toolbar - 1]);
  if (shown_with_main_[toolbar - 1]) main_.installEventFilter(this);
}

void ChartCommandsUi::FitFloatingToolbar(QToolBar* bar) const {
  const QScreen* screen = QGuiApplication::screenAt(bar->pos());
  if (screen == nullptr) screen = main_.screen();
  bar->resize(bar->sizeHint().boundedTo(screen->availableGeometry().size()));
  KeepOnScreen(bar);
}

bool ChartCommandsUi::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_.Toolbar(2) && event->type() == QEvent::MouseButtonRelease &&
      main_.Toolbar(2)->isFloating() && LoadToolbarLayout(settings_, 2) != CurrentLayout(2)) {
    chartToolbar_Change();
  }
  if (watched == &main_ && event->type() == QEvent::Show) {
    main_.removeEventFilter(this);
    // After the main window's own showing has reached the window system.
    QMetaObject::invokeMethod(
        this,
        [this] {
          for (int toolbar = 1; toolbar <= 3; ++toolbar) {
            if (!shown_with_main_[toolbar - 1]) continue;
            shown_with_main_[toolbar - 1] = false;
            // The load may have added buttons to it since (the run-time chart buttons).
            FitFloatingToolbar(main_.Toolbar(toolbar));
            main_.Toolbar(toolbar)->show();
          }
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void ChartCommandsUi::chartToolbar_Change() {
  // A toolbar's place is not worth a box in the middle of a drag: Arkiv -> Avsluta saves it again.
  (void)SaveToolbarLayout(2);
}

// ---- new window and screenshot ----

void ChartCommandsUi::ShowGraphFormCommand(bool new_window) {
  if (driver_.ShowGraphForm) driver_.ShowGraphForm(new_window);
}

void ChartCommandsUi::NewChartWindow() {
  // With button 1 released ShowGraphForm would close the active chart instead.
  main_.Commands().SetChecked(CommandRowOf("ID_Graph").button, true);
  if (driver_.OpenNewWindowOnObject) driver_.OpenNewWindowOnObject();
}

QMdiSubWindow* ChartCommandsUi::ActiveChartSubWindow() const {
  // The main window's active child; it stays set while a dialog or the menu is up.
  return main_.MdiArea()->currentSubWindow();
}

QImage ChartCommandsUi::GetWindowScreenshot() {
  QMdiSubWindow* sub = ActiveChartSubWindow();
  if (!sub || !sub->isVisible()) return {};
  QScrollBar* scroll = sub->findChild<QScrollBar*>("ScrollBar");
  const bool scroll_shown = scroll && !scroll->isHidden();
  if (scroll_shown) scroll->hide();
  QImage image = sub->grab().toImage();
  if (scroll_shown) scroll->show();
  return image;
}

void ChartCommandsUi::TakeScreenshot() {
  const QImage image = GetWindowScreenshot();
  const Messenger messenger{&presenter_, &state_.Language()};
  if (image.isNull()) {
    ShowErrorMessage(messenger, "Chart could not be copied to clipboard");
    return;
  }
  QApplication::clipboard()->setImage(image);
  presenter_.Show({TranslateText("Chart is copied to clipboard", state_.Language()),
                   std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
}

// ---- the tick ----

SyncTickOutcome ChartCommandsUi::syncTimer_Timer(QWidget* window, const ChartWindowSync& vars) {
  if (!window) return SyncTickOutcome::Failed;
  WindowSyncPort port(window, main_, *this, driver_);
  MainWindowFlags& flags = state_.MainWindow;
  ChartSyncShared shared{state_.Chart,    state_.Redraw.ChartsLive,  state_.Redraw.SyncCombosOnRedraw,
                         flags.ComboBusy, flags.SuppressObjectClick, flags.NewChartObjectSelected};
  return RunSyncTick(vars, shared, port);
}

}  // namespace pk
