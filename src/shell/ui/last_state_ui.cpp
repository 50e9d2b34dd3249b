// The main window's closing, the restore of the last state and the Window arrangements.
#include "shell/ui/last_state_ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "chart/chart_settings.h"
#include "chart/color_settings.h"
#include "chartwindow/chart_driver.h"
#include "core/basic_conversions.h"
#include "core/messages.h"
#include "core/translation.h"
#include "shell/chart_sync.h"
#include "shell/command_rows.h"
#include "shell/last_state.h"
#include "shell/object_selection.h"
#include "shell/recent_files.h"
#include "shell/selector_lists.h"
#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/recent_files_menu.h"

namespace pk {

namespace {

constexpr std::string_view kMisc = "Misc";
const QString kFishNetButton = "Toolbar1.14";

QString ChartButton(int number) {
  return QString("Toolbar2.%1").arg(number);
}

// The chart windows Qt shows inside the area, in opening order.
QList<QMdiSubWindow*> ChartSubWindows(QMdiArea& area) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
    auto* chart = qobject_cast<Frm_OwnGraph*>(sub->widget());
    if (chart && !chart->IsUnloaded()) subs << sub;
  }
  return subs;
}

// The room the arrangements share: the whole area, with the room of scroll bars that show
// only because a window reaches past it now.
QSize ArrangementArea(QMdiArea& area) {
  QSize size = area.viewport()->size();
  if (area.verticalScrollBar()->isVisible()) size.rwidth() += area.verticalScrollBar()->width();
  if (area.horizontalScrollBar()->isVisible()) size.rheight() += area.horizontalScrollBar()->height();
  return size;
}

// The size below which none of `windows` in the normal state would keep from growing by
// itself, in pixels: the largest of their least sizes.
WindowSize ChartLeastSize(const QList<QMdiSubWindow*>& windows) {
  WindowSize least;
  for (const QMdiSubWindow* sub : windows)
    if (const auto* chart = qobject_cast<const Frm_OwnGraph*>(sub->widget())) {
      const QSize size = chart->LeastSize();
      least = {std::max(least.width, size.width()), std::max(least.height, size.height())};
    }
  return least;
}

int TitleBarHeight(QMdiSubWindow& sub) {
  return sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub);
}

// `count` chart windows cascaded or tiled over the area, at no less than the least size of
// any of `windows` (those to place, the first also for the title bar).
std::vector<WindowRect> ArrangedRects(WindowArrangement arrangement, int count, QMdiArea& area,
                                      const QList<QMdiSubWindow*>& windows) {
  const QSize size = ArrangementArea(area);
  const WindowSize least = ChartLeastSize(windows);
  return arrangement == WindowArrangement::Cascade
             ? CascadeRects(count, TitleBarHeight(*windows.front()), size.width(), size.height(), least)
             : TileRects(count, size.width(), size.height(), arrangement, least);
}

// Puts each window at its rect, the active one (if any) last: each resize makes its window
// the current chart, and the active one is the chart the selectors must show afterwards.
void PlaceWindows(const QList<QMdiSubWindow*>& windows, const std::vector<WindowRect>& rects,
                  const QMdiSubWindow* active) {
  qsizetype last = -1;
  for (qsizetype i = 0; i < windows.size(); ++i) {
    if (windows[i] == active) {
      last = i;
      continue;
    }
    const WindowRect& r = rects[static_cast<size_t>(i)];
    windows[i]->setGeometry(r.x, r.y, r.width, r.height);
  }
  if (last < 0) return;
  const WindowRect& r = rects[static_cast<size_t>(last)];
  windows[last]->setGeometry(r.x, r.y, r.width, r.height);
}

}  // namespace

LastStateUi::LastStateUi(MainMDI& main, ChartWindows& charts, ChartCommandsUi& chart_commands,
                         RecentFilesMenu& recent, SelectorLists& selectors, const ObjectSelection& selection,
                         ShellState& state, const ShellEnvironment& env, const ShellServices& services)
    : QObject(&main),
      main_(main),
      charts_(charts),
      chart_commands_(chart_commands),
      recent_(recent),
      selectors_(selectors),
      selection_(selection),
      state_(state),
      env_(env),
      services_(services) {
  EndProcess = [] { QCoreApplication::exit(0); };
  CommandTable& commands = main_.Commands();
  commands.Attach("ID_Exit", [this] { ExitApplication(); });
  for (const auto& [item, arrangement] :
       {std::pair<const char*, WindowArrangement>{"ID_TileHorizontally", WindowArrangement::TileHorizontally},
        {"ID_TileVertically", WindowArrangement::TileVertically},
        {"ID_Cascade", WindowArrangement::Cascade},
        {"ID_ArrangeIcons", WindowArrangement::ArrangeIcons}}) {
    commands.Attach(item, [this, arrangement] { ArrangeCommand(arrangement); });
  }
  MainWindowSlots& steps = main_.Slots();
  steps.Closing = [this] { return Closing(); };
  steps.OpenLastPortfolio = [this] { OpenLastPortfolio(); };
  steps.ReadCsv = [this] { ReadCsv(); };
}

// ---- closing ----

void LastStateUi::ExitApplication() {
  // Each layout is saved whatever became of the one before.
  for (int toolbar = 1; toolbar <= 3; ++toolbar) (void)chart_commands_.SaveToolbarLayout(toolbar);
  main_.close();
}

bool LastStateUi::Closing() {
  if (closed_) return true;
  if (closing_) return false;  // a second request while the first runs
  closing_ = true;
  // Asked before anything is closed or collected, so that a refused save leaves the
  // program exactly as it was.
  const PortfolioState& portfolio = state_.Portfolio;
  if (portfolio.PortfolioOpen && portfolio.PortfolioChanged) {
    const LanguageState& language = state_.Language();
    const int answer = env_.Presenter.Show(
        {TranslateText("Du har en portfölj öppen. Vill du spara ändringarna i denna innan du "
                       "avslutar?",
                       language),
         TranslateText("Meddelande", language), MessageIcon::None, MessageButtons::YesNoBothAct});
    // "No" throws the changes away: only that button goes on unsaved. A box closed
    // unanswered leaves the program as it was.
    if (answer != kAnswerYes && answer != kAnswerNo) {
      closing_ = false;
      return false;
    }
    if (answer == kAnswerYes) {
      const PortfolioSaveOutcome saved = services_.SavePortfolio
                                             ? services_.SavePortfolio()
                                             : PortfolioSaveOutcome{PortfolioSaveResult::Cancelled, {}};
      if (saved.result == PortfolioSaveResult::Failed) ShowErrorMessage(GetMessenger(), saved.message);
      if (saved.result != PortfolioSaveResult::Saved) {
        closing_ = false;
        return false;
      }
    }
  }
  QueryUnload();
  // The settings record saved at exit is the last window collected, whatever the
  // windows' own closing makes current.
  const std::int32_t chart = state_.Chart.ActiveChartIndex;
  for (Frm_OwnGraph* window : charts_.Windows()) window->SubWindow()->close();
  state_.Chart.ActiveChartIndex = chart;
  SaveStateAndQuit();
  closed_ = true;
  closing_ = false;
  return true;
}

void LastStateUi::QueryUnload() {
  (void)charts_.Driver().StoreTrendLines();
  SaveLastCharts();
}

void LastStateUi::SaveLastCharts() {
  const CollectedCharts collected = Collect();
  (void)env_.Settings.Save(kMisc, "LastCharts", collected.last_charts);
  (void)env_.Settings.Save(kMisc, kLastChartPlacesKey, collected.places);
  (void)env_.Settings.Save(kMisc, kLastChartIndicatorsKey, collected.indicators);
}

void LastStateUi::SaveStateAndQuit() {
  // Every step runs whatever became of the ones before: one refused write loses only
  // its own part of the state.
  SettingsStore& settings = env_.Settings;
  (void)chart_commands_.SaveToolbarLayout(1);
  (void)chart_commands_.SaveToolbarLayout(3);
  (void)settings.Save(
      kMisc, "LastItems",
      FormatLastItems({main_.Position(Selector::Group), main_.Position(Selector::Object),
                       main_.Position(Selector::Indicator1), main_.Position(Selector::Indicator2)}));
  (void)settings.Save(kMisc, "Lang", std::to_string(state_.Language().CurrentLanguage));
  (void)settings.Save(kMisc, "LastPortfolio", state_.Portfolio.LastPortfolioPath);
  (void)recent_.SaveMRUFileList();
  (void)SaveGraphSettings(settings, state_.Chart);
  (void)SaveColorSettings(settings, state_.Chart);
  (void)WriteCsv();
  if (EndProcess) EndProcess();
}

// ---- last state ----

std::string LastStateUi::CollectOpenChartWindows() {
  return Collect().last_charts;
}

LastStateUi::CollectedCharts LastStateUi::Collect() {
  QMdiArea& area = *main_.MdiArea();
  // Every window's state and place is read before any comes to the front: Qt maximises a
  // window activated while another is maximised. Minimised windows are not reopened, a
  // maximised one is; "Form1" was never drawn.
  struct Taken {
    QMdiSubWindow* sub;
    QRect place;
    bool maximised;
  };
  std::vector<Taken> taken;
  for (QMdiSubWindow* sub : ChartSubWindows(area)) {
    auto* window = qobject_cast<Frm_OwnGraph*>(sub->widget());
    if (sub->isMinimized() || window->Caption() == "Form1") continue;
    taken.push_back({sub, sub->geometry(), sub->isMaximized()});
  }
  std::vector<std::string> tags;
  std::vector<ChartWindowPlace> places;
  std::vector<ChartWindowIndicators> indicators;
  for (const Taken& t : taken) {
    auto* window = qobject_cast<Frm_OwnGraph*>(t.sub->widget());
    area.setActiveSubWindow(t.sub);
    t.sub->show();
    // The current chart; the selectors and buttons follow it. Marked as coming to the front
    // so the tick synchronises even when its object and group equal the window before it
    // (its own tick never ran while it was behind), or the tag would carry that window's chart.
    window->Vars().SyncState = kSyncInactive;
    window->syncTimer_Timer();
    const std::string tag =
        CollectedChartTag(charts_.Driver().BuildTag(), main_.Commands().IsChecked(kFishNetButton));
    window->Vars().Tag = tag;
    tags.push_back(tag);
    places.push_back({state_.Chart.ActiveChartIndex, t.place.x(), t.place.y(), t.place.width(),
                      t.place.height(), t.maximised});
    const ChartSettings& chart = ActiveChart(state_.Chart);
    indicators.push_back({state_.Chart.ActiveChartIndex, chart.Indicator1, chart.Indicator2});
  }
  return {JoinLastCharts(tags), FormatChartWindowPlaces(places), FormatChartWindowIndicators(indicators)};
}

Status LastStateUi::WriteCsv() {
  return WriteLastStateFile(env_.Files, state_.Startup.ProgramFolder,
                            env_.Settings.Get(kMisc, "LastCharts", ""));
}

void LastStateUi::OpenLastPortfolio() {
  // A portfolio named on the command line was opened by the load: it is the one wanted.
  const std::string path = env_.Settings.Get(kMisc, "LastPortfolio", "");
  const bool command_line_named_one = !TrimBlanks(state_.CommandLine).empty();
  if (!path.empty() && !command_line_named_one && services_.OpenLastPortfolio)
    services_.OpenLastPortfolio(path);
  if (state_.Portfolio.ReportListOpen && services_.RefreshReport) services_.RefreshReport();
  // Without a portfolio the object selector keeps the group's objects the load listed.
  const PortfolioState& portfolio = state_.Portfolio;
  if (!portfolio.PortfolioOpen) {
    // The last run ended on the group "Portfölj" but its portfolio did not open (one of the
    // other storage mode, or gone): that group lists nothing, so the start goes on from
    // "Alla" as it would without a last portfolio.
    if (main_.Position(Selector::Group) == GroupEntry::kPortfolio && main_.Count(Selector::Object) == 0)
      main_.SetPosition(Selector::Group, GroupEntry::kAll);
    return;
  }
  ListPortfolioObjects(portfolio, selectors_);
}

void LastStateUi::PressForDrawing(const QString& key) {
  chart_commands_.SetButtonForDrawing(key, true);
}

void LastStateUi::GiveStoredIndicators(const std::vector<ChartWindowIndicators>& stored,
                                       std::vector<bool>& taken, std::int32_t chart_index) {
  const ChartWindowIndicators* entry = TakeStoredEntry(stored, taken, chart_index);
  if (entry == nullptr) return;
  // A name the selectors do not list (an indicator this version lacks, a damaged value)
  // leaves that pane the indicator every new window gets.
  ChartSettings& chart = ActiveChart(state_.Chart);
  const auto take = [this](Selector selector, const std::string& name, std::string& field) {
    if (FindIndicatorEntry(selectors_.Entries(selector), name, state_.Language()) >= 0) field = name;
  };
  take(Selector::Indicator1, entry->indicator1, chart.Indicator1);
  take(Selector::Indicator2, entry->indicator2, chart.Indicator2);
  chart_commands_.ShowIndicators(chart.Indicator1, chart.Indicator2);
}

void LastStateUi::ReadCsv() {
  CommandTable& commands = main_.Commands();
  MainWindowFlags& flags = state_.MainWindow;
  const std::string& folder = state_.Startup.ProgramFolder;
  const QString show_chart = ChartButton(1);
  const QString new_chart = ChartButton(2);
  const Result<LastStateFile> file = LastStateFileExists(env_.Files, folder)
                                         ? ReadLastStateFile(env_.Files, folder)
                                         : Result<LastStateFile>(Status(ErrorCode::NotFound, {}));
  if (!file.ok()) {
    // No file (or one that cannot be read, which is replaced at exit): one chart window on
    // the first object of all.
    commands.SetChecked(show_chart, true);
    commands.SetChecked(new_chart, true);
    main_.SetPosition(Selector::Group, GroupEntry::kAll);
    // As "Ny Kurs/indikator diagram" does: the new window loads its object, and with it that
    // object's stored lines, so that lines drawn there are stored too.
    charts_.OpenNewWindowOnObject();
    return;
  }
  if (file->empty) return;

  const int button_count = main_.ToolbarButtonCount(2);
  const std::vector<ChartWindowIndicators> stored_indicators =
      ParseChartWindowIndicators(env_.Settings.Get(kMisc, std::string(kLastChartIndicatorsKey), ""));
  std::vector<bool> indicators_taken(stored_indicators.size(), false);
  ReopenedPlaces places;
  places.stored = ParseChartWindowPlaces(env_.Settings.Get(kMisc, std::string(kLastChartPlacesKey), ""));
  places.taken.assign(places.stored.size(), false);
  for (const LastStateLine& line : file->lines) {
    const int group = FindGroupEntry(selectors_.Entries(Selector::Group), line.group);
    if (group < 0) continue;
    flags.newState = false;
    flags.visitedID_Group_Click = false;
    // A line passed over puts the selectors back as they stood, on the object loaded last:
    // the windows reopened before it take the selectors to be in step with the object in
    // force, and one whose own positions they then showed would draw that object. Before
    // any window is reopened no object is selected, so that the first activation opens a
    // chart on the group's first object, as a start without the file does.
    const int group_before = main_.Position(Selector::Group);
    const int object_before = main_.Position(Selector::Object);
    const auto pass_over = [&] {
      flags.newState = false;
      if (group_before >= 0)
        SetListedPositions(group_before, charts_.Windows().isEmpty() ? -1 : object_before);
      flags.newState = true;
    };
    SetListedPositions(group);
    const int object = FindObjectEntry(selectors_.Entries(Selector::Object), line.object);
    if (object < 0) {
      pass_over();
      continue;
    }
    // An object whose prices no longer hold two days gets no window: the line is passed
    // over with its message, before its chart index or object is taken up.
    if (!selection_.HasTwoDaysAt(object)) {
      ShowInfoMessage(GetMessenger(), kTwoDaysMessage);
      pass_over();
      continue;
    }
    // The file's index places the new window; the index in force comes back when no window
    // opens all the same, so nothing reads a chart record beyond the table.
    const std::int32_t chart_before = state_.Chart.ActiveChartIndex;
    const qsizetype windows_before = charts_.Windows().size();
    state_.Chart.ActiveChartIndex = line.chart_index;
    commands.SetChecked(show_chart, true);
    commands.SetChecked(new_chart, true);
    flags.IdObject_Index = object;
    flags.NewChartObjectSelected = true;
    if (state_.Startup.MetaStockMode) flags.newStateMA = true;
    flags.lst_Sel_Indx_grp = group;
    flags.lst_Sel_Indx_obj = object;
    // The line's object, checked above, is the one the window opens on, whatever the
    // object in force holds; the selector shows it without loading it, so that the load
    // below draws the window, once.
    selectors_.ShowEntry(Selector::Object, object);
    charts_.ShowNewGraphFormThenLoad(ChartDriver::OpeningObject::CheckedByCaller, [&] {
      if (charts_.Windows().size() == windows_before) return;
      // Before its object loads and its pane buttons run, so that their redraws show its
      // own indicators.
      GiveStoredIndicators(stored_indicators, indicators_taken, line.chart_index);
      // And the buttons of its line, so that the load draws it once as it is to be.
      falseToolBarButtons();
      for (const LastStateButton& button : line.buttons) {
        if (button.fishnet)
          PressForDrawing(kFishNetButton);
        else if (button.number >= 1 && button.number <= button_count)
          PressForDrawing(ChartButton(button.number));
      }
      // And its place: a window resized after its drawing is drawn again.
      PlaceReopenedWindow(charts_.Windows().back()->SubWindow(), line.chart_index, places);
      // The new window loads its object with that object's stored lines, so that lines
      // drawn there are stored (its resize no longer reloads the object it shows).
      if (flags.NewChartObjectSelected) main_.Click(Selector::Object);
    });
    // The remembered position was this line's alone: a window opened later ("Ny portfölj...",
    // "Ny Kurs/indikator diagram") takes the object its selector shows, not this one's place
    // in the list, which a resize before its load would select and load in its stead.
    flags.newStateMA = false;
    flags.newState = true;
    if (charts_.Windows().size() == windows_before) {
      // The line is passed over: its message has been shown once by the open; the next
      // line goes on from the chart in force.
      state_.Chart.ActiveChartIndex = chart_before;
      flags.NewChartObjectSelected = false;
      if (charts_.Windows().isEmpty()) commands.SetChecked(show_chart, false);
      pass_over();
      continue;
    }
  }
  FinishReopenedPlaces(places);
  if (file->ended_by_empty_line) {
    main_.Click(Selector::Group);
    // "Visa graf vid uppstart" decides here; button 1 only says whether a chart is open.
    if (charts_.Windows().isEmpty() && state_.Parameters.GraphAtStartup == 1) {
      commands.SetChecked(show_chart, true);
      commands.Run(show_chart);
    }
  }
  flags.newState = true;
}

void LastStateUi::SetListedPositions(int group, std::optional<int> object) {
  MainWindowFlags& flags = state_.MainWindow;
  // The group's click runs also when selected already. With own files "Alla" and the search
  // results would select their first entry with it, loading that object into the window the
  // line before opened: the object's click is held back. The MetaStock fill selects
  // nothing, and would list nothing with the click held back.
  const bool suppressed = flags.SuppressObjectClick;
  flags.SuppressObjectClick = !state_.Startup.MetaStockMode;
  main_.SetPosition(Selector::Group, group);
  if (object) selectors_.ShowEntry(Selector::Object, *object);
  flags.SuppressObjectClick = suppressed;
}

void LastStateUi::PlaceReopenedWindow(QMdiSubWindow* sub, std::int32_t chart_index, ReopenedPlaces& places) {
  const ChartWindowPlace* place = TakeStoredEntry(places.stored, places.taken, chart_index);
  if (place == nullptr) {
    places.unplaced << sub;
    return;
  }
  const QSize area = main_.MdiArea()->viewport()->size();
  const WindowRect rect = PlaceInsideArea(*place, area.width(), area.height());
  if (sub->isMaximized()) sub->showNormal();
  sub->setGeometry(rect.x, rect.y, rect.width, rect.height);
  ++places.placed;
  // Maximised last: a window arranged after a maximised one would show maximised too.
  if (place->maximised) places.maximised << sub;
}

void LastStateUi::FinishReopenedPlaces(ReopenedPlaces& places) {
  QList<QMdiSubWindow*> unplaced;
  for (const QPointer<QMdiSubWindow>& sub : places.unplaced)
    if (sub) unplaced << sub;
  ArrangeUnplaced(unplaced, places.placed);
  for (const QPointer<QMdiSubWindow>& sub : places.maximised)
    if (sub) sub->showMaximized();
}

void LastStateUi::ArrangeUnplaced(const QList<QMdiSubWindow*>& windows, int placed) {
  if (windows.isEmpty()) return;
  const double code = Val(env_.Settings.Get(kMisc, std::string(kLastViewKey), "0"));
  WindowArrangement arrangement = ArrangementFromCode(code >= 0 && code <= 3 ? static_cast<int>(code) : 0);
  // Arrange Icons lines up minimised windows only, and reopened windows are normal ones:
  // left alone they would lie on top of each other.
  if (arrangement == WindowArrangement::ArrangeIcons) arrangement = WindowArrangement::Cascade;
  // Alone in a cascade, a window would take the whole area, over the windows at their place.
  const int first = arrangement == WindowArrangement::Cascade ? placed : 0;
  std::vector<WindowRect> rects =
      ArrangedRects(arrangement, first + static_cast<int>(windows.size()), *main_.MdiArea(), windows);
  rects.erase(rects.begin(), rects.begin() + first);
  for (QMdiSubWindow* sub : windows)
    if (sub->isMaximized()) sub->showNormal();
  PlaceWindows(windows, rects, nullptr);
}

void LastStateUi::falseToolBarButtons() {
  // Only the toggles: the zoom and bar-width buttons are actions that would change the
  // chart on every pass, and the periods keep their state.
  const auto release = [this](const QString& key) { chart_commands_.SetButtonForDrawing(key, false); };
  release(kFishNetButton);
  const int count = main_.ToolbarButtonCount(2);
  for (const CommandRow* row : ToolbarRows(2)) {
    const int number = row->ButtonPosition()->second;
    if (row->kind != RowKind::Command || row->style != ButtonStyle::Check || number < 3 || number >= count)
      continue;
    release(ChartButton(number));
  }
}

void LastStateUi::OpenChartPerObject() {
  // As a reopened window: an object without two days of prices gets none, rather than a
  // window left on the object before it.
  std::vector<int> positions;
  for (int i = 0; i < main_.Count(Selector::Object); ++i) {
    if (selection_.HasTwoDaysAt(i))
      positions.push_back(i);
    else
      ShowInfoMessage(GetMessenger(), kTwoDaysMessage);
  }
  QList<QMdiSubWindow*> opened;
  for (const int position : positions) {
    // The window takes its object from the selector; the object in force stays until the
    // load, so that nothing is loaded into the window before.
    selectors_.ShowEntry(Selector::Object, position);
    const qsizetype before = charts_.Windows().size();
    charts_.ShowNewGraphFormThenLoad(ChartDriver::OpeningObject::CheckedByCaller, [&] {
      if (charts_.Windows().size() == before) return;
      falseToolBarButtons();
      // Where the cascade of them all puts it, before it is drawn: a window resized after
      // its drawing is drawn again.
      QMdiSubWindow* sub = charts_.Windows().back()->SubWindow();
      opened << sub;
      const std::vector<WindowRect> rects = ArrangedRects(
          WindowArrangement::Cascade, static_cast<int>(positions.size()), *main_.MdiArea(), opened);
      const WindowRect& r = rects[static_cast<size_t>(opened.size() - 1)];
      sub->setGeometry(r.x, r.y, r.width, r.height);
      state_.MainWindow.NewChartObjectSelected = true;
      main_.Click(Selector::Object);
    });
  }
}

// ---- arrangements ----

void LastStateUi::Arrange(WindowArrangement arrangement) {
  QMdiArea& area = *main_.MdiArea();
  if (arrangement == WindowArrangement::ArrangeIcons) {
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* sub : ChartSubWindows(area))
      if (sub->isMinimized()) icons << sub;
    if (icons.isEmpty()) return;
    const QSize size = ArrangementArea(area);
    const QSize icon = icons.front()->size();
    PlaceWindows(
        icons,
        IconRects(static_cast<int>(icons.size()), icon.width(), icon.height(), size.width(), size.height()),
        nullptr);
    return;
  }
  // The normal windows: tiles in opening order, so that each keeps its cell from one
  // arrangement to the next; a cascade in stacking order with the active window last, in
  // front.
  const bool cascade = arrangement == WindowArrangement::Cascade;
  const QList<QMdiSubWindow*> charts = ChartSubWindows(area);
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : cascade ? area.subWindowList(QMdiArea::StackingOrder) : charts)
    if (charts.contains(sub) && !sub->isMinimized() && sub->isVisible()) windows << sub;
  if (windows.isEmpty()) return;
  // The chart window in front: the active one, or while a tool window ("Sökning",
  // "Optimering") is active, the chart window active last, whose object the selectors show.
  QMdiSubWindow* active = area.activeSubWindow();
  QMdiSubWindow* tool = nullptr;
  if (active != nullptr && !charts.contains(active) && active->isVisible() && !active->isMinimized()) {
    tool = active;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::ActivationHistoryOrder))
      if (windows.contains(sub)) active = sub;
  }
  if (!windows.contains(active)) active = nullptr;
  if (cascade && active) windows.move(windows.indexOf(active), windows.size() - 1);
  // Every one normal before any moves: Qt shows a window maximised while another is.
  for (QMdiSubWindow* sub : windows)
    if (sub->isMaximized()) sub->showNormal();
  PlaceWindows(windows, ArrangedRects(arrangement, static_cast<int>(windows.size()), area, windows), active);
  // Stacked in arrangement order: each window of a cascade in front of the one before it,
  // and tiles that must overlap (an area too small for their grid) each showing its left
  // or top part. The active chart window ends in front of them, and an active tool window
  // stays in front of all, with the keyboard focus it has.
  for (QMdiSubWindow* sub : windows) sub->raise();
  if (active) active->raise();
  if (tool) tool->raise();
}

void LastStateUi::ArrangeCommand(WindowArrangement arrangement) {
  Arrange(arrangement);
  (void)env_.Settings.Save(kMisc, kLastViewKey, std::to_string(static_cast<int>(arrangement)));
}

}  // namespace pk
