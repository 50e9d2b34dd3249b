// Start-up and chart switching through the whole program assembly, offscreen: the load of
// a 2,000-object folder with its splash up to the painted main window, and the next object
// on a 7,500-bar chart whose objects each have a stored trend line, a new chart window on
// such an object, from its button to the painted window (also the first of a fresh
// process), twelve windows opened and closed with the memory the process keeps, and a new
// portfolio's windows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench_application.h"
#include "chartwindow/ui/frm_own_graph.h"
#include "core/catalogue.h"
#include "core/day_numbers.h"
#include "core/text_codec.h"
#include "core/workspace.h"
#include "portfolio/ui/object_picker_dialogs.h"
#include "portfolio/ui/transaction_dialogs.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "screening/ui/search_dialog.h"
#include "screening/ui/search_result_window.h"
#include "shell/last_state.h"
#include "shell/object_selection.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/object_selector_strip.h"
#include "shell/ui/program_start.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/splash_window.h"

namespace pk {
namespace {

constexpr int kObjects = 2000;
constexpr int kLongObjects = 10;  // the first ten have 7,500 bars, the rest 5,000

// Shows nothing; a question with a No is answered No (a portfolio left unsaved, so that
// "Ny portfölj..." over an open one goes on), any other box OK.
class NoBoxes final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override {
    return request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel
               ? kAnswerNo
               : kAnswerOk;
  }
};

// A child process of BM_FirstNewChartWindow works in its parent's folder.
constexpr const char* kFolderVariable = "PK_BENCH_STARTUP_FOLDER";

// The folders of one program: "prog" (settings, workspace) and "data" (catalogue, groups
// and 2,000 price files; the 5,000-bar ones are hard links to one file). Removed at exit
// by the process that wrote them.
class StartupFolder {
 public:
  StartupFolder() : root_(fs::temp_directory_path() / ("pk-bench-startup-" + std::to_string(::getpid()))) {
    if (const char* given = std::getenv(kFolderVariable); given != nullptr && *given != 0) {
      root_ = given;
      owned_ = false;
      return;
    }
    fs::remove_all(root_);
    fs::create_directories(data());
    fs::create_directories(prog());
    std::vector<double> days = sample::TradingDays(ToDayNumber(1980, 1, 1), ToDayNumber(2015, 12, 31));
    days.resize(7500);
    const PriceSeries long_series = sample::RandomWalk(2000, days, {});
    PriceSeries short_series(long_series.begin(), long_series.begin() + 5001);
    const Bytes long_file = sample::EncodePriceFile(long_series);
    const Bytes short_file = sample::EncodePriceFile(short_series);
    Catalogue catalogue;
    catalogue.GroupNames = {"", "Industri", "Bank", "Handel"};
    catalogue.GroupCount = 3;
    for (int k = 1; k <= kObjects; ++k) {
      const std::string code = "P" + std::to_string(k);
      if (k <= kLongObjects)
        Write(data() / (code + ".prc"), long_file);
      else if (k == kLongObjects + 1)
        Write(data() / (code + ".prc"), short_file);
      else
        fs::create_hard_link(data() / ("P" + std::to_string(kLongObjects + 1) + ".prc"),
                             data() / (code + ".prc"));
      catalogue.InvestmentArray.push_back(
          {FixedText(code, 20), FixedText("Objekt " + std::to_string(100000 + k), 20), k % 3 + 1});
    }
    catalogue.InvestmentCount = kObjects;
    Write(data() / kObjectInfoFileName, *sample::EncodeObjectInfoFile(catalogue));
    Write(data() / kGroupInfoFileName, sample::EncodeGroupInfoFile(catalogue));
    SettingsStore settings(settings_path());
    SettingsStore::Batch batch(settings);
    batch.Save("Directories", "Path", prog().string() + "/");
    batch.Save("Directories", "DataPath", data().string() + "/");
    batch.Save("MISC", "FeedFormat", "PK");
  }
  ~StartupFolder() {
    if (owned_) fs::remove_all(root_);
  }
  fs::path root() const { return root_; }
  fs::path data() const { return root_ / "data"; }
  fs::path prog() const { return root_ / "prog"; }
  fs::path settings_path() const { return root_ / "settings.ini"; }
  QString lock_path() const { return QString::fromStdString((root_ / "pk.lock").string()); }

 private:
  static void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path root_;
  bool owned_ = true;
};

const StartupFolder& Folder() {
  static const StartupFolder folder;
  return folder;
}

// One started program over the folder: built, loaded with its splash, main window painted.
struct StartedProgram {
  SettingsStore settings{Folder().settings_path()};
  NoBoxes presenter;
  std::unique_ptr<Program> program;
  SingleInstance instance{Folder().lock_path()};

  StartedProgram() {
    ProgramEnvironment env{settings, DiskFileSystem(), presenter};
    env.ChartTimers = false;
    program = std::make_unique<Program>(env);
    program->Main().resize(1600, 1000);
    (void)RunSplashLoad(program->State(), program->Environment(), program->Splash(), instance,
                        program->Load(), program->Main());
    program->Main().repaint();
    QCoreApplication::processEvents();
  }
};

// The workspace file exists (a first start has written it) before the timed starts.
void FirstStart() {
  static const bool done = [] {
    StartedProgram once;
    return true;
  }();
  (void)done;
}

void BM_StartUp(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  for (auto _ : state) {
    StartedProgram started;
    benchmark::DoNotOptimize(started.program->State().Workspace.WorkspaceCount());
  }
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stored trend line on each long object, written to the workspace file as a user's lines are.
void StoreALineOnEachLongObject(StartedProgram& started) {
  ShellState& shell = started.program->State();
  for (std::int32_t k = 1; k <= kLongObjects; ++k) {
    TrendLine& line = shell.Workspace.Record(k).Lines.Line(1, 1);
    line.InUse = kFlagTrue;
    line.Date1 = ToDayNumber(2000, 3, 1);
    line.Date2 = ToDayNumber(2005, 6, 1);
    line.Price1 = 90;
    line.Price2 = 140;
  }
  const Messenger messenger{&started.presenter, &shell.Language()};
  (void)WriteWorkspaceSettings(shell.Workspace, DiskFileSystem(), shell.Startup.ProgramFolder, messenger);
}

// The started program's main window shown, settled, on object 1 ("Objekt 100001", first in
// "Alla"), each long object with its stored line, loaded with no chart window open.
MainMDI& ShowOnTheFirstObject(StartedProgram& started) {
  StoreALineOnEachLongObject(started);
  MainMDI& main = started.program->Main();
  main.SetPosition(Selector::Group, GroupEntry::kAll);
  main.SetPosition(Selector::Object, 0);
  main.show();
  for (int round = 0; round < 50; ++round)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  return main;
}

// A started program with a chart window open on object 1 (7,500 bars), each of the long
// objects with a stored trend line.
struct ChartOnLongObject {
  StartedProgram started;
  Program& program = *started.program;
  ShellState& shell = program.State();

  ChartOnLongObject() {
    StoreALineOnEachLongObject(started);
    ObjectSelection& selection = program.ObjectSelector().Selection();
    program.Main().Commands().SetChecked("Toolbar2.1", true);
    program.Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    // Object 1 shown: step back from wherever the start left the selector.
    for (int guard = 0; guard < kObjects && shell.Objects.CurrentObjectIndex != 1; ++guard)
      selection.PreviousObject();
  }
};

// Objects 1 and 2 in turn (both 7,500 bars, each with a stored trend line) in the open
// chart window, as the next- and previous-object commands step.
void BM_NextObject(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  ChartOnLongObject chart;
  ObjectSelection& selection = chart.program.ObjectSelector().Selection();
  bool forward = true;
  for (auto _ : state) {
    if (forward)
      selection.NextObject();
    else
      selection.PreviousObject();
    forward = !forward;
    QCoreApplication::processEvents();
  }
  state.counters["bars"] = BarCount(chart.shell.Objects.ActivePrices);
  state.counters["object"] = chart.shell.Objects.CurrentObjectIndex;
}
BENCHMARK(BM_NextObject)->Unit(benchmark::kMillisecond)->UseRealTime();

// Remembers which chart windows have painted since it was last cleared.
class PaintWatch final : public QObject {
 public:
  PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool Painted(const QObject* window) const { return painted_.contains(window); }
  void Clear() { painted_.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<Frm_OwnGraph*>(watched) != nullptr)
      painted_.insert(watched);
    return false;
  }

 private:
  QSet<const QObject*> painted_;
};

// The button clicked, up to the new window's paint. Apart, so that a profiler can take it
// alone.
[[gnu::noinline]] void ClickNewWindow(QAction& button, const ChartWindows& windows,
                                      const PaintWatch& paints) {
  button.trigger();
  QCoreApplication::processEvents();
  // Whatever the window system still owes the new window before it shows.
  for (int round = 0; round < 10 && !windows.Windows().empty() && !paints.Painted(windows.Windows().back());
       ++round)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// "Ny Kurs/indikator diagram" (its toolbar button) on object 1 (7,500 bars, a stored trend
// line) beside the open window, as the user clicks it: the new window loads its object and
// draws, up to its first paint; closed again outside the timing.
void BM_NewChartWindow(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  ChartOnLongObject chart;
  ChartWindows& windows = chart.program.Charts();
  QAction* button = chart.program.Main().Commands().Action("Toolbar2.2");
  const int open = static_cast<int>(windows.Windows().size());
  PaintWatch paints;
  for (auto _ : state) {
    ClickNewWindow(*button, windows, paints);
    state.PauseTiming();
    if (windows.Windows().size() != open + 1 || !paints.Painted(windows.Windows().back()) ||
        chart.shell.Objects.CurrentObjectIndex != 1)
      state.SkipWithError("no new chart window painted on object 1");
    windows.Windows().back()->SubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    paints.Clear();
    state.ResumeTiming();
  }
  state.counters["bars"] = BarCount(chart.shell.Objects.ActivePrices);
}
BENCHMARK(BM_NewChartWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first new chart window of a fresh process, as a user meets it after a start: the
// program started over the folder (the workspace written by a start before), its main
// window shown and painted, object 1 (7,500 bars, a stored trend line) in force, with the
// one chart window a start without a last state opens, or with none (a last state of no
// windows); then "Ny Kurs/indikator diagram" clicked once, up to the new window's paint.
// Each iteration is a new process (this program again, running only that), so that fonts,
// caches, first allocations and lazy set-up are paid as a user pays them; the time is the
// click's alone, as the child measured it, and so are the page faults counted beside it.
[[noreturn]] void FirstNewWindowInThisProcess() {
  StartedProgram started;
  Program& program = *started.program;
  ShellState& shell = program.State();
  MainMDI& main = ShowOnTheFirstObject(started);
  ChartWindows& windows = program.Charts();
  PaintWatch paints;
  QAction* button = main.Commands().Action("Toolbar2.2");
  const qsizetype open = windows.Windows().size();
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  const auto begin = std::chrono::steady_clock::now();
  button->trigger();
  QCoreApplication::processEvents();
  // A first window may wait longer for the window system than a repeated one.
  for (int round = 0;
       round < 400 && windows.Windows().size() == open + 1 && !paints.Painted(windows.Windows().back());
       ++round)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  const auto end = std::chrono::steady_clock::now();
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  const bool painted = windows.Windows().size() == open + 1 && paints.Painted(windows.Windows().back()) &&
                       shell.Objects.CurrentObjectIndex == 1;
  if (!painted)
    std::fprintf(stderr, "windows %d, object %d\n", static_cast<int>(windows.Windows().size()),
                 shell.Objects.CurrentObjectIndex);
  std::printf("first-window-seconds %.9f faults %ld\n",
              painted ? std::chrono::duration<double>(end - begin).count() : -1.0,
              after.ru_minflt + after.ru_majflt - before.ru_minflt - before.ru_majflt);
  std::fflush(stdout);
  std::_Exit(0);  // the measure is taken: no tear-down
}

// The lines a child process of `benchmark` (this program again, running only that over the
// parent's folder) printed.
std::vector<std::string> ChildLines(const std::string& benchmark) {
  const std::string command = std::string(kFolderVariable) + "='" + Folder().root().string() + "' '" +
                              fs::read_symlink("/proc/self/exe").string() + "' --benchmark_filter='^" +
                              benchmark + "' 2>/dev/null";
  std::vector<std::string> lines;
  if (FILE* child = ::popen(command.c_str(), "r")) {
    char text[256];
    while (std::fgets(text, sizeof text, child) != nullptr) lines.emplace_back(text);
    ::pclose(child);
  }
  return lines;
}

// A last state without windows opens none; without a last state the start opens one.
void StartWithWindows(bool windows) {
  const fs::path last_state = Folder().prog() / std::string(kLastStateFileName);
  if (windows)
    fs::remove(last_state);
  else
    std::ofstream{last_state};
}

void BM_FirstNewChartWindow(benchmark::State& state) {
  if (std::getenv(kFolderVariable) != nullptr) {
    bench::EnsureWidgetApplication();
    FirstNewWindowInThisProcess();
  }
  // No program in this process: its single-instance lock would stop the children's.
  struct Click {
    double seconds = -1;
    long faults = 0;
  };
  const auto run_child = [] {
    Click click;
    for (const std::string& line : ChildLines("BM_FirstNewChartWindow/"))
      if (std::sscanf(line.c_str(), "first-window-seconds %lf faults %ld", &click.seconds, &click.faults) ==
          2)
        break;
    return click;
  };
  StartWithWindows(state.range(0) != 0);
  (void)run_child();  // the first start, which writes the workspace file
  double faults = 0;
  for (auto _ : state) {
    const Click click = run_child();
    if (click.seconds < 0) {
      state.SkipWithError("no new chart window painted on object 1 in the child");
      break;
    }
    state.SetIterationTime(click.seconds);
    faults += static_cast<double>(click.faults);
  }
  StartWithWindows(true);  // the other benchmarks start as a first start does
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstNewChartWindow)
    ->ArgName("windows_at_start")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// This process's resident memory, in megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A user's twelve chart windows in a fresh process: the program started over the folder
// with the one chart window of a start without a last state, on object 1 (7,500 bars, a
// stored trend line); eleven more opened with "Ny Kurs/indikator diagram", each up to its
// paint; then Fönster -> "Stäng alla". The time is that of the clicks and the closing; the
// resident memory is taken after the start, with the twelve windows and after closing.
[[noreturn]] void TwelveWindowsInThisProcess() {
  StartedProgram started;
  Program& program = *started.program;
  MainMDI& main = ShowOnTheFirstObject(started);
  ChartWindows& windows = program.Charts();
  PaintWatch paints;
  QAction* button = main.Commands().Action("Toolbar2.2");
  const double at_start = ResidentMegabytes();
  const auto begin = std::chrono::steady_clock::now();
  for (qsizetype open = windows.Windows().size(); open < 12 && open == windows.Windows().size(); ++open)
    ClickNewWindow(*button, windows, paints);
  const double twelve = ResidentMegabytes();
  const auto opened = windows.Windows().size();
  main.Commands().Action("ID_CloseAllChildForms")->trigger();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  const auto end = std::chrono::steady_clock::now();
  const double closed = ResidentMegabytes();
  std::printf(
      "twelve-windows-seconds %.9f rss %.2f %.2f %.2f\n",
      opened == 12 && windows.Windows().empty() ? std::chrono::duration<double>(end - begin).count() : -1.0,
      at_start, twelve, closed);
  std::fflush(stdout);
  std::_Exit(0);
}

void BM_TwelveChartWindowsClosed(benchmark::State& state) {
  if (std::getenv(kFolderVariable) != nullptr) {
    bench::EnsureWidgetApplication();
    TwelveWindowsInThisProcess();
  }
  StartWithWindows(true);
  (void)ChildLines("BM_TwelveChartWindowsClosed");  // the first start, which writes the workspace file
  double at_start = 0, twelve = 0, closed = 0;
  for (auto _ : state) {
    double seconds = -1, rss[3] = {0, 0, 0};
    for (const std::string& line : ChildLines("BM_TwelveChartWindowsClosed"))
      if (std::sscanf(line.c_str(), "twelve-windows-seconds %lf rss %lf %lf %lf", &seconds, &rss[0], &rss[1],
                      &rss[2]) == 4)
        break;
    if (seconds < 0) {
      state.SkipWithError("the child opened no twelve windows or closed not all");
      break;
    }
    state.SetIterationTime(seconds);
    at_start += rss[0];
    twelve += rss[1];
    closed += rss[2];
  }
  state.counters["rss_start_MB"] = benchmark::Counter(at_start, benchmark::Counter::kAvgIterations);
  state.counters["rss_twelve_MB"] = benchmark::Counter(twelve, benchmark::Counter::kAvgIterations);
  state.counters["rss_closed_MB"] = benchmark::Counter(closed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwelveChartWindowsClosed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Answers the two dialogs of "Ny portfölj...": the picker takes the first `objects` objects
// it lists, the deposit is declined.
class NewPortfolioAnswers {
 public:
  explicit NewPortfolioAnswers(int objects) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this, objects] {
      QWidget* up = QApplication::activeModalWidget();
      if (auto* picker = qobject_cast<Frm_AddInvestToPort*>(up)) {
        if (picker == answered_) return;
        answered_ = picker;
        for (int k = 0; k < objects; ++k) {
          picker->List_Invest->setCurrentRow(0);
          picker->addButton->click();
        }
        // Queued: its OK shows the deposit dialog, which this timer answers in turn.
        QMetaObject::invokeMethod(picker->CB_Ok, &QPushButton::click, Qt::QueuedConnection);
      } else if (auto* deposit = qobject_cast<frmCashDeposit*>(up)) {
        deposit->reject();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
  QPointer<QWidget> answered_;
};

// "Ny portfölj..." with 3 or 20 objects (the first ten of 7,500 bars, the rest of 5,000),
// as the user gives it: the picker, the declined deposit, then one chart window per object,
// cascaded, up to every window's paint. The windows are closed again outside the timing.
void BM_NewPortfolio(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  StartedProgram started;
  Program& program = *started.program;
  MainMDI& main = program.Main();
  main.show();
  QCoreApplication::processEvents();
  ChartWindows& windows = program.Charts();
  const int objects = static_cast<int>(state.range(0));
  PaintWatch paints;
  const auto all_painted = [&] {
    const QList<Frm_OwnGraph*> open = windows.Windows();
    return open.size() == objects &&
           std::all_of(open.begin(), open.end(), [&](const Frm_OwnGraph* w) { return paints.Painted(w); });
  };
  for (auto _ : state) {
    {
      NewPortfolioAnswers answers(objects);
      main.Commands().Action("ID_NewPortfolio")->trigger();
    }
    QCoreApplication::processEvents();
    for (int round = 0; round < 400 && !all_painted(); ++round)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    state.PauseTiming();
    if (!all_painted()) {
      state.SkipWithError("not every window of the new portfolio painted");
      break;
    }
    for (Frm_OwnGraph* window : windows.Windows()) window->SubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    paints.Clear();
    state.ResumeTiming();
  }
  state.counters["windows"] = objects;
}
BENCHMARK(BM_NewPortfolio)->ArgName("objects")->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pointer passing over the price pane of a chart window behind the one in front
// (behind:1): a window on object 1 (7,500 bars, its newest shown, a trend line across them)
// lies behind a new window on object 2. Each move there reads that window's chart, bars and
// lines for the tools, and the window in front stays the current chart. Timed: the move's
// handling (the tools, the read-out, the floating box); the repaints it leaves for the event
// loop are the same as over the window in front (behind:0), and not timed.
void BM_PointerOverChartWindow(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  ChartOnLongObject chart;
  ChartWindows& windows = chart.program.Charts();
  chart.program.Main().Commands().Action("Toolbar2.2")->trigger();
  QCoreApplication::processEvents();
  chart.program.ObjectSelector().Selection().NextObject();
  QCoreApplication::processEvents();
  auto* front = dynamic_cast<Frm_OwnGraph*>(chart.shell.Runtime.CurrentChartForm);
  Frm_OwnGraph* behind = nullptr;
  for (Frm_OwnGraph* window : windows.Windows())
    if (window != front && window->Vars().Drawn && BarCount(window->Vars().Plot.ChartBars) == 7500 &&
        window->Vars().Plot.Scaling.FirstBar > 1)
      behind = window;
  if (front == nullptr || behind == nullptr || chart.shell.Objects.CurrentObjectIndex != 2) {
    state.SkipWithError("no window on object 1 behind one on object 2");
    return;
  }
  const PricePlotState& plot = behind->Vars().Plot;
  const PriceBar& from = plot.ChartBars[static_cast<std::size_t>(plot.Scaling.FirstBar)];
  const PriceBar& to = plot.ChartBars.back();
  TrendLine& line = chart.shell.Runtime.TrendLines.Table.Line(behind->Vars().GraphIndex, 1, 2);
  line.InUse = kFlagTrue;
  line.Date1 = from.Date;
  line.Date2 = to.Date;
  line.Price1 = from.Close;
  line.Price2 = to.Close;

  Frm_OwnGraph* window = state.range(0) != 0 ? behind : front;
  const PricePlotState& shown = window->Vars().Plot;
  const QPointF at((shown.PlotLeft + shown.PlotRight) / 2.0, (shown.PlotTop + shown.PlotBottom) / 2.0);
  int step = 0;
  for (auto _ : state) {
    // To and fro: over another bar each time.
    const QPointF point = at + QPointF(step++ % 2 == 0 ? shown.Scaling.Pitch : 0, 0);
    QMouseEvent move(QEvent::MouseMove, point, window->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (chart.shell.Runtime.CurrentChartForm != front) state.SkipWithError("the window behind became current");
  state.counters["bars"] = BarCount(shown.ChartBars);
}
BENCHMARK(BM_PointerOverChartWindow)
    ->ArgName("behind")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The open chart window on object 1 (7,500 bars) made one pixel wider and narrower in turn,
// up to its repaint: what each step of a user's drag of the window's edge costs.
void BM_ResizeRedraw(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  ChartOnLongObject chart;
  ChartWindows& windows = chart.program.Charts();
  if (windows.Windows().empty()) {
    state.SkipWithError("no chart window");
    return;
  }
  QWidget* sub = windows.Windows().front()->SubWindow();
  const QSize base = sub->size();
  bool wider = true;
  for (auto _ : state) {
    sub->resize(base.width() + (wider ? 1 : 0), base.height());
    wider = !wider;
    QCoreApplication::processEvents();
  }
  state.counters["bars"] = BarCount(chart.shell.Objects.ActivePrices);
}
BENCHMARK(BM_ResizeRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screen through its window over the started program's group (2,000 objects, 1,990 of
// 5,000 bars and 10 of 7,500): the 11 indicator criteria ticked, latest 10 days, "Sök"
// clicked up to the result window, which is closed as soon as it shows.
void BM_ScreenThroughWindow(benchmark::State& state) {
  bench::EnsureWidgetApplication();
  FirstStart();
  StartedProgram started;
  MainMDI& main = started.program->Main();
  main.show();
  main.Commands().Action("Toolbar1.9")->trigger();
  QCoreApplication::processEvents();
  frmSearch* dialog = main.MdiArea()->findChild<frmSearch*>();
  if (dialog == nullptr) {
    state.SkipWithError("no search window");
    return;
  }
  for (int k = 0; k < 11; ++k) dialog->CriterionBoxes[static_cast<std::size_t>(k)]->click();
  dialog->daysCombo->setCurrentIndex(9);
  // Closes the result window once the search shows it (its exec returns then).
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* shown = qobject_cast<frmSearchResult*>(QApplication::activeModalWidget()))
      shown->okButton->click();
  });
  closer.start();
  for (auto _ : state) {
    dialog->searchButton->click();
    QCoreApplication::processEvents();
  }
  closer.stop();
  state.counters["objects"] = main.Count(Selector::Object);
  state.counters["result_rows"] = started.program->State().Screening.SearchResultCount;
}
BENCHMARK(BM_ScreenThroughWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace pk
