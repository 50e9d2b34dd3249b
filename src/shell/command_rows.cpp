// The table of the main window's commands.
#include "shell/command_rows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace pk {

namespace {

using CS = ChartSettings;
// Short aliases for the enum values and state groups used in kRows, so each row keeps its fields
// within the hand alignment; they change no value. kMenu rows are the ones other rows name in
// .menu: ID_GraphShow, for example, sits under ID_GraphMain and holds the three pane toggles.
constexpr RowKind kMenu = RowKind::Menu;
// kLine rows carry no command or item. A menu separator gives only .menu and cannot be found by
// FindCommandRow at all, while a toolbar separator gives .button and its states and can be found
// by that button name.
constexpr RowKind kLine = RowKind::Separator;
// kGap appears only for Toolbar1.8, a slot with a button name but no command, image or tooltip;
// ToolbarRows still returns it in its numbered place.
constexpr RowKind kGap = RowKind::Placeholder;
// kCheck buttons are the on/off ones, such as the pane toggles, the chart window button, the
// floating box and the drawing tools; the Toggle rows among them pair the button with a
// ChartSettings member.
constexpr ButtonStyle kCheck = ButtonStyle::Check;
// kGroup is given to the three period buttons and the eight trendline colour buttons, each set
// sitting in consecutive Toolbar2 or Toolbar3 slots.
constexpr ButtonStyle kGroup = ButtonStyle::Group;
constexpr CheckRule kToggle = CheckRule::Toggle;
// kShows is used only by the exponential scale item, tied to ExponentialPrice; the linear item
// beside it sets no check rule of its own.
constexpr CheckRule kShows = CheckRule::Shows;
// kCloseMark rows tell their three items apart by .value: 0, 1 and 2 for on the bar, one point and
// two points.
constexpr CheckRule kCloseMark = CheckRule::CloseMark;
// kPeriod rows hold kPeriodDay, kPeriodWeek or kPeriodMonth in .value; PeriodButtonRow finds a
// period's button by exactly this pair of fields.
constexpr CheckRule kPeriod = CheckRule::Period;
// kStart and kObjects are bit groups combined with |, as in kStart | kObjects; rows also use
// kDisabledAtStart, kFollowsPaneButton, kFishNetWithObjects and kEnabledByObjects without an
// alias.
constexpr StateGroups kStart = kEnabledAtStart;
// Every toolbar-slot row after the key rows carries kObjects, so that whole stretch of chart and
// drawing buttons follows the object list together.
constexpr StateGroups kObjects = kFollowsObjects;

// Menu rows in menu order (a menu's items follow its row); toolbar slots in any order.
// The rows keep their hand alignment: one command a row, its fields in a fixed order.
// clang-format off
constexpr CommandRow kRows[] = {
    // File
    {.kind = kMenu, .item = "ID_File", .caption = "File", .access = {'A', 'F'}},
    {.item = "ID_NewPortfolio", .menu = "ID_File", .caption = "New portfolio ...", .access = {'N', 'N'}, .shortcut = "Ctrl+N",
     .image = 2, .button = "Toolbar1.1", .tooltip = "Ny portfölj", .own_button = true,
     .item_states = kStart, .button_states = kStart},
    {.item = "ID_OpenPortfolio", .menu = "ID_File", .caption = "Open portfolio ...", .access = {'p', 'O'}, .shortcut = "Ctrl+O",
     .image = 1, .button = "Toolbar1.2", .tooltip = "Öppna portfölj", .own_button = true,
     .item_states = kStart, .button_states = kStart},
    {.item = "ID_SavePortfolio", .menu = "ID_File", .caption = "Save Portfolio", .access = {'S', 'S'}, .shortcut = "Ctrl+S",
     .image = 3, .button = "Toolbar1.3", .tooltip = "Spara portfölj", .own_button = true, .item_states = kStart | kObjects,
     .button_states = kStart | kObjects},
    {.item = "ID_SavePortfolioAs", .menu = "ID_File", .caption = "Save Portfolio As...", .access = {'m', 'A'},
     .item_states = kStart | kObjects},
    {.item = "ID_Preview", .menu = "ID_File", .caption = "Preview", .access = {'h', 'v'}, .image = 66, .button = "Toolbar1.4",
     .tooltip = "Förhandsgranska", .own_button = true, .item_states = kDisabledAtStart | kObjects,
     .button_states = kDisabledAtStart | kObjects},
    {.item = "ID_Print", .menu = "ID_File", .caption = "Print", .access = {'U', 'P'}, .shortcut = "Ctrl+P", .image = 65,
     .button = "Toolbar1.5", .tooltip = "Utskrift", .own_button = true,
     .item_states = kDisabledAtStart | kObjects, .button_states = kDisabledAtStart | kObjects},
    {.kind = kLine, .menu = "ID_File"},
    {.command = "OpenPreferencesForm", .item = "ID_Settings", .menu = "ID_File", .caption = "Inställningar", .access = {'I', 't'}},
    {.item = "ID_Information", .menu = "ID_File", .caption = "Information", .access = {'f', 'I'}},
    {.kind = kLine, .menu = "ID_File"},
    {.item = "mnuMRU(0)", .menu = "ID_File", .caption = "No recent files", .access = {'e', 'r'}},
    {.kind = kLine, .menu = "ID_File"},
    {.item = "ID_Exit", .menu = "ID_File", .caption = "Exit", .access = {'A', 'x'}},

    // View
    {.kind = kMenu, .item = "ID_View", .caption = "Visa", .access = {'V', 'V'}},
    {.command = "ShowGraphFormCommand", .item = "ID_Graph", .menu = "ID_View",
     .caption = "Kurs/indikator diagram", .access = {'K', 'Q'}, .shortcut = "Ctrl+G", .image = 22, .button = "Toolbar2.1",
     .style = kCheck, .tooltip = "Visa kurs/indikator diagram", .own_button = true, .button_states = kObjects},
    {.command = "NewChartWindow", .item = "ID_NewGraph", .menu = "ID_View", .caption = "Ny Kurs/indikator diagram", .access = {'N', 'N'},
     .image = 74, .button = "Toolbar2.2", .tooltip = "Ny kurs/indikator diagram", .own_button = true,
     .button_states = kObjects},
    {.item = "ID_Quotes", .menu = "ID_View", .caption = "Kurser", .access = {'r', 'P'}, .shortcut = "Ctrl+K", .image = 23},
    {.item = "ID_DayQuotes", .menu = "ID_View", .caption = "Börslista", .access = {'B', 'S'}, .shortcut = "Ctrl+L", .image = 24},
    {.kind = kMenu, .item = "ID_SettingsA", .menu = "ID_View", .caption = "Inställningar", .access = {'I', 't'}},
    {.item = "ID_DayQuotesSettings", .menu = "ID_SettingsA", .caption = "Inställningar för börslista", .access = {'b', 'D'}},
    {.item = "ID_ColorSettings", .menu = "ID_SettingsA", .caption = "Färger", .access = {'F', 'C'}, .image = 25},
    {.command = "OpenToolbarSettingsForm", .item = "ID_ToolbarSettings", .menu = "ID_SettingsA",
     .caption = "Verktygsrad", .access = {'V', 'T'}, .image = 69},

    // Chart
    {.kind = kMenu, .item = "ID_GraphMain", .caption = "Diagram", .access = {'D', 'C'}},
    {.kind = kMenu, .item = "ID_GraphShow", .menu = "ID_GraphMain", .caption = "Visa", .access = {'V', 'V'}},
    {.command = "ToggleVolume", .item = "ID_ShowVolume", .menu = "ID_GraphShow", .caption = "Omsättning", .access = {'O', 'T'},
     .shortcut = "Shift+F3", .image = 41, .checkable = true, .button = "Toolbar2.12", .style = kCheck,
     .tooltip = "Omsättning", .check = kToggle, .field = &CS::ShowVolume, .item_states = kObjects,
     .button_states = kStart | kObjects},
    {.command = "ToggleIndicator1", .item = "ID_Ind1", .menu = "ID_GraphShow", .caption = "Indicator 1", .access = {'1', '1'},
     .shortcut = "Shift+F1", .image = 33, .checkable = true, .button = "Toolbar2.13", .style = kCheck,
     .tooltip = "Indikator 1", .own_button = true, .check = kToggle, .field = &CS::ShowIndicator1,
     .selector = "ID_Indicator1", .item_states = kStart | kFollowsPaneButton, .button_states = kStart | kObjects},
    {.command = "ToggleIndicator2", .item = "ID_Ind2", .menu = "ID_GraphShow", .caption = "Indicator 2", .access = {'2', '2'},
     .shortcut = "Shift+F2", .image = 34, .checkable = true, .button = "Toolbar2.14", .style = kCheck,
     .tooltip = "Indikator 2", .own_button = true, .check = kToggle, .field = &CS::ShowIndicator2,
     .selector = "ID_Indicator2", .item_states = kStart | kFollowsPaneButton, .button_states = kObjects},
    {.kind = kMenu, .item = "ID_PriceGraph", .menu = "ID_GraphMain", .caption = "Kurs", .access = {'K', 'P'}},
    {.command = "ToggleHLC", .item = "ID_ShowHLC", .menu = "ID_PriceGraph", .caption = "HLC", .access = {'H', 'H'}, .image = 17,
     .checkable = true, .button = "Toolbar2.16", .style = kCheck, .tooltip = "HLC", .check = kToggle,
     .field = &CS::ShowHLC, .item_states = kObjects, .button_states = kObjects},
    {.command = "ToggleColorSignalling", .item = "ID_ShowColorSignalling", .menu = "ID_PriceGraph",
     .caption = "Färgsignalering", .access = {'F', 'o'}, .image = 18, .checkable = true, .button = "Toolbar2.17", .style = kCheck,
     .tooltip = "Färgsignalering", .check = kToggle, .field = &CS::ShowSignalColor, .item_states = kObjects,
     .button_states = kObjects},
    {.command = "ToggleSupportResistance", .item = "ID_ShowSupportResistance", .menu = "ID_PriceGraph",
     .caption = "Stöd/motstånd", .access = {'S', 'S'}, .image = 73, .checkable = true, .button = "Toolbar2.18", .style = kCheck,
     .tooltip = "Stöd/motstånd", .check = kToggle, .field = &CS::ShowSupportResistance,
     .item_states = kObjects, .button_states = kObjects},
    {.kind = kMenu, .item = "ID_ShowSetup", .menu = "ID_PriceGraph", .caption = "Setup", .access = {'u', 'u'}},
    {.command = "ToggleKeyReversalDay", .item = "ID_ShowKeyReversalDay", .menu = "ID_ShowSetup",
     .caption = "Key reversal day", .access = {'K', 'K'}, .image = 58, .checkable = true, .check = kToggle,
     .field = &CS::ShowKeyReversalDay, .item_states = kObjects},
    {.command = "ToggleReversalDay", .item = "ID_ShowReversalDay", .menu = "ID_ShowSetup",
     .caption = "Reversal day", .access = {'R', 'R'}, .image = 59, .checkable = true, .check = kToggle,
     .field = &CS::ShowReversalDay, .item_states = kObjects},
    {.command = "ToggleOneDayReversal", .item = "ID_ShowOneDayReversal", .menu = "ID_ShowSetup",
     .caption = "One day reversal", .access = {'O', 'O'}, .image = 60, .checkable = true, .check = kToggle,
     .field = &CS::ShowOneDayReversal, .item_states = kObjects},
    {.command = "ToggleTwoDayReversal", .item = "ID_ShowTwoDayReversal", .menu = "ID_ShowSetup",
     .caption = "Two day reversal", .access = {'T', 'T'}, .image = 62, .checkable = true, .check = kToggle,
     .field = &CS::ShowTwoDayReversal, .item_states = kObjects},
    {.command = "TogglePatternGap", .item = "ID_ShowPatternGap", .menu = "ID_ShowSetup",
     .caption = "Pattern gap", .access = {'P', 'P'}, .image = 63, .checkable = true, .check = kToggle,
     .field = &CS::ShowPatternGap, .item_states = kObjects},
    {.command = "ToggleReversalGap", .item = "ID_ShowReversalGap", .menu = "ID_ShowSetup",
     .caption = "Reversal gap", .access = {'g', 'g'}, .checkable = true, .check = kToggle, .field = &CS::ShowReversalGap,
     .item_states = kObjects},
    {.command = "ToggleFishNet", .item = "ID_FishNet", .menu = "ID_PriceGraph", .caption = "Fishnet", .access = {'n', 'F'},
     .image = 80, .checkable = true, .button = "Toolbar1.14", .style = kCheck, .tooltip = "FishNet",
     .picture_on_button_only = true, .check = kToggle, .field = &CS::ShowFish,
     .item_states = kStart | kObjects, .button_states = kStart | kObjects | kFishNetWithObjects},
    {.command = "ToggleMAV1", .item = "ID_ShowMAV1", .menu = "ID_PriceGraph", .caption = "MAV1", .access = {'1', '1'}, .image = 56,
     .checkable = true, .button = "Toolbar2.19", .style = kCheck, .tooltip = "Visa MAV1", .check = kToggle,
     .field = &CS::ShowPriceMAV1, .item_states = kObjects, .button_states = kObjects},
    {.command = "ToggleMAV2", .item = "ID_ShowMAV2", .menu = "ID_PriceGraph", .caption = "MAV2", .access = {'2', '2'}, .image = 57,
     .checkable = true, .button = "Toolbar2.20", .style = kCheck, .tooltip = "Visa MAV2", .check = kToggle,
     .field = &CS::ShowPriceMAV2, .item_states = kObjects, .button_states = kObjects},
    {.command = "ToggleBollinger", .item = "ID_ShowBollinger", .menu = "ID_PriceGraph", .caption = "Bollinger", .access = {'B', 'B'},
     .image = 39, .checkable = true, .button = "Toolbar2.21", .style = kCheck, .tooltip = "Bollinger",
     .check = kToggle, .field = &CS::ShowBollinger, .item_states = kObjects, .button_states = kObjects},
    {.command = "ToggleParabolic", .item = "ID_ShowParabolic", .menu = "ID_PriceGraph", .caption = "Parabolic", .access = {'P', 'P'},
     .image = 40, .checkable = true, .button = "Toolbar2.22", .style = kCheck, .tooltip = "Parabolic",
     .check = kToggle, .field = &CS::ShowParabolic, .item_states = kObjects, .button_states = kObjects},
    {.kind = kMenu, .item = "ID_GraphScale", .menu = "ID_GraphMain", .caption = "Skala", .access = {'S', 'S'}},
    {.command = "SetScaleLinear", .item = "ID_GraphScaleLinear", .menu = "ID_GraphScale", .caption = "Linjär", .access = {'L', 'L'},
     .image = 35, .checkable = true, .item_states = kObjects},
    {.command = "SetScaleExponential", .item = "ID_GraphScaleExponential", .menu = "ID_GraphScale",
     .caption = "Exponentiell", .access = {'E', 'E'}, .image = 36, .checkable = true, .check = kShows,
     .field = &CS::ExponentialPrice, .item_states = kObjects},
    {.kind = kMenu, .item = "ID_ScaleLine", .menu = "ID_GraphMain", .caption = "Rutnät", .access = {'R', 'G'}},
    {.command = "ToggleHorizontalGrid", .item = "ID_ScaleLineHorizontal", .menu = "ID_ScaleLine",
     .caption = "Horisontellt", .access = {'H', 'H'}, .image = 53, .checkable = true, .check = kToggle, .field = &CS::ShowXGrid,
     .item_states = kObjects},
    {.command = "ToggleFineHorizontalGrid", .item = "ID_ScaleLineMinHorizontal", .menu = "ID_ScaleLine",
     .caption = "Horisontelllt finindelat", .access = {'f', 'M'}, .image = 37, .checkable = true, .check = kToggle,
     .field = &CS::ShowMinXGrid, .needs = &CS::ShowXGrid, .item_states = kObjects},
    {.command = "ToggleVerticalGrid", .item = "ID_ScaleLineVertical", .menu = "ID_ScaleLine",
     .caption = "Vertikalt", .access = {'V', 'V'}, .image = 38, .checkable = true, .check = kToggle, .field = &CS::ShowYGrid,
     .item_states = kObjects},
    {.kind = kMenu, .item = "ID_GraphCloseWidth", .menu = "ID_GraphMain", .caption = "Closepunkt", .access = {'t', 'C'}},
    {.item = "ID_GraphCloseWidthOnBar", .menu = "ID_GraphCloseWidth", .caption = "På stapel", .access = {'P', 'G'}, .image = 50,
     .checkable = true, .check = kCloseMark, .value = 0, .item_states = kObjects},
    {.item = "ID_GraphCloseWidthOne", .menu = "ID_GraphCloseWidth", .caption = "1 punkt", .access = {'1', '1'}, .image = 51,
     .checkable = true, .check = kCloseMark, .value = 1, .item_states = kObjects},
    {.item = "ID_GraphCloseWidthTwo", .menu = "ID_GraphCloseWidth", .caption = "2 punkter", .access = {'2', '2'}, .image = 52,
     .checkable = true, .check = kCloseMark, .value = 2, .item_states = kObjects},

    // Tools
    {.kind = kMenu, .item = "ID_Tools", .caption = "Verktyg", .access = {'t', 'T'}},
    {.item = "ID_Search", .menu = "ID_Tools", .caption = "Sök", .access = {'S', 'S'}, .image = 13, .button = "Toolbar1.9",
     .tooltip = "Sök", .item_states = kStart | kObjects, .button_states = kStart | kObjects},
    {.item = "ID_Test", .menu = "ID_Tools", .caption = "Vinsttest", .access = {'V', 'E'}, .shortcut = "Ctrl+T", .image = 11,
     .button = "Toolbar1.10", .tooltip = "Vinsttest", .item_states = kObjects, .button_states = kObjects},
    {.item = "ID_Optimize", .menu = "ID_Tools", .caption = "Optimera", .access = {'O', 'O'}, .image = 12, .button = "Toolbar1.11",
     .tooltip = "Optimera", .item_states = kObjects, .button_states = kObjects},
    {.item = "ID_FishNetSettings", .menu = "ID_Tools", .caption = "Fishnet Inställningar", .access = {'F', 'F'}, .hidden = true},
    {.item = "ID_Trigger", .menu = "ID_Tools", .caption = "Bevakning", .access = {'B', 'M'}, .shortcut = "Ctrl+B", .image = 31,
     .button = "Toolbar1.12", .tooltip = "Bevakning", .item_states = kObjects, .button_states = kObjects},
    {.item = "ID_Option", .menu = "ID_Tools", .caption = "Option", .access = {'p', 'p'}, .shortcut = "Ctrl+F", .image = 32,
     .button = "Toolbar1.13", .tooltip = "Option", .item_states = kStart | kObjects,
     .button_states = kStart | kObjects},
    {.item = "ID_ParameterSettings", .menu = "ID_Tools", .caption = "Indikatorparametrar", .access = {'I', 'I'}, .shortcut = "Ctrl+I",
     .image = 19, .button = "Toolbar1.15", .tooltip = "Indikatorparametrar", .item_states = kObjects,
     .button_states = kObjects},

    // Portfolio
    {.kind = kMenu, .item = "ID_Porfolio", .caption = "Portfölj", .access = {'P', 'P'}, .item_states = kStart},
    {.command = "OpenBuySellForm", .item = "ID_StockTransaction", .menu = "ID_Porfolio", .caption = "Ny aktietransaktion", .access = {'N', 'N'},
     .item_states = kStart},
    {.command = "OpenCashDepositForm", .item = "ID_DepositWithdrawal", .menu = "ID_Porfolio",
     .caption = "Insättning/uttag", .access = {'I', 'D'}, .item_states = kStart},
    {.command = "OpenStockDividendForm", .item = "ID_Dividend", .menu = "ID_Porfolio", .caption = "Aktieutdelning", .access = {'A', 'S'},
     .item_states = kStart},
    {.item = "ID_AddObjectToPortfolio", .menu = "ID_Porfolio", .caption = "Lägg till objekt i portfölj", .access = {'L', 'A'},
     .item_states = kStart},
    {.command = "OpenReportForm", .item = "ID_Report", .menu = "ID_Porfolio", .caption = "Rapport", .access = {'R', 'R'}, .image = 26,
     .item_states = kStart},

    // Window
    {.kind = kMenu, .item = "ID_Window", .caption = "Window", .access = {'F', 'W'}},
    {.item = "ID_TileHorizontally", .menu = "ID_Window", .caption = "Tile Horizontally", .access = {'h', 'H'}},
    {.item = "ID_TileVertically", .menu = "ID_Window", .caption = "Tile Vertically", .access = {'V', 'V'}},
    {.item = "ID_Cascade", .menu = "ID_Window", .caption = "Cascade", .access = {'K', 'C'}},
    {.item = "ID_ArrangeIcons", .menu = "ID_Window", .caption = "Arrange Icons", .access = {'i', 'I'}},
    {.item = "ID_CloseAllChildForms", .menu = "ID_Window", .caption = "Close All", .access = {'S', 'A'}},

    // Help; its button stays available without objects.
    {.kind = kMenu, .item = "ID_Help", .caption = "Hjälp", .access = {'H', 'H'}},
    {.item = "ID_HelpContents", .menu = "ID_Help", .caption = "Innehåll", .access = {'I', 'C'}, .shortcut = "Ctrl+F1", .image = 27,
     .button = "Toolbar1.7", .tooltip = "Innehåll", .button_states = kEnabledByObjects},
    {.item = "ID_CheckForUpdates", .menu = "ID_Help", .caption = "Check For Updates", .access = {'S', 'U'}},
    {.item = "ID_About", .menu = "ID_Help", .caption = "Om", .access = {'O', 'A'}},

    // The selector strip's arrows and the hidden picture button below the main toolbar.
    {.item = "ID_PrevObject", .caption = "\u2190", .item_states = kObjects},
    {.item = "ID_NextObject", .caption = "\u2192", .item_states = kObjects},
    {.item = "Command1", .caption = "", .image = 74},

    // Keys of the main window that no menu item or button shows.
    {.command = "ToggleMenuBarKeys", .item = "ID_MenuBarKeys", .shortcut = "F10"},
    {.command = "NextChartWindow", .item = "ID_NextWindow", .shortcut = "Ctrl+Tab; Ctrl+F6"},
    {.command = "PreviousChartWindow", .item = "ID_PreviousWindow",
     .shortcut = "Ctrl+Shift+Tab; Ctrl+Shift+Backtab; Ctrl+Shift+F6"},

    // Toolbar slots without a menu item; every slot of the chart and drawing toolbars follows
    // the object list.
    {.kind = kLine, .button = "Toolbar1.6", .button_states = kObjects},
    {.kind = kGap, .button = "Toolbar1.8", .button_states = kObjects},
    {.command = "ZoomInChart", .shortcut = "Ctrl++; Ctrl+=", .image = 14, .button = "Toolbar2.3", .tooltip = "Förstora", .button_states = kObjects},
    {.command = "ZoomOutChart", .shortcut = "Ctrl+-", .image = 15, .button = "Toolbar2.4", .tooltip = "Förminska", .button_states = kObjects},
    {.command = "IncreaseBarWidth", .shortcut = "Ctrl+.", .image = 21, .button = "Toolbar2.5", .tooltip = "Öka bredd", .button_states = kObjects},
    {.command = "DecreaseBarWidth", .shortcut = "Ctrl+,", .image = 20, .button = "Toolbar2.6", .tooltip = "Minska bredd", .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar2.7", .button_states = kObjects},
    {.command = "SetChartDaily", .shortcut = "Ctrl+1", .image = 28, .button = "Toolbar2.8", .style = kGroup, .tooltip = "Dag", .check = kPeriod, .value = kPeriodDay, .button_states = kObjects},
    {.command = "SetChartWeekly", .shortcut = "Ctrl+2", .image = 30, .button = "Toolbar2.9", .style = kGroup, .tooltip = "Vecka", .check = kPeriod, .value = kPeriodWeek, .button_states = kObjects},
    {.command = "SetChartMonthly", .shortcut = "Ctrl+3", .image = 29, .button = "Toolbar2.10", .style = kGroup, .tooltip = "Månad", .check = kPeriod, .value = kPeriodMonth, .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar2.11", .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar2.15", .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar2.23", .runtime = true, .button_states = kObjects},
    {.command = "ToggleFloatingPrice", .shortcut = "Ctrl+Shift+B", .image = 78, .button = "Toolbar2.24", .style = kCheck, .tooltip = "Floating box", .runtime = true, .button_states = kObjects},
    {.command = "TakeScreenshot", .shortcut = "Ctrl+Shift+C", .image = 79, .button = "Toolbar2.25", .tooltip = "Take screenshot of active chart", .runtime = true, .button_states = kObjects},
    {.command = "SelectTrendlineTool", .shortcut = "Ctrl+Shift+T", .image = 6, .button = "Toolbar3.1", .style = kCheck, .tooltip = "trendlinje", .button_states = kObjects},
    {.command = "SelectHorizontalLineTool", .shortcut = "Ctrl+Shift+H", .image = 7, .button = "Toolbar3.2", .style = kCheck, .tooltip = "Rita horisontell trendlinje", .button_states = kObjects},
    {.command = "SelectVerticalLineTool", .shortcut = "Ctrl+Shift+V", .image = 8, .button = "Toolbar3.3", .style = kCheck, .tooltip = "Rita vertikal trendlinje", .button_states = kObjects},
    {.command = "SelectParallelLineTool", .shortcut = "Ctrl+Shift+P", .image = 55, .button = "Toolbar3.4", .style = kCheck, .tooltip = "Rita parallell trendlinje", .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar3.5", .button_states = kObjects},
    {.command = "SelectFibonacciTool", .shortcut = "Ctrl+Shift+F", .image = 76, .button = "Toolbar3.6", .style = kCheck, .tooltip = "Fibonacci analysis", .button_states = kObjects},
    {.command = "SelectMovingFibonacciTool", .shortcut = "Ctrl+Shift+M", .image = 77, .button = "Toolbar3.7", .style = kCheck, .tooltip = "Mov Fibonacci (press Z)", .button_states = kObjects},
    {.command = "SelectTextTool", .shortcut = "Ctrl+Shift+X", .image = 54, .button = "Toolbar3.8", .style = kCheck, .tooltip = "Skriv text", .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar3.9", .button_states = kObjects},
    {.command = "SelectDeleteTrendlineTool", .shortcut = "Ctrl+Shift+R", .image = 10, .button = "Toolbar3.10", .style = kCheck, .tooltip = "Radera trendlinje", .button_states = kObjects},
    {.command = "DeleteAllTrendLinesCommand", .shortcut = "Ctrl+Shift+Del", .image = 5, .button = "Toolbar3.11", .tooltip = "Radera alla trendlinjer", .button_states = kStart | kObjects},
    {.kind = kLine, .button = "Toolbar3.12", .button_states = kObjects},
    {.command = "StoreTrendLinesCommand", .shortcut = "Ctrl+Shift+L", .image = 9, .button = "Toolbar3.13", .tooltip = "Trendlinjefärg", .button_states = kObjects},
    {.kind = kLine, .button = "Toolbar3.14", .button_states = kObjects},
    {.command = "SetTrendlineColorRed", .shortcut = "Ctrl+Alt+1", .image = 45, .button = "Toolbar3.15", .style = kGroup, .tooltip = "Red", .button_states = kObjects},
    {.command = "SetTrendlineColorYellow", .shortcut = "Ctrl+Alt+2", .image = 44, .button = "Toolbar3.16", .style = kGroup, .tooltip = "Yellow", .button_states = kObjects},
    {.command = "SetTrendlineColorGreen", .shortcut = "Ctrl+Alt+3", .image = 47, .button = "Toolbar3.17", .style = kGroup, .tooltip = "Green", .button_states = kObjects},
    {.command = "SetTrendlineColorBlue", .shortcut = "Ctrl+Alt+4", .image = 43, .button = "Toolbar3.18", .style = kGroup, .tooltip = "Blue", .button_states = kObjects},
    {.command = "SetTrendlineColorCyan", .shortcut = "Ctrl+Alt+5", .image = 46, .button = "Toolbar3.19", .style = kGroup, .tooltip = "Cyan", .button_states = kObjects},
    {.command = "SetTrendlineColorMagenta", .shortcut = "Ctrl+Alt+6", .image = 48, .button = "Toolbar3.20", .style = kGroup, .tooltip = "Magenta", .button_states = kObjects},
    {.command = "SetTrendlineColorGrey", .shortcut = "Ctrl+Alt+7", .image = 49, .button = "Toolbar3.21", .style = kGroup, .tooltip = "Grey", .button_states = kObjects},
    {.command = "SetTrendlineColorBlack", .shortcut = "Ctrl+Alt+8", .image = 42, .button = "Toolbar3.22", .style = kGroup, .tooltip = "Black", .button_states = kObjects},
};
// clang-format on

bool Is(const char* key, std::string_view name) {
  // A row leaves command, item or button null when it has none; the null test makes such a field a
  // plain non-match instead of building a string_view from a null pointer. The comparison is exact
  // and case-sensitive.
  return key != nullptr && name == key;
}

}  // namespace

// Reads a button name of the form ToolbarT.N as the pair (T, N): "Toolbar2.12" gives (2, 12). A
// row without a button, a name not starting with Toolbar, one without a dot, a side without
// leading digits, or a number too large for int gives nullopt.
std::optional<std::pair<int, int>> CommandRow::ButtonPosition() const {
  // Rows that are only menu items, key rows and menu separators leave .button null.
  if (!button) return std::nullopt;
  const std::string_view key(button);
  constexpr std::string_view kPrefix = "Toolbar";
  // Only the first dot splits the name; for "Toolbar3.15" dot is 8, so the toolbar digits lie in
  // [7, 8) and the slot digits in [9, 11).
  const size_t dot = key.find('.');
  // starts_with checks only the prefix, so the digits between prefix and dot must form the toolbar
  // number for the parse below to succeed.
  if (!key.starts_with(kPrefix) || dot == std::string_view::npos) return std::nullopt;
  int toolbar = 0;
  int number = 0;
  const char* first = key.data();
  // from_chars reports invalid_argument when a range starts without a digit, as the empty toolbar
  // range of "Toolbar.3" does, and result_out_of_range on int overflow; either one ends the parse
  // here.
  if (std::from_chars(first + kPrefix.size(), first + dot, toolbar).ec != std::errc() ||
      std::from_chars(first + dot + 1, first + key.size(), number).ec != std::errc())
    return std::nullopt;
  return std::make_pair(toolbar, number);
}

// Splits a row's shortcut text on the exact two-character "; " into one string per key chord:
// "Ctrl+Shift+Tab; Ctrl+Shift+Backtab; Ctrl+Shift+F6" gives three entries. A null or empty
// shortcut gives an empty vector, and the plus signs inside a chord such as "Ctrl++" do not split
// it.
std::vector<std::string> ShortcutsOf(const CommandRow& row) {
  std::vector<std::string> keys;
  constexpr std::string_view kBetween = "; ";
  // Rows without .shortcut hold null, which becomes an empty view so the loop below does not run.
  std::string_view rest = row.shortcut ? row.shortcut : "";
  while (!rest.empty()) {
    const size_t end = rest.find(kBetween);
    keys.emplace_back(rest.substr(0, end));
    // With no separator left, substr(0, npos) above took the whole rest and the view is emptied to
    // end the loop. A trailing "; " likewise leaves nothing and adds no empty entry, while "; " at
    // the very start would add an empty first entry.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kBetween.size());
  }
  return keys;
}

// The span views the static table itself, so the pointers and references FindCommandRow,
// CommandRowOf and ToolbarRows hand out stay valid for the whole run, and iteration keeps menu
// order.
std::span<const CommandRow> CommandRows() {
  return kRows;
}

// Looks a name up among each row's command, item and button names as one namespace, in table
// order, returning the first row where any of them matches; .selector is not searched.
// "Toolbar2.8" and "SetChartDaily" return the same row. An empty name returns nullptr at once, an
// unknown one after the full scan.
const CommandRow* FindCommandRow(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const CommandRow& row : kRows) {
    // All three fields of a row are checked before the next row, so toolbar-only slots such as the
    // separator Toolbar2.7 are found by their button name alone.
    if (Is(row.command, name) || Is(row.item, name) || Is(row.button, name)) return &row;
  }
  return nullptr;
}

// The throwing form for callers that treat a missing row as an error; a found row is returned by
// reference into the static table.
const CommandRow& CommandRowOf(std::string_view name) {
  const CommandRow* row = FindCommandRow(name);
  // std::string(name) copies the view into the message, since a string_view need not end in a null
  // character.
  if (!row) throw std::out_of_range("no command row " + std::string(name));
  return *row;
}

// Collects the rows whose button parses to this toolbar number and orders them by slot number, not
// by table order or by text: Toolbar2.12 to 2.14 sit early in kRows yet come after Toolbar2.3 to
// 2.11. A toolbar number with no rows gives an empty vector.
std::vector<const CommandRow*> ToolbarRows(int toolbar) {
  std::vector<std::pair<int, const CommandRow*>> slots;
  for (const CommandRow& row : kRows) {
    // ButtonPosition is parsed afresh for every row on each call; a row whose button does not
    // parse is skipped.
    const auto at = row.ButtonPosition();
    if (at && at->first == toolbar) slots.emplace_back(at->second, &row);
  }
  // std::sort is not stable and compares only the slot number; in the table as shown each
  // toolbar's slot numbers are distinct (1 to 15, 1 to 25 and 1 to 22), so the order is fully
  // determined.
  std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const CommandRow*> rows;
  for (const auto& slot : slots) rows.push_back(slot.second);
  return rows;
}

// Lists the menu items that show a picture: command-kind rows with an item, a parent menu and a
// non-zero image. ID_Quotes (image 23) is listed; ID_FishNet is left out by
// picture_on_button_only; Command1 has image 74 but no menu; kMenu rows are left out by their
// kind.
std::vector<const CommandRow*> MenuPictureRows() {
  std::vector<const CommandRow*> rows;
  for (const CommandRow& row : kRows) {
    // An image value of 0 counts as no picture here, and toolbar-only rows drop out because they
    // have no item.
    if (row.kind == RowKind::Command && row.item && row.menu && row.image && !row.picture_on_button_only)
      rows.push_back(&row);
  }
  return rows;
}

// Returns the first row whose check rule is Period and whose value equals the period: kPeriodWeek
// gives the SetChartWeekly row with button Toolbar2.9, and any value other than the three gives
// nullptr. Synchronise calls it only after checking that the period lies between kPeriodDay and
// kPeriodMonth, then reads ->button straight from the result.
const CommandRow* PeriodButtonRow(std::int32_t period) {
  for (const CommandRow& row : kRows) {
    // The table holds one Period row for each of the three period values, so the first match is
    // also the only one.
    if (row.check == CheckRule::Period && row.value == period) return &row;
  }
  return nullptr;
}

}  // namespace pk
