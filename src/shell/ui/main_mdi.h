// MainMDI: the main window around the area of the chart windows, with its menus, the
// three toolbars, the selector strip and the status bar. The commands behind the menu
// items and buttons are attached through the command table; this window only holds them.
#pragma once
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>

#include "shell/command_rows.h"
#include "shell/selector_restore.h"
#include "shell/shell_state.h"
#include "shell/ui/command_table.h"
#include "shell/ui/selector_combo_box.h"

namespace pk {

// Work of other parts of the shell that the main window runs at fixed moments. Each may
// stay empty.
struct MainWindowSlots {
  std::function<void()> OpenLastPortfolio;   // first activation
  std::function<void()> ReadCsv;             // first activation: reopen the chart windows
  std::function<void()> UpdateCheck;         // the first tick of the update-check timer
  std::function<bool()> AnyChartWindowOpen;  // after the first activation: button 1 follows it
  // Every close request of the main window (File/Exit, the close box, the window manager):
  // runs the closing and says whether the window may close.
  std::function<bool()> Closing;
};

// The texts of status panels 2 (Caps Lock) and 3 (Num Lock) from a key event's native
// modifiers. Only X11 reports the lock states there (Lock and Mod2); on other platforms
// nothing tells them, and both panels stay empty.
struct LockPanelTexts {
  QString caps;
  QString num;
};
LockPanelTexts LockPanelTextsOf(quint32 native_modifiers, bool x11_key_state);

// A toolbar button's tooltip in the language in force, its key in the text the menus show
// for keys: Qt's own, which follows Qt's catalogue of the language.
QString ButtonToolTipText(const CommandRow& row, const LanguageState& language);

class MainMDI : public QMainWindow, public SelectorPort {
  Q_OBJECT

 public:
  explicit MainMDI(ShellState& state, QWidget* parent = nullptr);
  // Says Leaving before its controls go.
  ~MainMDI() override;

  CommandTable& Commands() { return commands_; }
  QMdiArea* MdiArea() const { return mdi_; }
  MainWindowSlots& Slots() { return slots_; }

  // Toolbars 1 (main), 2 (chart) and 3 (drawing tools).
  QToolBar* Toolbar(int toolbar) const;
  // Button `number` (1-based, separators and placeholders counted) of a toolbar.
  QAction* ToolbarButton(int toolbar, int number) const;
  int ToolbarButtonCount(int toolbar) const;
  // Whether a button stands on its toolbar. One taken off keeps its number and its action,
  // so a menu item sharing the action stays; put back, it returns to its place (before
  // the first button standing there with a higher number).
  bool ButtonShown(int toolbar, int number) const;
  void SetButtonShown(int toolbar, int number, bool shown);
  QMenu* Menu(const QString& id) const;
  // The menu bar's keyboard mode on and off, as Alt pressed and released alone turns it
  // (F10): the first menu's title marked, the arrows move, Enter and Down open, Escape leaves.
  void ToggleMenuBarKeys();

  // The selector strip.
  QComboBox* SelectorBox(Selector selector) const;
  SortedComboBox* ObjectSelector() const { return object_; }
  // The handling of a click on a selector (a user's choice or a position set by the
  // program through SetPosition).
  void SetSelectorClickHandler(Selector selector, std::function<void()> handler);

  // SelectorPort.
  int Count(Selector selector) const override;
  int Position(Selector selector) const override;
  void SetPosition(Selector selector, int position) override;
  void SetEnabled(Selector selector, bool enabled) override;
  void Click(Selector selector) override;

  // The six status panels, made anew; panel 1 "Portfölj: Ingen" in the language in force,
  // panel 6 today's date.
  void InitStatusBar();
  QLabel* StatusPanel(int panel) const;  // 1..6, nullptr before InitStatusBar
  // Panels 2 to 4 follow every key event of the program: Caps Lock and Num Lock as the
  // platform reports them, Insert toggled by the Insert key ("INS" while on).
  void TrackKeyStates(const QKeyEvent& event);

  // Chart-toolbar buttons 23 (separator), 24 ("Floating box", check) and 25 ("Take
  // screenshot of active chart"), added once at the end of the load.
  void AddRuntimeChartButtons();

  // The maker label's frame on the main toolbar.
  QWidget* MakerFrame() const { return maker_frame_; }

  // Window units: twips at 15 per pixel at 96 dpi, scaled by the window's logical DPI.
  int Twips(double twips) const;

  // MDIForm_Activate: runs at every activation of the window (also callable directly).
  void Activate();
  QTimer& UpdateCheckTimer() { return update_check_timer_; }
  // The timer's tick: the first one of the run runs UpdateCheck, every later one nothing.
  void updateCheckTimer_Timer();

 signals:
  // The window is being destroyed: what watches its controls lets go of them now.
  void Leaving();

 protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  // Qt's menu of the toolbars by their object names: none. The toolbar dialog shows and
  // hides them.
  QMenu* createPopupMenu() override;
  // MDIForm_QueryUnload and MDIForm_Unload: the closing of Slots().Closing.
  void closeEvent(QCloseEvent* event) override;
  // MDIForm_Resize: the maker label keeps to the toolbar's right end; a normal window
  // keeps its minimum size.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab and Shift+Tab among the main window's own controls, and those a chart window's
  // frame hands on.
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildMenus();
  void BuildToolbars();
  void BuildSelectorStrip();
  QToolBar* NewToolbar(const QString& name, Qt::ToolBarArea area);
  void AddButton(const CommandRow& row);
  // The row's shortcut on `action`, held by the main window.
  void GiveShortcut(const CommandRow& row, QAction* action);
  void GroupButtons(int toolbar);
  void FillWindowList();
  // The controls Tab stops at, in order: the main window's own (the selectors and their
  // arrow buttons), then those of the chart window in front; only controls that show
  // where the keyboard is. Tab goes round them all, so that the keyboard can leave a chart
  // window (whose frame hands every step here) and reach the selectors again.
  QList<QWidget*> TabStops() const;
  // Moves the focus to the next (or previous) stop from the control that has it; false
  // when that control is none of the main window's.
  bool StepFocus(bool next);
  // Ctrl+Tab and Ctrl+F6 (`step` 1), Ctrl+Shift+Tab and Ctrl+Shift+F6 (-1): the next or
  // previous chart window in the order they were opened, round.
  void StepChartWindow(int step);
  // Lays the selectors out left to right, each as wide as its longest entry needs in the
  // language in force (never narrower than its design width), as far as the screen's
  // width allows: the strip never makes the main window wider than its screen.
  void FitSelectors();
  // The widest the selectors' holder may be on the window's screen.
  int SelectorRoom() const;

  ShellState& state_;
  CommandTable commands_;
  MainWindowSlots slots_;
  QMdiArea* mdi_ = nullptr;
  std::array<QToolBar*, 3> toolbars_{};
  std::array<QList<QAction*>, 3> buttons_;
  QHash<QString, QMenu*> menus_;
  QList<QAction*> window_list_;
  SelectorComboBox* group_ = nullptr;
  SortedComboBox* object_ = nullptr;
  SelectorComboBox* indicator1_ = nullptr;
  SelectorComboBox* indicator2_ = nullptr;
  QWidget* selector_holder_ = nullptr;
  int strip_margins_ = 0;
  QToolButton* previous_ = nullptr;  // ID_PrevObject beside the object selector
  QToolButton* next_ = nullptr;      // ID_NextObject
  QWidget* maker_frame_ = nullptr;
  QComboBox* color_signalling_ = nullptr;
  std::array<std::function<void()>, 5> click_handlers_;
  std::array<QLabel*, 6> panels_{};
  QTimer update_check_timer_;
  QTimer date_timer_;
  bool first_tick_done_ = false;
  bool runtime_buttons_added_ = false;
  bool screen_followed_ = false;
  bool insert_on_ = false;
  LockPanelTexts locks_;
};

}  // namespace pk
