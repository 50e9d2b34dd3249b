// The main window: menus, toolbars, selector strip, status bar, activation.
#include "shell/ui/main_mdi.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chartwindow/ui/frm_own_graph.h"
#include "core/small_routines.h"
#include "core/ui/program_icon.h"
#include "core/ui/qt_dates.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"
#include "shell/menu_captions.h"
#include "shell/toolbar_names.h"
#include "shell/ui/image_list.h"
#include "shell/ui/keyboard_menu_bar.h"
#include "shell/window_arrangement.h"

namespace pk {

namespace {

constexpr int kIconSize = 22;
// A window manager's frame, left and right together, before the window is framed and it
// can be measured.
constexpr int kLeastWindowFrame = 16;

}  // namespace

LockPanelTexts LockPanelTextsOf(quint32 native_modifiers, bool x11_key_state) {
  if (!x11_key_state) return {};
  constexpr quint32 kLockMask = 1u << 1;  // X11 Lock: Caps Lock on
  constexpr quint32 kMod2Mask = 1u << 4;  // X11 Mod2: Num Lock on
  return {native_modifiers & kLockMask ? QString("CAPS") : QString(),
          native_modifiers & kMod2Mask ? QString("NUM") : QString()};
}

MainMDI::MainMDI(ShellState& state, QWidget* parent) : QMainWindow(parent), state_(state), commands_(this) {
  setObjectName("MainMDI");
  setWindowIcon(ProgramIcon());
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName("MdiArea");
  // A chart window larger than the area (after the main window shrinks) stays reachable.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A window that closes while active hands the front to the window active before it, as
  // on a desktop, not to the one opened first.
  mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  setCentralWidget(mdi_);
  setMenuBar(new KeyboardMenuBar(this));
  BuildMenus();
  // Chart windows stepped through as in desktop programs with several document windows.
  commands_.Attach(CommandRowOf("NextChartWindow"), [this] { StepChartWindow(1); });
  commands_.Attach(CommandRowOf("PreviousChartWindow"), [this] { StepChartWindow(-1); });
  commands_.Attach(CommandRowOf("ToggleMenuBarKeys"), [this] { ToggleMenuBarKeys(); });
  BuildToolbars();
  BuildSelectorStrip();

  update_check_timer_.setObjectName("Timer1");
  update_check_timer_.setInterval(1000);
  connect(&update_check_timer_, &QTimer::timeout, this, &MainMDI::updateCheckTimer_Timer);
  qApp->installEventFilter(this);  // the key states of status panels 2 to 4
  date_timer_.setInterval(60 * 1000);
  connect(&date_timer_, &QTimer::timeout, this, [this] {
    if (panels_[5]) panels_[5]->setText(ToQDate(MachineToday()).toString("yyyy-MM-dd"));
  });
}

int MainMDI::Twips(double twips) const {
  return TwipsToPixels(twips, logicalDpiX());
}

// ---- menus ----

void MainMDI::BuildMenus() {
  for (const CommandRow& row : CommandRows()) {
    QMenu* parent = row.menu ? menus_.value(row.menu) : nullptr;
    Q_ASSERT(!row.menu || parent);  // a menu's row comes before its items
    switch (row.kind) {
      case RowKind::Menu: {
        auto* m = new QMenu(QString::fromUtf8(row.caption), this);
        m->setObjectName(row.item);
        if (parent)
          parent->addMenu(m);
        else
          menuBar()->addMenu(m);
        commands_.AddContainer(row.item, m->menuAction());
        menus_.insert(row.item, m);
        break;
      }
      case RowKind::Separator:
        if (parent) parent->addSeparator();
        break;
      case RowKind::Placeholder:
        break;
      case RowKind::Command: {
        if (!row.item) break;  // a button of its own, made with its toolbar
        QAction* a = commands_.Add({row.item}, QString::fromUtf8(row.caption), row.checkable);
        GiveShortcut(row, a);
        if (row.image && !row.picture_on_button_only) a->setIcon(ImageList::Icon(row.image));
        if (row.hidden) a->setVisible(false);
        if (parent) parent->addAction(a);
        break;
      }
    }
  }
  connect(menus_.value("ID_Window"), &QMenu::aboutToShow, this, &MainMDI::FillWindowList);
}

void MainMDI::GiveShortcut(const CommandRow& row, QAction* action) {
  if (!row.shortcut) return;
  QList<QKeySequence> keys;
  for (const std::string& key : ShortcutsOf(row)) keys << QKeySequence(QString::fromStdString(key));
  action->setShortcuts(keys);
  // Held by the window itself, the key works wherever the window has the keyboard (a chart
  // window's scroll bar, a selector), also while the toolbar or menu that shows the command
  // is hidden.
  addAction(action);
}

QString ButtonToolTipText(const CommandRow& row, const LanguageState& language) {
  const auto shown = [](const std::string& key) {
    return QKeySequence(QString::fromStdString(key)).toString(QKeySequence::NativeText).toStdString();
  };
  return QString::fromStdString(ButtonToolTip(row, language, shown));
}

void MainMDI::ToggleMenuBarKeys() {
  // The menu bar enters and leaves its keyboard mode on Alt pressed and released alone,
  // which it watches for on this window; it offers no other way in.
  QKeyEvent alt_down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(this, &alt_down);
  QKeyEvent alt_up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(this, &alt_up);
}

// The Window menu lists the open chart windows below its commands.
void MainMDI::FillWindowList() {
  QMenu* window = menus_.value("ID_Window");
  for (QAction* a : window_list_) {
    window->removeAction(a);
    a->deleteLater();
  }
  window_list_.clear();
  const QList<QMdiSubWindow*> children = mdi_->subWindowList();
  if (children.isEmpty()) return;
  window_list_ << window->addSeparator();
  int n = 0;
  for (QMdiSubWindow* child : children) {
    // Numbered: the digit is its access key.
    QAction* a =
        window->addAction(QString::fromStdString(NumberedCaption(++n, child->windowTitle().toStdString())));
    a->setCheckable(true);
    a->setChecked(child == mdi_->activeSubWindow());
    // A window chosen here comes to the front whole, as a window is chosen on a desktop.
    connect(a, &QAction::triggered, this, [this, child] {
      if (child->isMinimized()) child->showNormal();
      mdi_->setActiveSubWindow(child);
    });
    window_list_ << a;
  }
}

void MainMDI::StepChartWindow(int step) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!window->isHidden()) windows << window;
  if (windows.isEmpty()) return;
  const auto count = static_cast<int>(windows.size());
  const int at = static_cast<int>(windows.indexOf(mdi_->currentSubWindow()));
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
  mdi_->setActiveSubWindow(windows[next]);
}

QMenu* MainMDI::Menu(const QString& id) const {
  return menus_.value(id);
}

// ---- toolbars ----

QToolBar* MainMDI::NewToolbar(const QString& name, Qt::ToolBarArea area) {
  auto* bar = new QToolBar(name, this);
  bar->setObjectName(name);
  bar->setIconSize(QSize(kIconSize, kIconSize));
  bar->setMovable(false);
  bar->setFloatable(false);
  addToolBar(area, bar);
  return bar;
}

void MainMDI::AddButton(const CommandRow& row) {
  const auto [toolbar, number] = *row.ButtonPosition();
  QToolBar* bar = toolbars_[toolbar - 1];
  QList<QAction*>& buttons = buttons_[toolbar - 1];
  Q_ASSERT(buttons.size() == number - 1);
  if (row.kind == RowKind::Separator) {
    buttons << bar->addSeparator();
    return;
  }
  if (row.kind == RowKind::Placeholder) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(kIconSize / 2);
    buttons << bar->addWidget(gap);
    return;
  }
  const QString key = row.button;
  QAction* action = nullptr;
  if (row.item && !row.own_button) {
    commands_.AddAlias(row.item, key);
    action = commands_.Action(key);
    // The menu item keeps its own picture rule (FishNet has none in the menu).
    if (action->icon().isNull()) action->setIconVisibleInMenu(false);
  } else {
    action = commands_.Add({key}, QString::fromUtf8(row.tooltip), row.style != ButtonStyle::Plain);
    GiveShortcut(row, action);
  }
  action->setToolTip(ButtonToolTipText(row, state_.Language()));
  action->setIcon(ImageList::Icon(row.image));
  bar->addAction(action);
  if (QWidget* w = bar->widgetForAction(action)) w->setObjectName(key);
  buttons << action;
}

// A run of group buttons keeps one pressed.
void MainMDI::GroupButtons(int toolbar) {
  QActionGroup* group = nullptr;
  for (const CommandRow* row : ToolbarRows(toolbar)) {
    QAction* button = ToolbarButton(toolbar, row->ButtonPosition()->second);
    if (!button || row->style != ButtonStyle::Group || row->kind != RowKind::Command) {
      group = nullptr;
      continue;
    }
    if (!group) {
      group = new QActionGroup(this);
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
    group->addAction(button);
  }
}

void MainMDI::BuildToolbars() {
  toolbars_[0] = NewToolbar("Toolbar1", Qt::TopToolBarArea);
  addToolBarBreak(Qt::TopToolBarArea);
  toolbars_[1] = NewToolbar("Toolbar2", Qt::TopToolBarArea);
  toolbars_[2] = NewToolbar("Toolbar3", Qt::RightToolBarArea);
  // The object names stay, as the stored layouts go by them; the title, which a toolbar
  // pulled off shows, is the name the user knows it by (translated with the main window).
  for (int toolbar = 1; toolbar <= 3; ++toolbar)
    toolbars_[toolbar - 1]->setWindowTitle(QString::fromUtf8(ToolbarName(toolbar)));
  toolbars_[2]->setOrientation(Qt::Vertical);

  for (int toolbar = 1; toolbar <= 3; ++toolbar) {
    for (const CommandRow* row : ToolbarRows(toolbar))
      if (!row->runtime) AddButton(*row);
    GroupButtons(toolbar);
  }

  // The maker label, olive, in a borderless frame at 9675 twips on the main toolbar.
  auto* frame = new QFrame(toolbars_[0]);
  frame->setObjectName("Frame1");
  frame->setFrameShape(QFrame::NoFrame);
  auto* label = new QLabel("VARNHOLDENE", frame);
  label->setObjectName("Label1");
  QFont font("Arial");
  font.setPointSizeF(9.75);
  label->setFont(font);
  label->setStyleSheet("color: rgb(128, 128, 0); background: transparent;");
  label->adjustSize();
  frame->resize(label->size());
  frame->move(Twips(9675), (toolbars_[0]->sizeHint().height() - label->height()) / 2);
  frame->raise();
  maker_frame_ = frame;

  // The picture button that lies below the main toolbar's row of buttons: out of sight.
  auto* chart_button = new QToolButton(toolbars_[0]);
  chart_button->setObjectName("Command1");
  chart_button->setDefaultAction(commands_.Action("Command1"));
  chart_button->hide();
}

QToolBar* MainMDI::Toolbar(int toolbar) const {
  return toolbar >= 1 && toolbar <= 3 ? toolbars_[toolbar - 1] : nullptr;
}

QAction* MainMDI::ToolbarButton(int toolbar, int number) const {
  if (toolbar < 1 || toolbar > 3) return nullptr;
  const QList<QAction*>& buttons = buttons_[toolbar - 1];
  return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

int MainMDI::ToolbarButtonCount(int toolbar) const {
  return toolbar >= 1 && toolbar <= 3 ? static_cast<int>(buttons_[toolbar - 1].size()) : 0;
}

bool MainMDI::ButtonShown(int toolbar, int number) const {
  QAction* button = ToolbarButton(toolbar, number);
  return button != nullptr && toolbars_[toolbar - 1]->actions().contains(button);
}

void MainMDI::SetButtonShown(int toolbar, int number, bool shown) {
  QAction* button = ToolbarButton(toolbar, number);
  if (button == nullptr || ButtonShown(toolbar, number) == shown) return;
  QToolBar* bar = toolbars_[toolbar - 1];
  if (!shown) {
    bar->removeAction(button);
    return;
  }
  const QList<QAction*>& all = buttons_[toolbar - 1];
  QAction* before = nullptr;
  for (QAction* standing : bar->actions()) {
    if (all.indexOf(standing) + 1 > number) {
      before = standing;
      break;
    }
  }
  bar->insertAction(before, button);
  if (QWidget* w = bar->widgetForAction(button))
    w->setObjectName(QString("Toolbar%1.%2").arg(toolbar).arg(number));
}

void MainMDI::AddRuntimeChartButtons() {
  if (runtime_buttons_added_) return;
  runtime_buttons_added_ = true;
  for (const CommandRow* row : ToolbarRows(2)) {
    if (!row->runtime) continue;
    AddButton(*row);
  }
}

// ---- selector strip ----

void MainMDI::BuildSelectorStrip() {
  addToolBarBreak(Qt::TopToolBarArea);
  QToolBar* strip = NewToolbar("SelectorStrip", Qt::TopToolBarArea);
  auto* holder = new QWidget(strip);
  holder->setObjectName("SelectorHolder");

  const auto combo = [&](QComboBox* box, const char* name, double left) {
    box->setParent(holder);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(Twips(left), 0, Twips(2295), box->sizeHint().height());
    return box;
  };
  group_ = static_cast<SelectorComboBox*>(combo(new SelectorComboBox, "ID_Group", 0));
  object_ = static_cast<SortedComboBox*>(combo(new SortedComboBox, "ID_Object", 2310));
  indicator1_ = static_cast<SelectorComboBox*>(combo(new SelectorComboBox, "ID_Indicator1", 5640));
  indicator2_ = static_cast<SelectorComboBox*>(combo(new SelectorComboBox, "ID_Indicator2", 8040));
  // Filled at start-up and translated later: each change of their longest names fits them
  // again, so that a long group or object name (a MetaStock folder's) shows whole.
  for (SelectorComboBox* box : {group_, static_cast<SelectorComboBox*>(object_), indicator1_, indicator2_})
    box->LongestEntryChanged = [this] { FitSelectors(); };
  color_signalling_ = combo(new QComboBox, "ID_ColorSignallingIndicator", 8040);
  color_signalling_->hide();
  color_signalling_->setEnabled(false);

  const int height = std::max(group_->height(), Twips(330));
  const auto arrow = [&](const char* key, double left) {
    auto* button = new QToolButton(holder);
    button->setObjectName(key);
    button->setDefaultAction(commands_.Action(key));
    button->setGeometry(Twips(left), 0, Twips(495), height);
    return button;
  };
  previous_ = arrow("ID_PrevObject", 4630);
  next_ = arrow("ID_NextObject", 5120);

  selector_holder_ = holder;
  holder->setFixedSize(Twips(8040 + 2295), height);
  strip->addWidget(holder);
  // The strip's margins around the holder; measured once, as the strip keeps its least size
  // while the holder is out of sight.
  strip_margins_ = strip->minimumSizeHint().width() - holder->width();
}

void MainMDI::FitSelectors() {
  // The designed widths and gaps, in twips, are the least.
  const int design = Twips(2295);
  const int after_group = Twips(2310 - 2295);
  const int before_previous = Twips(4630 - 4605);
  const int before_next = Twips(5120 - 4630);
  const int before_first = Twips(5640 - 5120);
  const int before_second = Twips(8040 - 5640 - 2295);
  const int gaps = after_group + before_previous + before_next + before_first + before_second;
  const std::vector<int> widths =
      SelectorWidths({group_->WidthForLongestEntry(), object_->WidthForLongestEntry(),
                      indicator1_->WidthForLongestEntry(), indicator2_->WidthForLongestEntry()},
                     design, SelectorRoom() - gaps);
  const auto place = [](SelectorComboBox* box, int left, int width) {
    box->setGeometry(left, box->y(), width, box->height());
    return left + width;
  };
  const int group_end = place(group_, 0, widths[0]);
  const int object_end = place(object_, group_end + after_group, widths[1]);
  previous_->move(object_end + before_previous, previous_->y());
  next_->move(previous_->x() + before_next, next_->y());
  const int first_end = place(indicator1_, next_->x() + before_first, widths[2]);
  const int second_left = first_end + before_second;
  const int second_end = place(indicator2_, second_left, widths[3]);
  color_signalling_->move(second_left, color_signalling_->y());
  selector_holder_->setFixedWidth(second_end);
}

int MainMDI::SelectorRoom() const {
  const int screen = ScreenWidth(*this);
  if (screen == std::numeric_limits<int>::max()) return screen;
  // The window's least width is the strip's row and, beside it, the toolbars docked on
  // the sides (the drawing toolbar). Measured here, not through the window, whose least
  // size is kept until its layout runs again.
  int beside = strip_margins_;
  for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    const Qt::ToolBarArea area = toolBarArea(bar);
    if (!bar->isHidden() && (area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea))
      beside += bar->minimumSizeHint().width();
  }
  const int frame = std::max(frameGeometry().width() - width(), kLeastWindowFrame);
  return screen - frame - beside;
}

QComboBox* MainMDI::SelectorBox(Selector selector) const {
  switch (selector) {
    case Selector::Group:
      return group_;
    case Selector::Object:
      return object_;
    case Selector::Indicator1:
      return indicator1_;
    case Selector::Indicator2:
      return indicator2_;
    case Selector::ColorSignallingIndicator:
      return color_signalling_;
  }
  return nullptr;
}

void MainMDI::SetSelectorClickHandler(Selector selector, std::function<void()> handler) {
  click_handlers_[static_cast<size_t>(selector)] = std::move(handler);
}

int MainMDI::Count(Selector selector) const {
  return SelectorBox(selector)->count();
}

int MainMDI::Position(Selector selector) const {
  return SelectorBox(selector)->currentIndex();
}

void MainMDI::SetPosition(Selector selector, int position) {
  QComboBox* box = SelectorBox(selector);
  if (position < 0 || position >= box->count()) return;
  {
    const QSignalBlocker block(box);
    box->setCurrentIndex(position);
  }
  Click(selector);
}

void MainMDI::SetEnabled(Selector selector, bool enabled) {
  SelectorBox(selector)->setEnabled(enabled);
}

void MainMDI::Click(Selector selector) {
  if (const auto& handler = click_handlers_[static_cast<size_t>(selector)]) handler();
}

// ---- status bar ----

void MainMDI::InitStatusBar() {
  QStatusBar* bar = statusBar();
  for (QLabel*& panel : panels_) {
    delete panel;
    panel = nullptr;
  }
  struct Panel {
    double width;
    Qt::Alignment align;
  };
  const Panel layout[6] = {{2000, Qt::AlignLeft},  {500, Qt::AlignCenter}, {500, Qt::AlignCenter},
                           {500, Qt::AlignCenter}, {3500, Qt::AlignLeft},  {1000, Qt::AlignCenter}};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString("Panel%1").arg(i + 1));
    label->setAlignment(layout[i].align | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (i == 0) {
      label->setMinimumWidth(Twips(layout[i].width));
      bar->addWidget(label, 1);  // springs to fill the free width
    } else if (i == 4) {
      // The price read-out grows with its text (SetStatusPanelText), never cutting it.
      label->setMinimumWidth(Twips(layout[i].width));
      bar->addWidget(label);
    } else {
      // The date must fit whatever the font: never narrower than its text.
      const int text =
          i == 5 ? label->fontMetrics().horizontalAdvance("0000-00-00") + 4 * label->frameWidth() + 4 : 0;
      label->setFixedWidth(std::max(Twips(layout[i].width), text));
      bar->addWidget(label);
    }
    panels_[i] = label;
  }
  panels_[0]->setText(TranslateQString("Portfölj: Ingen", state_.Language()));
  panels_[1]->setText(locks_.caps);
  panels_[2]->setText(locks_.num);
  panels_[3]->setText(insert_on_ ? QString("INS") : QString());
  panels_[5]->setText(ToQDate(MachineToday()).toString("yyyy-MM-dd"));
  date_timer_.start();
}

QLabel* MainMDI::StatusPanel(int panel) const {
  return panel >= 1 && panel <= 6 ? panels_[panel - 1] : nullptr;
}

void MainMDI::TrackKeyStates(const QKeyEvent& event) {
  // X11 reports the state before the event: a lock key's own press shows on its release.
  static const bool x11 = QGuiApplication::platformName() == "xcb";
  locks_ = LockPanelTextsOf(event.nativeModifiers(), x11);
  if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Insert && !event.isAutoRepeat())
    insert_on_ = !insert_on_;
  if (panels_[1]) panels_[1]->setText(locks_.caps);
  if (panels_[2]) panels_[2]->setText(locks_.num);
  if (panels_[3]) panels_[3]->setText(insert_on_ ? QString("INS") : QString());
}

bool MainMDI::eventFilter(QObject* watched, QEvent* event) {
  // Every key event of the program, whichever window has the focus, taken once: where it
  // is first delivered (the focus widget), not again as it travels up to the parents.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
    const auto* widget = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    if (focus ? widget == focus : widget->isWindow()) TrackKeyStates(*static_cast<QKeyEvent*>(event));
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- keyboard focus ----

QList<QWidget*> MainMDI::TabStops() const {
  // Only a chart window takes part: another window in front (the search, the optimiser)
  // keeps Tab among its own controls, as a dialog does, and would never hand it back.
  QMdiSubWindow* chart = mdi_->currentSubWindow();
  if (chart != nullptr && qobject_cast<Frm_OwnGraph*>(chart->widget()) == nullptr) chart = nullptr;
  QList<QWidget*> own;
  QList<QWidget*> in_chart;
  for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
    // A field that hands its focus to its box is reached through the box; the frame of a
    // chart window is no control.
    if (w->window() != this || w->focusProxy() != nullptr || !w->isVisible() || !w->isEnabled() ||
        !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QMdiSubWindow*>(w) != nullptr || w == mdi_)
      continue;
    if (!mdi_->isAncestorOf(w))
      own << w;
    else if (chart != nullptr && chart->isAncestorOf(w))
      in_chart << w;
  }
  return own + in_chart;
}

bool MainMDI::StepFocus(bool next) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus->window() != this) return false;
  const QList<QWidget*> stops = TabStops();
  if (stops.isEmpty()) return false;
  const auto count = static_cast<int>(stops.size());
  int to = -1;
  if (const auto at = static_cast<int>(stops.indexOf(focus)); at >= 0) {
    to = ((at + (next ? 1 : -1)) % count + count) % count;
  } else if (QMdiSubWindow* chart = mdi_->currentSubWindow();
             chart != nullptr && (chart == focus || chart->isAncestorOf(focus))) {
    // The chart window's frame, or a control of it that Tab passes over (its chart,
    // clicked): Tab goes on to the window's stops, Shift+Tab back to the main window's.
    int first_in_chart = count;
    for (int i = 0; i < count; ++i)
      if (chart->isAncestorOf(stops[i])) {
        first_in_chart = i;
        break;
      }
    to = next ? first_in_chart % count : (first_in_chart - 1 + count) % count;
  } else {
    return false;
  }
  stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool MainMDI::focusNextPrevChild(bool next) {
  return StepFocus(next) || QMainWindow::focusNextPrevChild(next);
}

// ---- activation ----

void MainMDI::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

bool MainMDI::event(QEvent* event) {
  // Another screen may be narrower or wider.
  if (event->type() == QEvent::Show && !screen_followed_ && windowHandle() != nullptr) {
    screen_followed_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitSelectors(); });
  }
  return QMainWindow::event(event);
}

QMenu* MainMDI::createPopupMenu() {
  return nullptr;
}

MainMDI::~MainMDI() {
  emit Leaving();
}

void MainMDI::closeEvent(QCloseEvent* event) {
  // The exit stores the windows' objects: the selectors name them again first.
  if (commands_.BeforeCommand) commands_.BeforeCommand();
  if (slots_.Closing && !slots_.Closing()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void MainMDI::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  const double dpi = logicalDpiX();
  if (maker_frame_) {
    const double left =
        MakerFrameLeft(PixelsToTwips(width(), dpi), PixelsToTwips(maker_frame_->width(), dpi));
    maker_frame_->move(Twips(left), maker_frame_->y());
  }
  const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
  const WindowSizeTwips now{PixelsToTwips(width(), dpi), PixelsToTwips(height(), logicalDpiY())};
  // Whole pixels up, so that the limit is reached and the rule settles at once.
  const auto pixels = [](double twips, double d) {
    return static_cast<int>(std::ceil(twips * d / kTwipsPerInch));
  };
  if (const auto fixed = MainWindowSizeFix(now, normal))
    resize(pixels(fixed->width, dpi), pixels(fixed->height, logicalDpiY()));
  // Grown to a larger least size (a longer name in the selectors, also before it first
  // shows), the window stays on its screen: its right edge and buttons are not pushed off.
  // Widened past its least size, by the user at its frame, it stays where the user has it,
  // partly off the screen too.
  const bool first = !event->oldSize().isValid();
  const bool to_least =
      event->size().width() > event->oldSize().width() && event->size().width() <= minimumWidth();
  if (normal && (first || to_least)) KeepOnScreen(this);
}

void MainMDI::updateCheckTimer_Timer() {
  update_check_timer_.stop();
  if (first_tick_done_) return;
  first_tick_done_ = true;
  if (slots_.UpdateCheck) slots_.UpdateCheck();
}

void MainMDI::Activate() {
  update_check_timer_.start();
  MainWindowFlags& flags = state_.MainWindow;
  if (!flags.okNewActivate) return;
  if (slots_.OpenLastPortfolio) slots_.OpenLastPortfolio();
  if (slots_.ReadCsv) slots_.ReadCsv();
  flags.okNewActivate = false;
  const QString show_chart = CommandRowOf("ID_Graph").button;
  if (Count(Selector::Object) > 0 && Position(Selector::Object) < 0) {
    SetPosition(Selector::Object, 0);
    commands_.SetChecked(show_chart, true);
    commands_.Run(show_chart);
  }
  commands_.SetChecked(CommandRowOf("ID_NewGraph").button, false);
  // The splash may have pressed button 1 for a chart that no step opened: the button says
  // whether a chart window is open, so that its first click opens one.
  if (slots_.AnyChartWindowOpen) commands_.SetChecked(show_chart, slots_.AnyChartWindowOpen());
}

}  // namespace pk
