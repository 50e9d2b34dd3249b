// The main window: menus, toolbars, selector strip, status bar, activation.
#include "shell/ui/main_mdi.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>

#include "core/small_routines.h"
#include "core/ui/program_icon.h"
#include "core/ui/translate_form.h"
#include "shell/ui/image_list.h"

namespace pk {

namespace {

enum Style { kPlain, kCheck, kGroup, kSeparator, kPlaceholder };

struct ItemSpec {
  const char* id;
  const char* caption;
  const char* shortcut;  // nullptr: none
  int image;             // 0: no picture in the menu
  bool check;
};

struct ButtonSpec {
  int number;
  const char* shared_key;  // the menu item whose entry the button shares, or nullptr
  const char* tooltip;
  Style style;
  int image;
};

// The main toolbar.
constexpr ButtonSpec kToolbar1[] = {
    {1, nullptr, "Ny portfölj", kPlain, 2},
    {2, nullptr, "Öppna portfölj", kPlain, 1},
    {3, "ID_SavePortfolio", "Spara portfölj", kPlain, 3},
    {4, nullptr, "Förhandsgranska", kPlain, 66},
    {5, nullptr, "Utskrift", kPlain, 65},
    {6, nullptr, nullptr, kSeparator, 0},
    {7, "ID_HelpContents", "Innehåll", kPlain, 27},
    {8, nullptr, nullptr, kPlaceholder, 0},
    {9, "ID_Search", "Sök", kPlain, 13},
    {10, "ID_Test", "Vinsttest", kPlain, 11},
    {11, "ID_Optimize", "Optimera", kPlain, 12},
    {12, "ID_Trigger", "Bevakning", kPlain, 31},
    {13, "ID_Option", "Option", kPlain, 32},
    {14, "ID_FishNet", "FishNet", kCheck, 80},
    {15, "ID_ParameterSettings", "Indikatorparametrar", kPlain, 19},
};

// The chart toolbar as designed; buttons 23 to 25 are added at the end of the load.
constexpr ButtonSpec kToolbar2[] = {
    {1, nullptr, "Visa kurs/indikator diagram", kCheck, 22},
    {2, nullptr, "Ny kurs/indikator diagram", kPlain, 74},
    {3, nullptr, "Förstora", kPlain, 14},
    {4, nullptr, "Förminska", kPlain, 15},
    {5, nullptr, "Öka bredd", kPlain, 21},
    {6, nullptr, "Minska bredd", kPlain, 20},
    {7, nullptr, nullptr, kSeparator, 0},
    {8, nullptr, "Dag", kGroup, 28},
    {9, nullptr, "Vecka", kGroup, 30},
    {10, nullptr, "Månad", kGroup, 29},
    {11, nullptr, nullptr, kSeparator, 0},
    {12, "ID_ShowVolume", "Omsättning", kCheck, 41},
    {13, nullptr, "Indikator 1", kCheck, 33},
    {14, nullptr, "Indikator 2", kCheck, 34},
    {15, nullptr, nullptr, kSeparator, 0},
    {16, "ID_ShowHLC", "HLC", kCheck, 17},
    {17, "ID_ShowColorSignalling", "Färgsignalering", kCheck, 18},
    {18, "ID_ShowSupportResistance", "Stöd/motstånd", kCheck, 73},
    {19, "ID_ShowMAV1", "Visa MAV1", kCheck, 56},
    {20, "ID_ShowMAV2", "Visa MAV2", kCheck, 57},
    {21, "ID_ShowBollinger", "Bollinger", kCheck, 39},
    {22, "ID_ShowParabolic", "Parabolic", kCheck, 40},
};

// The drawing-tool toolbar, vertical on the right edge.
constexpr ButtonSpec kToolbar3[] = {
    {1, nullptr, "trendlinje", kCheck, 6},
    {2, nullptr, "Rita horisontell trendlinje", kCheck, 7},
    {3, nullptr, "Rita vertikal trendlinje", kCheck, 8},
    {4, nullptr, "Rita parallell trendlinje", kCheck, 55},
    {5, nullptr, nullptr, kSeparator, 0},
    {6, nullptr, "Fibonacci analysis", kCheck, 76},
    {7, nullptr, "Mov Fibonacci (press Z)", kCheck, 77},
    {8, nullptr, "Skriv text", kCheck, 54},
    {9, nullptr, nullptr, kSeparator, 0},
    {10, nullptr, "Radera trendlinje", kCheck, 10},
    {11, nullptr, "Radera alla trendlinjer", kPlain, 5},
    {12, nullptr, nullptr, kSeparator, 0},
    {13, nullptr, "Trendlinjefärg", kPlain, 9},
    {14, nullptr, nullptr, kSeparator, 0},
    {15, nullptr, "Red", kGroup, 45},
    {16, nullptr, "Yellow", kGroup, 44},
    {17, nullptr, "Green", kGroup, 47},
    {18, nullptr, "Blue", kGroup, 43},
    {19, nullptr, "Cyan", kGroup, 46},
    {20, nullptr, "Magenta", kGroup, 48},
    {21, nullptr, "Grey", kGroup, 49},
    {22, nullptr, "Black", kGroup, 42},
};

constexpr int kIconSize = 22;

QString ButtonKey(int toolbar, int number) {
  return QString("Toolbar%1.%2").arg(toolbar).arg(number);
}

}  // namespace

LockPanelTexts LockPanelTextsOf(quint32 native_modifiers, bool x11_key_state) {
  if (!x11_key_state) return {};
  constexpr quint32 kLockMask = 1u << 1;  // X11 Lock: Caps Lock on
  constexpr quint32 kMod2Mask = 1u << 4;  // X11 Mod2: Num Lock on
  return {native_modifiers & kLockMask ? QString("CAPS") : QString(),
          native_modifiers & kMod2Mask ? QString("NUM") : QString()};
}

int SelectorComboBox::WidthForLongestEntry() const {
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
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
  list->setMinimumWidth(list->sizeHintForColumn(0) + scroll + 2 * list->frameWidth() + 8);
  QComboBox::showPopup();
}

int SortedComboBox::AddSorted(const QString& text) {
  int at = 0;
  while (at < count() && QString::compare(itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  insertItem(at, text);
  return at;
}

MainMDI::MainMDI(ShellState& state, QWidget* parent) : QMainWindow(parent), state_(state), commands_(this) {
  setObjectName("MainMDI");
  setWindowIcon(ProgramIcon());
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName("MdiArea");
  // A chart window larger than the area (after the main window shrinks) stays reachable.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  BuildMenus();
  BuildToolbars();
  BuildSelectorStrip();

  timer1_.setObjectName("Timer1");
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    timer1_.stop();
    if (first_tick_done_) return;
    first_tick_done_ = true;
    if (slots_.Timer1FirstTick) slots_.Timer1FirstTick();
  });
  qApp->installEventFilter(this);  // the key states of status panels 2 to 4
  date_timer_.setInterval(60 * 1000);
  connect(&date_timer_, &QTimer::timeout, this, [this] {
    if (panels_[5]) panels_[5]->setText(QDate::currentDate().toString("yyyy-MM-dd"));
  });
}

int MainMDI::Twips(double twips) const {
  return TwipsToPixels(twips, logicalDpiX());
}

// ---- menus ----

void MainMDI::BuildMenus() {
  QMenuBar* bar = menuBar();
  const auto menu = [this](auto* parent, const char* id, const char* caption) {
    QMenu* m = new QMenu(QString::fromUtf8(caption), this);
    m->setObjectName(id);
    parent->addMenu(m);
    commands_.AddContainer(id, m->menuAction());
    menus_.insert(id, m);
    return m;
  };
  const auto items = [this](QMenu* m, std::initializer_list<ItemSpec> specs) {
    for (const ItemSpec& s : specs) {
      if (s.id == nullptr) {
        m->addSeparator();
        continue;
      }
      QAction* a = commands_.Add({s.id}, QString::fromUtf8(s.caption), s.check);
      if (s.shortcut) a->setShortcut(QKeySequence(s.shortcut));
      if (s.image) a->setIcon(ImageList::Icon(s.image));
      m->addAction(a);
    }
  };
  constexpr ItemSpec kSeparatorLine{nullptr, nullptr, nullptr, 0, false};

  QMenu* file = menu(bar, "ID_File", "File");
  items(file, {{"ID_NewPortfolio", "New portfolio ...", "Ctrl+N", 2, false},
               {"ID_OpenPortfolio", "Open portfolio ...", "Ctrl+O", 1, false},
               {"ID_SavePortfolio", "Save Portfolio", "Ctrl+S", 3, false},
               {"ID_SavePortfolioAs", "Save Portfolio As...", nullptr, 0, false},
               {"ID_Preview", "Preview", nullptr, 66, false},
               {"ID_Print", "Print", "Ctrl+P", 65, false},
               kSeparatorLine,
               {"ID_Settings", "Inställningar", nullptr, 0, false},
               {"ID_Information", "Information", nullptr, 0, false},
               kSeparatorLine,
               {"mnuMRU(0)", "No recent files", nullptr, 0, false},
               kSeparatorLine,
               {"ID_Exit", "Exit", nullptr, 0, false}});

  QMenu* view = menu(bar, "ID_View", "Visa");
  items(view, {{"ID_Graph", "Kurs/indikator diagram", "Ctrl+G", 22, false},
               {"ID_NewGraph", "Ny Kurs/indikator diagram", nullptr, 74, false},
               {"ID_Quotes", "Kurser", "Ctrl+K", 23, false},
               {"ID_DayQuotes", "Börslista", "Ctrl+L", 24, false}});
  QMenu* settings = menu(view, "ID_SettingsA", "Inställningar");
  items(settings, {{"ID_DayQuotesSettings", "Inställningar för börslista", nullptr, 0, false},
                   {"ID_ColorSettings", "Färger", nullptr, 25, false},
                   {"ID_ToolbarSettings", "Verktygsrad", nullptr, 69, false}});

  QMenu* graph = menu(bar, "ID_GraphMain", "Diagram");
  items(menu(graph, "ID_GraphShow", "Visa"), {{"ID_ShowVolume", "Omsättning", "Shift+F3", 41, true},
                                              {"ID_Ind1", "Indicator 1", "Shift+F1", 33, true},
                                              {"ID_Ind2", "Indicator 2", "Shift+F2", 34, true}});
  QMenu* price = menu(graph, "ID_PriceGraph", "Kurs");
  items(price, {{"ID_ShowHLC", "HLC", nullptr, 17, true},
                {"ID_ShowColorSignalling", "Färgsignalering", nullptr, 18, true},
                {"ID_ShowSupportResistance", "Stöd/motstånd", nullptr, 73, true}});
  items(menu(price, "ID_ShowSetup", "Setup"),
        {{"ID_ShowKeyReversalDay", "Key reversal day", nullptr, 58, true},
         {"ID_ShowReversalDay", "Reversal day", nullptr, 59, true},
         {"ID_ShowOneDayReversal", "One day reversal", nullptr, 60, true},
         {"ID_ShowTwoDayReversal", "Two day reversal", nullptr, 62, true},
         {"ID_ShowPatternGap", "Pattern gap", nullptr, 63, true},
         {"ID_ShowReversalGap", "Reversal gap", nullptr, 0, true}});
  items(price, {{"ID_FishNet", "Fishnet", nullptr, 0, true},
                {"ID_ShowMAV1", "MAV1", nullptr, 56, true},
                {"ID_ShowMAV2", "MAV2", nullptr, 57, true},
                {"ID_ShowBollinger", "Bollinger", nullptr, 39, true},
                {"ID_ShowParabolic", "Parabolic", nullptr, 40, true}});
  items(menu(graph, "ID_GraphScale", "Skala"),
        {{"ID_GraphScaleLinear", "Linjär", nullptr, 35, true},
         {"ID_GraphScaleExponential", "Exponentiell", nullptr, 36, true}});
  items(menu(graph, "ID_ScaleLine", "Rutnät"),
        {{"ID_ScaleLineHorizontal", "Horisontellt", nullptr, 53, true},
         {"ID_ScaleLineMinHorizontal", "Horisontelllt finindelat", nullptr, 37, true},
         {"ID_ScaleLineVertical", "Vertikalt", nullptr, 38, true}});
  items(menu(graph, "ID_GraphCloseWidth", "Closepunkt"),
        {{"ID_GraphCloseWidthOnBar", "På stapel", nullptr, 50, true},
         {"ID_GraphCloseWidthOne", "1 punkt", nullptr, 51, true},
         {"ID_GraphCloseWidthTwo", "2 punkter", nullptr, 52, true}});

  QMenu* tools = menu(bar, "ID_Tools", "Verktyg");
  items(tools, {{"ID_Search", "Sök", nullptr, 13, false},
                {"ID_Test", "Vinsttest", "Ctrl+T", 11, false},
                {"ID_Optimize", "Optimera", nullptr, 12, false},
                {"ID_FishNetSettings", "Fishnet Inställningar", nullptr, 0, false},
                {"ID_Trigger", "Bevakning", "Ctrl+B", 31, false},
                {"ID_Option", "Option", "Ctrl+F", 32, false},
                {"ID_ParameterSettings", "Indikatorparametrar", "Ctrl+I", 19, false}});
  commands_.Action("ID_FishNetSettings")->setVisible(false);

  items(menu(bar, "ID_Porfolio", "Portfölj"),
        {{"ID_StockTransaction", "Ny aktietransaktion", nullptr, 0, false},
         {"ID_DepositWithdrawal", "Insättning/uttag", nullptr, 0, false},
         {"ID_Dividend", "Aktieutdelning", nullptr, 0, false},
         {"ID_AddObjectToPortfolio", "Lägg till objekt i portfölj", nullptr, 0, false},
         {"ID_Report", "Rapport", nullptr, 26, false}});

  QMenu* window = menu(bar, "ID_Window", "Window");
  items(window, {{"ID_TileHorizontally", "Tile Horizontally", nullptr, 0, false},
                 {"ID_TileVertically", "Tile Vertically", nullptr, 0, false},
                 {"ID_Cascade", "Cascade", nullptr, 0, false},
                 {"ID_ArrangeIcons", "Arrange Icons", nullptr, 0, false},
                 {"ID_CloseAllChildForms", "Close All", nullptr, 0, false}});
  connect(window, &QMenu::aboutToShow, this, &MainMDI::FillWindowList);

  items(menu(bar, "ID_Help", "Hjälp"), {{"ID_HelpContents", "Innehåll", "Ctrl+F1", 27, false},
                                        {"ID_CheckForUpdates", "Check For Updates", nullptr, 0, false},
                                        {"ID_About", "Om", nullptr, 0, false}});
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
    QAction* a = window->addAction(QString("&%1 %2").arg(++n).arg(child->windowTitle()));
    a->setCheckable(true);
    a->setChecked(child == mdi_->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, child] { mdi_->setActiveSubWindow(child); });
    window_list_ << a;
  }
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

void MainMDI::AddButton(int toolbar, int number, const char* shared_key, const char* tooltip, int style,
                        int image) {
  QToolBar* bar = toolbars_[toolbar - 1];
  QList<QAction*>& buttons = buttons_[toolbar - 1];
  Q_ASSERT(buttons.size() == number - 1);
  if (style == kSeparator) {
    buttons << bar->addSeparator();
    return;
  }
  if (style == kPlaceholder) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(kIconSize / 2);
    buttons << bar->addWidget(gap);
    return;
  }
  const QString key = ButtonKey(toolbar, number);
  QAction* action = nullptr;
  if (shared_key) {
    commands_.AddAlias(shared_key, key);
    action = commands_.Action(key);
    // The menu item keeps its own picture rule (FishNet has none in the menu).
    if (action->icon().isNull()) action->setIconVisibleInMenu(false);
  } else {
    action = commands_.Add({key}, QString::fromUtf8(tooltip), style != kPlain);
  }
  action->setToolTip(QString::fromUtf8(tooltip));
  action->setIcon(ImageList::Icon(image));
  bar->addAction(action);
  if (QWidget* w = bar->widgetForAction(action)) w->setObjectName(key);
  buttons << action;
}

void MainMDI::BuildToolbars() {
  toolbars_[0] = NewToolbar("Toolbar1", Qt::TopToolBarArea);
  addToolBarBreak(Qt::TopToolBarArea);
  toolbars_[1] = NewToolbar("Toolbar2", Qt::TopToolBarArea);
  toolbars_[2] = NewToolbar("Toolbar3", Qt::RightToolBarArea);
  toolbars_[2]->setOrientation(Qt::Vertical);

  for (const ButtonSpec& b : kToolbar1) AddButton(1, b.number, b.shared_key, b.tooltip, b.style, b.image);
  for (const ButtonSpec& b : kToolbar2) AddButton(2, b.number, b.shared_key, b.tooltip, b.style, b.image);
  for (const ButtonSpec& b : kToolbar3) AddButton(3, b.number, b.shared_key, b.tooltip, b.style, b.image);

  // Group buttons: one pressed per group.
  const auto group = [this](int toolbar, int first, int last) {
    auto* g = new QActionGroup(this);
    g->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int n = first; n <= last; ++n) g->addAction(ToolbarButton(toolbar, n));
  };
  group(2, 8, 10);
  group(3, 15, 22);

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

  // The picture button that lies below the main toolbar's row of buttons: out of sight.
  commands_.Add({"Command1"}, "", false)->setIcon(ImageList::Icon(74));
  auto* command1 = new QToolButton(toolbars_[0]);
  command1->setObjectName("Command1");
  command1->setDefaultAction(commands_.Action("Command1"));
  command1->hide();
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

void MainMDI::AddRuntimeChartButtons() {
  if (runtime_buttons_added_) return;
  runtime_buttons_added_ = true;
  AddButton(2, 23, nullptr, nullptr, kSeparator, 78);
  AddButton(2, 24, nullptr, "Floating box", kCheck, 78);
  AddButton(2, 25, nullptr, "Take screenshot of active chart", kPlain, 79);
  for (int n : {24, 25}) {
    QAction* a = ToolbarButton(2, n);
    a->setToolTip(TranslateQString(a->toolTip(), state_.Language()));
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
  group_ = combo(new SelectorComboBox, "ID_Group", 0);
  object_ = static_cast<SortedComboBox*>(combo(new SortedComboBox, "ID_Object", 2310));
  indicator1_ = static_cast<SelectorComboBox*>(combo(new SelectorComboBox, "ID_Indicator1", 5640));
  indicator2_ = static_cast<SelectorComboBox*>(combo(new SelectorComboBox, "ID_Indicator2", 8040));
  // Filled at start-up and translated later: each change of their names fits them again.
  for (QComboBox* box : {static_cast<QComboBox*>(indicator1_), static_cast<QComboBox*>(indicator2_)}) {
    connect(box->model(), &QAbstractItemModel::rowsInserted, this, [this] { FitIndicatorSelectors(); });
    connect(box->model(), &QAbstractItemModel::rowsRemoved, this, [this] { FitIndicatorSelectors(); });
    connect(box->model(), &QAbstractItemModel::dataChanged, this, [this] { FitIndicatorSelectors(); });
  }
  color_signalling_ = combo(new QComboBox, "ID_ColorSignallingIndicator", 8040);
  color_signalling_->hide();
  color_signalling_->setEnabled(false);

  const int height = std::max(group_->height(), Twips(330));
  const auto arrow = [&](const char* key, const char* text, double left) {
    commands_.Add({key}, QString::fromUtf8(text), false);
    auto* button = new QToolButton(holder);
    button->setObjectName(key);
    button->setDefaultAction(commands_.Action(key));
    button->setGeometry(Twips(left), 0, Twips(495), height);
  };
  arrow("ID_PrevObject", "\u2190", 4630);
  arrow("ID_NextObject", "\u2192", 5120);

  selector_holder_ = holder;
  holder->setFixedSize(Twips(8040 + 2295), height);
  strip->addWidget(holder);
}

void MainMDI::FitIndicatorSelectors() {
  const int design = Twips(2295);
  const int first = std::max(design, indicator1_->WidthForLongestEntry());
  indicator1_->resize(first, indicator1_->height());
  const int second_left = indicator1_->x() + first + Twips(8040 - 5640 - 2295);
  const int second = std::max(design, indicator2_->WidthForLongestEntry());
  indicator2_->setGeometry(second_left, indicator2_->y(), second, indicator2_->height());
  color_signalling_->move(second_left, color_signalling_->y());
  selector_holder_->setFixedWidth(second_left + second);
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
  panels_[5]->setText(QDate::currentDate().toString("yyyy-MM-dd"));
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

// ---- activation ----

void MainMDI::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

void MainMDI::Activate() {
  timer1_.start();
  MainWindowFlags& flags = state_.MainWindow;
  if (!flags.okNewActivate) return;
  if (slots_.OpenLastPortfolio) slots_.OpenLastPortfolio();
  if (slots_.ReadCsv) slots_.ReadCsv();
  flags.okNewActivate = false;
  if (Count(Selector::Object) > 0 && Position(Selector::Object) < 0) {
    SetPosition(Selector::Object, 0);
    commands_.SetChecked(ButtonKey(2, 1), true);
    commands_.Run(ButtonKey(2, 1));
  }
  commands_.SetChecked(ButtonKey(2, 2), false);
  // The splash may have pressed button 1 for a chart that no step opened: the button says
  // whether a chart window is open, so that its first click opens one.
  if (slots_.AnyChartWindowOpen) commands_.SetChecked(ButtonKey(2, 1), slots_.AnyChartWindowOpen());
}

}  // namespace pk
