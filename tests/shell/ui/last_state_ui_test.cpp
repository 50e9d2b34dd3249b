// The main window's closing and the restore of the last chart windows at the next start,
// on the whole program over the sample data in a temporary program folder and settings
// file: the round trip through "LastState.csv", hand-made files, the exit question with a
// changed portfolio, a refused write at exit, the arrangements and the resize rule.
#include "shell/ui/last_state_ui.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "chart/chart_settings.h"
#include "core/small_routines.h"
#include "core/text_codec.h"
#include "core/translation.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

// The disk, with writes of one file refused from a given write on.
class RefusingFiles final : public FileSystem {
 public:
  fs::path refused;
  int writes_before_refusal = -1;  // -1: never refuse
  int refusals_left = 1;

  Result<Bytes> ReadAll(const fs::path& path) const override { return disk_.ReadAll(path); }
  Status WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) override {
    if (Refuse(path)) return Status(ErrorCode::WriteFailed, "refused");
    return disk_.WriteAtomic(path, bytes);
  }
  Result<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes) override {
    if (Refuse(path)) return Status(ErrorCode::WriteFailed, "refused");
    return disk_.WriteTemporary(path, bytes);
  }
  Status Rename(const fs::path& from, const fs::path& to) override { return disk_.Rename(from, to); }
  bool Exists(const fs::path& path) const override { return disk_.Exists(path); }
  bool IsDirectory(const fs::path& path) const override { return disk_.IsDirectory(path); }
  Status Remove(const fs::path& path) override { return disk_.Remove(path); }
  Status CreateFolder(const fs::path& path) override { return disk_.CreateFolder(path); }
  std::vector<std::string> List(const fs::path& folder) const override { return disk_.List(folder); }

 private:
  bool Refuse(const fs::path& path) {
    if (path != refused || writes_before_refusal < 0) return false;
    if (writes_before_refusal > 0) {
      --writes_before_refusal;
      return false;
    }
    if (refusals_left <= 0) return false;
    --refusals_left;
    return true;
  }
  RealFileSystem disk_;
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Rig : test::ProgramOnDisk {
  explicit Rig(FileSystem& files = DiskFileSystem(),
               void (*write_data)(const fs::path&) = test::WriteSampleOwnFiles)
      : ProgramOnDisk(write_data, files) {
    MakeFirstStart();
  }

  // Loads the program, shows the main window and runs its first activation, in the
  // program's order.
  void Start() {
    ended = 0;
    program->LastState().EndProcess = [this] { ++ended; };
    StartShown({1100, 850});
  }
  void Restart() {
    ProgramOnDisk::Restart();
    Start();
  }

  MainMDI& main() { return program->Main(); }
  ChartWindows& charts() { return program->Charts(); }
  QList<Frm_OwnGraph*> Windows() { return charts().Windows(); }
  ShellState& state() { return program->State(); }
  fs::path StateFile() const { return Folder("program") / "LastState.csv"; }
  std::string Setting(const char* section, const char* key) {
    return SettingsStore(Folder("settings.ini")).Get(section, key, "<none>");
  }

  Frm_OwnGraph* OpenAnother() {
    main().Commands().Action("Toolbar2.2")->trigger();
    QCoreApplication::processEvents();
    return Windows().back();
  }
  void Click(const char* key) { main().Commands().Action(key)->trigger(); }
  QString ObjectText(int position) { return main().SelectorBox(Selector::Object)->itemText(position); }
  // The object chosen in the object selector, as a user chooses it.
  void ChooseObject(const QString& name) {
    QComboBox* box = main().SelectorBox(Selector::Object);
    const int entry = box->findText(name);
    if (entry < 0) throw std::logic_error("no object " + name.toStdString());
    box->setCurrentIndex(entry);
    emit box->activated(entry);
  }
  QStringList Captions() {
    QStringList captions;
    for (Frm_OwnGraph* w : Windows()) captions << QString::fromStdString(w->Caption());
    return captions;
  }

  int ended = 0;
};

// A window's place in its area, for a failure's message.
const char* Rect(const QRect& r, const QRect& area) {
  static std::string text;
  text = std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + " in " + std::to_string(area.width()) + "x" +
         std::to_string(area.height());
  return text.c_str();
}

// The name the object selector lists for an object of the sample data: the symbol in
// MetaStock mode.
QString ListedName(const char* name, bool metastock) {
  if (!metastock) return name;
  const sample::SampleData sample = sample::MakeSampleData();
  for (std::int32_t k = 1; k <= sample.catalogue.InvestmentCount; ++k)
    if (TrimBlanks(sample.catalogue.InvestmentArray[static_cast<size_t>(k)].DisplayName) == name)
      return QString("S%1").arg(k);
  throw std::logic_error(std::string("no sample object ") + name);
}

// The tags of the open windows in the normal state, as the exit collects them.
std::string Collected(Rig& rig) {
  return rig.program->LastState().CollectOpenChartWindows();
}

}  // namespace

class LastStateUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

  void aMissingFileOpensOneChartWindow() {
    Rig rig;
    rig.Start();
    QCOMPARE(rig.Windows().size(), 1);
    QVERIFY(rig.main().Commands().IsChecked("Toolbar2.1"));
  }

  void theFileWrittenAtExitReopensTheSameWindows_data() {
    QTest::addColumn<QString>("last_view");
    QTest::addRow("places kept") << QString("places");
    QTest::addRow("no places, no LastView: cascaded") << QString();
    QTest::addRow("no places, LastView 2: tiled side by side") << QString("2");
  }
  void theFileWrittenAtExitReopensTheSameWindows() {
    QFETCH(QString, last_view);
    Rig rig;
    rig.Start();
    QCOMPARE(rig.Windows().size(), 1);
    // Window 2 on another object, in the week, with Bollinger bands and FishNet; window 3
    // minimised.
    rig.OpenAnother();
    rig.main().SetPosition(Selector::Object, 2);
    rig.Click("Toolbar2.9");
    rig.Click("Toolbar2.21");
    rig.Click("Toolbar1.14");
    Frm_OwnGraph* third = rig.OpenAnother();
    third->SubWindow()->showMinimized();
    QCoreApplication::processEvents();
    const std::string expected = Collected(rig);
    QCOMPARE(std::count(expected.begin(), expected.end(), ','), 1);
    QVERIFY2(expected.find("##9##") != std::string::npos && expected.find("##21##") != std::string::npos &&
                 expected.ends_with("F14##"),
             expected.c_str());
    if (!last_view.isEmpty() && last_view != "places")
      QVERIFY(rig.settings->Save("Misc", "LastView", last_view.toStdString()).ok());
    const QRect first_place = rig.Windows()[0]->SubWindow()->geometry();
    const QRect second_place = rig.Windows()[1]->SubWindow()->geometry();

    rig.main().close();
    QCOMPARE(rig.ended, 1);
    QVERIFY(rig.presenter.shown().empty());  // no portfolio: no question
    QCOMPARE(rig.Setting("Misc", "LastCharts"), expected);
    const std::string file = FileText(rig.StateFile());
    QCOMPARE(std::count(file.begin(), file.end(), '\n'), 2);
    QVERIFY2(file.find(",9,") != std::string::npos && file.ends_with(",21,24,F14\r\n"), file.c_str());

    // Settings of an earlier version hold no places: the windows are arranged.
    if (last_view != "places") (void)rig.settings->DeleteValue("Misc", "LastChartPlaces");
    rig.Restart();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(Collected(rig), expected);
    const QRect a = windows[0]->SubWindow()->geometry();
    const QRect b = windows[1]->SubWindow()->geometry();
    if (last_view == "places") {
      QCOMPARE(a, first_place);
      QCOMPARE(b, second_place);
    } else if (last_view.isEmpty()) {
      QVERIFY(b.x() > a.x() && b.y() > a.y());
    } else {
      QCOMPARE(a.y(), b.y());
      QCOMPARE(a.right() + 1, b.x());
    }
  }

  // Every window's state is read before any comes to the front, so one maximised window
  // loses none; it is recorded too, and comes back maximised. Minimised ones are left out.
  void aMaximisedWindowIsRecordedWithTheOthers_data() {
    QTest::addColumn<int>("maximised");
    QTest::addRow("first of three maximised") << 0;
    QTest::addRow("last of three maximised") << 2;
    QTest::addRow("all maximised") << -1;
  }
  void aMaximisedWindowIsRecordedWithTheOthers() {
    QFETCH(int, maximised);
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    rig.main().SetPosition(Selector::Object, 2);
    rig.OpenAnother();
    rig.main().SetPosition(Selector::Object, 3);
    QList<QString> captions;
    for (Frm_OwnGraph* w : rig.Windows()) captions << QString::fromStdString(w->Caption());
    QCOMPARE(captions.size(), 3);
    if (maximised < 0) {
      for (Frm_OwnGraph* w : rig.Windows()) w->SubWindow()->showMaximized();
    } else {
      rig.Windows()[maximised]->SubWindow()->showMaximized();
    }
    QCoreApplication::processEvents();
    rig.main().close();
    const std::string charts = rig.Setting("Misc", "LastCharts");
    QCOMPARE(std::count(charts.begin(), charts.end(), ','), 2);
    const std::string file = FileText(rig.StateFile());
    QCOMPARE(std::count(file.begin(), file.end(), '\n'), 3);

    rig.Restart();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 3);
    QList<QString> restored;
    for (Frm_OwnGraph* w : windows) restored << QString::fromStdString(w->Caption());
    QCOMPARE(restored, captions);
    if (maximised >= 0)
      QVERIFY(windows[maximised]->SubWindow()->isMaximized());
    else
      QVERIFY(windows.back()->SubWindow()->isMaximized());
  }

  // Restored windows come back where they stood, whatever the last arrangement; a place
  // outside a smaller area is brought inside it.
  void restoredWindowsKeepTheirSizeAndPlace() {
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    QVERIFY(rig.settings->Save("Misc", "LastView", "2").ok());
    const QList<QRect> places{{12, 9, 520, 380}, {300, 150, 600, 420}};
    for (qsizetype i = 0; i < places.size(); ++i) rig.Windows()[i]->SubWindow()->setGeometry(places[i]);
    rig.main().close();
    rig.Restart();
    QCOMPARE(rig.Windows().size(), 2);
    for (qsizetype i = 0; i < places.size(); ++i)
      QCOMPARE(rig.Windows()[i]->SubWindow()->geometry(), places[i]);

    // A place beyond the area (a smaller screen than at exit) is brought inside it.
    rig.main().close();
    const std::string places_text = rig.Setting("Misc", "LastChartPlaces");
    const size_t second = places_text.find(';');
    QVERIFY(second != std::string::npos);
    const std::string index = places_text.substr(second + 1, places_text.find(':', second) - second - 1);
    QVERIFY(rig.settings
                ->Save("Misc", "LastChartPlaces",
                       places_text.substr(0, second) + ";" + index + ":3000,2000,5000,420")
                .ok());
    rig.Restart();
    const QRect area = rig.main().MdiArea()->viewport()->rect();
    QCOMPARE(rig.Windows().size(), 2);
    QCOMPARE(rig.Windows()[0]->SubWindow()->geometry(), places[0]);
    const QRect inside = rig.Windows()[1]->SubWindow()->geometry();
    QVERIFY2(area.contains(inside), Rect(inside, area));
    QCOMPARE(inside.width(), area.width());
    QCOMPARE(inside.height(), 420);
  }

  // Three windows at exit, the first with its stored place and the other two without a
  // usable one (none stored, one beyond the int range, one of no size): the first comes
  // back where it stood, the other two are arranged by LastView (a cascade without one,
  // going on past the first) instead of lying on top of each other, and every window lies
  // inside the area.
  void windowsWithoutAUsablePlaceAreArranged_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("last_view");
    QTest::addRow("none stored, no LastView: cascaded") << QString() << QString() << QString();
    QTest::addRow("none stored, LastView 2: tiled side by side") << QString() << QString() << "2";
    QTest::addRow("none stored, LastView 3: cascaded") << QString() << QString() << "3";
    QTest::addRow("edges beyond int: as none") << "2147483600,0,900,400"
                                               << "0,2147483000,500,1000,max" << QString();
    QTest::addRow("a size beyond int, none and a negative one: as none") << "10,20,99999999999,300"
                                                                         << "10,10,300,-5"
                                                                         << "1";
    QTest::addRow("no size: as none") << "10,10,0,300"
                                      << "a,b,c,d"
                                      << "2";
  }
  void windowsWithoutAUsablePlaceAreArranged() {
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, last_view);
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    rig.OpenAnother();
    const QRect first_place(12, 9, 520, 380);
    rig.Windows()[0]->SubWindow()->setGeometry(first_place);
    rig.main().close();
    // The stored places of the second and third windows replaced.
    std::vector<std::string> entries;
    std::stringstream stored(rig.Setting("Misc", "LastChartPlaces"));
    for (std::string entry; std::getline(stored, entry, ';');) entries.push_back(entry);
    QCOMPARE(entries.size(), size_t(3));
    std::string places = entries[0];
    for (const auto& [k, place] : {std::pair<int, QString>{1, second}, {2, third}})
      if (!place.isEmpty())
        places += ";" + entries[k].substr(0, entries[k].find(':') + 1) + place.toStdString();
    QVERIFY(rig.settings->Save("Misc", "LastChartPlaces", places).ok());
    if (!last_view.isEmpty()) QVERIFY(rig.settings->Save("Misc", "LastView", last_view.toStdString()).ok());

    rig.Restart();
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 3);
    const QRect area = rig.main().MdiArea()->viewport()->rect();
    QCOMPARE(windows[0]->SubWindow()->geometry(), first_place);
    const QRect b = windows[1]->SubWindow()->geometry();
    const QRect c = windows[2]->SubWindow()->geometry();
    for (const QRect& r : {b, c}) QVERIFY2(area.contains(r), Rect(r, area));
    if (last_view == "2") {
      QCOMPARE(b.y(), c.y());
      QCOMPARE(b.right() + 1, c.x());
    } else if (last_view == "1") {
      QCOMPARE(b.x(), c.x());
      QCOMPARE(b.bottom() + 1, c.y());
    } else {
      QVERIFY2(c.x() > b.x() && c.y() > b.y(), Rect(c, area));
      QVERIFY(b.width() >= area.width() * 2 / 3 && b.height() >= area.height() * 2 / 3);
      // The cascade goes on past the window at its place: none of it lies under one whole.
      for (const QRect& r : {b, c}) QVERIFY2(!r.contains(first_place), Rect(r, area));
    }
  }

  // Each new chart window fits the area (no scroll bar covers its close box) and is large
  // enough to read; the first start's as well.
  void aNewChartWindowFitsTheArea() {
    Rig rig;
    rig.Start();
    for (int i = 0; i < 12; ++i) rig.OpenAnother();
    const QRect area = rig.main().MdiArea()->viewport()->rect();
    for (Frm_OwnGraph* w : rig.Windows()) {
      const QRect place = w->SubWindow()->geometry();
      QVERIFY2(area.contains(place), Rect(place, area));
      QVERIFY(place.width() >= area.width() * 2 / 3 && place.height() >= area.height() * 2 / 3);
    }
  }

  // "Visa graf vid uppstart" where "LastState.csv" reaches an empty line with no window.
  void anEmptyLineOpensAChartByThePreference_data() {
    QTest::addColumn<QString>("preference");
    QTest::addColumn<int>("windows");
    QTest::addRow("on") << "1" << 1;
    QTest::addRow("off") << "0" << 0;
  }
  void anEmptyLineOpensAChartByThePreference() {
    QFETCH(QString, preference);
    QFETCH(int, windows);
    Rig rig;
    rig.Start();
    rig.main().close();
    WriteText(rig.StateFile(), "\r\n1 , Gone , Alla,8\r\n");
    QVERIFY(rig.settings->Save("Indicator", "ShowGraphAtStartup", preference.toStdString()).ok());
    rig.Restart();
    QCOMPARE(rig.Windows().size(), windows);
    QCOMPARE(rig.main().Commands().IsChecked("Toolbar2.1"), windows == 1);
    QVERIFY(rig.presenter.shown().empty());
    if (windows == 1) QVERIFY(rig.Windows()[0]->Caption() != "Form1");
  }

  // Lines of a hand-made file: a name holding ",", a gone group, a gone object and a
  // final line without CR LF whose group is named in the other language.
  void damagedAndForeignLinesOfAFile() {
    Rig rig;
    rig.Start();
    const QString object = rig.ObjectText(1);
    rig.main().close();
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->itemText(0), QString("Alla"));
    const std::string name = object.toStdString();
    WriteText(rig.StateFile(), Utf8ToCp1252("1 , Demo, AB , Alla,8\r\n"
                                            "1 , " +
                                            name +
                                            " , Gone group,8\r\n"
                                            "1 , Gone object , Alla,8\r\n"
                                            "1\r\n"
                                            "1 , " +
                                            name + " , All,9,x,11,99"));
    rig.Restart();
    QCOMPARE(rig.Windows().size(), 1);
    const std::string tag = Collected(rig);
    QVERIFY2(tag.ends_with(" ## " + name + " ## Alla##9##") && tag.find(',') == std::string::npos,
             tag.c_str());
  }

  // The object in force at start-up ("Allmänt index", the first of "Alla") holds a single
  // day: each line whose own object has two days still opens on that object, and a line
  // refused for its own object's single day leaves every other window on its object. A
  // line of "Alla", whose first entry that is, moves no window opened before it.
  void aLineOpensOnItsOwnObjectWhateverTheObjectInForce_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("refusals");
    const QString good = "2 , Norrverk , Industri,9\r\n";
    const QString refused = "1 , Allmänt index , Index,8\r\n";
    const QString other = "4 , Sjöbank , Bank och försäkring,8\r\n";
    QTest::addRow("a good line alone") << good << QStringList{"Norrverk - Vecka"} << 0;
    QTest::addRow("the refused line before a good one")
        << refused + good << QStringList{"Norrverk - Vecka"} << 1;
    QTest::addRow("the refused line after a good one")
        << good + refused << QStringList{"Norrverk - Vecka"} << 1;
    QTest::addRow("the refused line between two good ones")
        << good + refused + other << QStringList{"Norrverk - Vecka", "Sjöbank - Dag"} << 1;
    QTest::addRow("a good line before one of \"Alla\"")
        << good + "4 , Björkdal Stål , Alla,8\r\n"
        << QStringList{"Norrverk - Vecka", "Björkdal Stål - Dag"} << 0;
  }
  void aLineOpensOnItsOwnObjectWhateverTheObjectInForce() {
    QFETCH(QString, file);
    QFETCH(QStringList, captions);
    QFETCH(int, refusals);
    Rig rig;
    fs::resize_file(rig.Folder("data") / "ALLX.prc", 32);  // one day record
    WriteText(rig.StateFile(), Utf8ToCp1252(file.toStdString()));
    rig.Start();
    const auto& shown = rig.presenter.shown();
    QCOMPARE(static_cast<int>(shown.size()), refusals);
    for (const MessageRequest& m : shown)
      QCOMPARE(m.text, std::string("Det måste finnas kurser för minst två dagar registrerade"));
    QStringList restored;
    for (Frm_OwnGraph* w : rig.Windows()) restored << QString::fromStdString(w->Caption());
    QCOMPARE(restored, captions);
    // The exit stores the same windows on the same objects.
    rig.main().close();
    const std::string stored = FileText(rig.StateFile());
    QVERIFY2(stored.find("Norrverk , Industri,9") != std::string::npos, stored.c_str());
    QCOMPARE(static_cast<int>(std::count(stored.begin(), stored.end(), '\n')),
             static_cast<int>(captions.size()));
    QVERIFY2(stored.find(Utf8ToCp1252("Allmänt")) == std::string::npos, stored.c_str());
    for (const QString& caption : captions)
      QVERIFY2(stored.find(Utf8ToCp1252(caption.section(" - ", 0, 0).toStdString())) != std::string::npos,
               stored.c_str());
  }

  // Two windows of "Alla", the second on "Björkdal Stål", and a line the start passes over:
  // a group that lists nothing at start (the search results, the portfolio with none open)
  // or an object no longer in the catalogue. The line changes no other window: each keeps
  // its own line's object, also through the ticks, and the next exit writes both back. In
  // either storage mode.
  void aSkippedLineChangesNoOtherWindow_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<QString>("group");  // of the skipped line
    QTest::addColumn<QString>("object");
    for (const bool metastock : {false, true}) {
      const char* mode = metastock ? "MetaStock" : "own files";
      QTest::addRow("%s: search results, none found", mode) << metastock << "Sökresultat"
                                                            << "Fjällbanken";
      QTest::addRow("%s: an object gone from the catalogue", mode) << metastock << "Alla"
                                                                   << "Gone object";
      QTest::addRow("%s: the portfolio, none open", mode) << metastock << "Portfölj"
                                                          << "Fjällbanken";
    }
  }
  void aSkippedLineChangesNoOtherWindow() {
    QFETCH(bool, metastock);
    QFETCH(QString, group);
    QFETCH(QString, object);
    Rig rig(DiskFileSystem(), metastock ? test::WriteSampleMetaStock : test::WriteSampleOwnFiles);
    if (metastock) test::MustWork(rig.settings->Save("MISC", "FeedFormat", "MS"));
    rig.Start();
    QCOMPARE(rig.state().Startup.MetaStockMode, metastock);
    const QString first = rig.Captions().value(0).section(" - ", 0, 0);
    rig.OpenAnother();
    const QString second = ListedName("Björkdal Stål", metastock);
    rig.ChooseObject(second);
    const QStringList captions{first + " - Dag", second + " - Dag"};
    QCOMPARE(rig.Captions(), captions);
    rig.main().close();
    if (object != "Gone object") object = ListedName(object.toUtf8().constData(), metastock);
    const std::string skipped = "3 , " + object.toStdString() + " , " + group.toStdString() + ",8\r\n";
    WriteText(rig.StateFile(), FileText(rig.StateFile()) + Utf8ToCp1252(skipped));
    rig.Restart();
    QVERIFY(rig.presenter.shown().empty());
    QCOMPARE(rig.Captions(), captions);
    for (Frm_OwnGraph* w : rig.Windows()) w->syncTimer_Timer();
    QCOMPARE(rig.Captions(), captions);
    rig.main().close();
    const std::string stored = Cp1252ToUtf8(FileText(rig.StateFile()));
    QCOMPARE(std::count(stored.begin(), stored.end(), '\n'), 2);
    for (const QString& name : {first, second})
      QVERIFY2(stored.find(" , " + name.toStdString() + " , Alla,") != std::string::npos, stored.c_str());
  }

  // The group in front at exit was the search results ("LastItems" 2,0,0,0), empty at every
  // start: the start says nothing of it, and the selectors show the window in front. When
  // no window is reopened, a chart opens on the first object of "Alla", as at a start
  // without the file. In either storage mode.
  void anEmptyStoredGroupIsRestoredWithoutAMessage_data() {
    QTest::addColumn<bool>("metastock");
    QTest::addColumn<bool>("reopened");
    QTest::addRow("own files, two windows reopened") << false << true;
    QTest::addRow("own files, none reopened") << false << false;
    QTest::addRow("MetaStock, two windows reopened") << true << true;
    QTest::addRow("MetaStock, none reopened") << true << false;
  }
  void anEmptyStoredGroupIsRestoredWithoutAMessage() {
    QFETCH(bool, metastock);
    QFETCH(bool, reopened);
    const QString first = ListedName("Allmänt index", metastock);
    const QString in_front = ListedName("Björkdal Stål", metastock);
    QString file = "3 , " + ListedName("Fjällbanken", metastock) + " , Sökresultat,8\r\n";
    if (reopened) file = "1 , " + first + " , Alla,8\r\n2 , " + in_front + " , Alla,8\r\n" + file;
    Rig rig(DiskFileSystem(), metastock ? test::WriteSampleMetaStock : test::WriteSampleOwnFiles);
    if (metastock) test::MustWork(rig.settings->Save("MISC", "FeedFormat", "MS"));
    test::MustWork(rig.settings->Save("Misc", "LastItems", "2,0,0,0"));
    WriteText(rig.StateFile(), Utf8ToCp1252(file.toStdString()));
    rig.Start();
    QCOMPARE(rig.state().Startup.MetaStockMode, metastock);
    for (const MessageRequest& m : rig.presenter.shown()) QFAIL(m.text.c_str());
    QCOMPARE(rig.main().SelectorBox(Selector::Group)->currentText(), QString("Alla"));
    const QStringList captions = reopened ? QStringList{first + " - Dag", in_front + " - Dag"}
                                          : QStringList{rig.ObjectText(0) + " - Dag"};
    QCOMPARE(rig.Captions(), captions);
    const QString shown = captions.back().section(" - ", 0, 0);
    Frm_OwnGraph* front = rig.Windows().back();
    QCOMPARE(rig.main().MdiArea()->activeSubWindow(), front->SubWindow());
    QCOMPARE(rig.main().SelectorBox(Selector::Object)->currentText(), shown);
    QCOMPARE(rig.main().Position(Selector::Group), front->Vars().pActiveIndex);
    QCOMPARE(rig.main().Position(Selector::Object), front->Vars().pObjIndex);
    for (Frm_OwnGraph* w : rig.Windows()) w->syncTimer_Timer();
    QCOMPARE(rig.main().SelectorBox(Selector::Object)->currentText(), shown);
    QVERIFY(rig.presenter.shown().empty());
  }

  // The toggles are released for each restored window; the bar width and spacing stay.
  void aRestoredWindowKeepsItsBarWidth() {
    Rig rig;
    rig.Start();
    ChartSettings& chart = rig.state().Chart.ChartTable[rig.state().Chart.ActiveChartIndex];
    chart.DayWidth = 5;
    chart.DaySpace = 9;
    rig.main().close();
    rig.Restart();
    QCOMPARE(rig.Windows().size(), 1);
    const ChartSettings& restored = rig.state().Chart.ChartTable[rig.state().Chart.ActiveChartIndex];
    QCOMPARE(restored.DayWidth, 5);
    QCOMPARE(restored.DaySpace, 9);
  }

  // One refused write at exit (settings or "LastState.csv") loses only that step.
  void aRefusedWriteAtExitLosesNothingElse_data() {
    QTest::addColumn<bool>("state_file");
    QTest::addColumn<int>("writes_before");
    for (int n : {0, 2, 5, 8}) QTest::addRow("settings write %d refused", n) << false << n;
    QTest::addRow("LastState.csv refused") << true << 0;
  }
  void aRefusedWriteAtExitLosesNothingElse() {
    QFETCH(bool, state_file);
    QFETCH(int, writes_before);
    RefusingFiles files;
    Rig rig(files);
    rig.Start();
    rig.state().MRU.mnuMRU[0] = {"/p/a.prt", "a.prt"};
    rig.state().MRU.MRULastIndex = 0;
    WriteText(rig.StateFile(), "old");
    files.refused = state_file ? rig.StateFile() : rig.Folder("settings.ini");
    files.writes_before_refusal = writes_before;
    rig.Click("ID_Exit");
    QCOMPARE(rig.ended, 1);
    QCOMPARE(files.refusals_left, 0);
    for (const char* key : {"TL1", "TL2", "TL3"}) QVERIFY(rig.Setting("Nembra Uplink", key) != "<none>");
    for (const char* key : {"LastItems", "Lang", "LastPortfolio", "LastCharts"})
      QVERIFY2(rig.Setting("Misc", key) != "<none>", key);
    QCOMPARE(rig.Setting("MRUFiles", "0"), std::string("/p/a.prt"));
    QVERIFY(rig.Setting("GraphSettings", "DayWidth") != "<none>");
    QCOMPARE(FileText(rig.StateFile()) == "old", state_file);
  }

  // The storage mode and data folder set by another program while this one runs are those
  // of the next start: the closing writes its own values over the file as it is then.
  void settingsWrittenOutsideWhileRunningStay() {
    Rig rig;
    rig.Start();
    const fs::path elsewhere = rig.Folder("metastock");
    fs::create_directories(elsewhere);
    SettingsStore outside(rig.Folder("settings.ini"));
    {
      SettingsStore::Batch batch(outside);
      batch.Save("MISC", "FeedFormat", "MS");
      batch.Save("Directories", "DataPath", elsewhere.string());
    }
    QVERIFY(outside.LastWriteStatus().ok());
    rig.main().SetPosition(Selector::Object, 2);
    rig.main().close();
    QCOMPARE(rig.ended, 1);
    QCOMPARE(rig.Setting("MISC", "FeedFormat"), std::string("MS"));
    QCOMPARE(rig.Setting("Directories", "DataPath"), elsewhere.string());
    QCOMPARE(rig.Setting("Misc", "LastItems").substr(0, 4), std::string("0,2,"));
  }

  void theCloseBoxSavesTheMainAndDrawingLayoutsOnly_data() {
    QTest::addColumn<bool>("file_exit");
    QTest::addRow("close box") << false;
    QTest::addRow("File/Exit") << true;
  }
  void theCloseBoxSavesTheMainAndDrawingLayoutsOnly() {
    QFETCH(bool, file_exit);
    Rig rig;
    rig.Start();
    QVERIFY(rig.settings->DeleteSection("Nembra Uplink").ok());
    rig.main().SetPosition(Selector::Object, 3);
    if (file_exit)
      rig.Click("ID_Exit");
    else
      rig.main().close();
    QCOMPARE(rig.ended, 1);
    QVERIFY(!rig.main().isVisible());
    QVERIFY(rig.Setting("Nembra Uplink", "TL1") != "<none>");
    QVERIFY(rig.Setting("Nembra Uplink", "TL3") != "<none>");
    QCOMPARE(rig.Setting("Nembra Uplink", "TL2") != "<none>", file_exit);
    QCOMPARE(rig.Setting("Misc", "LastItems").substr(0, 4), std::string("0,3,"));
    QCOMPARE(rig.Setting("Misc", "LastPortfolio"), std::string());
    // Nothing runs twice.
    rig.main().close();
    QCOMPARE(rig.ended, 1);
  }

  // Window 1 draws MACD and the price oscillator, window 2 the RSI and the volatility. The
  // selectors follow the window in front, a choice there changes that window alone, and
  // each window comes back with its own two indicators, also in the other language. Without
  // a stored value (an earlier version's settings), or for a name no longer listed, a
  // window gets what the selectors showed at exit, as every window did before.
  void eachWindowKeepsItsOwnIndicators_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("restarted_in");
    QTest::addColumn<QString>("stored");
    QTest::addRow("Swedish") << int(kSwedish) << int(kSwedish) << "as written";
    QTest::addRow("English") << int(kEnglish) << int(kEnglish) << "as written";
    QTest::addRow("chosen in English, restarted in Swedish")
        << int(kEnglish) << int(kSwedish) << "as written";
    QTest::addRow("no stored indicators") << int(kSwedish) << int(kSwedish) << "missing";
    QTest::addRow("a name no longer listed") << int(kSwedish) << int(kSwedish) << "unknown name";
  }
  void eachWindowKeepsItsOwnIndicators() {
    QFETCH(int, language);
    QFETCH(int, restarted_in);
    QFETCH(QString, stored);
    Rig rig;
    test::MustWork(rig.settings->Save("GraphSettings", "Lang", std::to_string(language)));
    rig.Restart();
    QCOMPARE(rig.Windows().size(), 1);
    // The names as the selectors list them in the language in force; a record keeps the
    // text it was chosen by.
    const auto listed = [&rig](const QString& name) {
      return QString::fromStdString(TranslateText(name.toStdString(), rig.state().Language()));
    };
    const auto choose = [&rig, &listed](Selector selector, const char* name) {
      QComboBox* box = rig.main().SelectorBox(selector);
      const int entry = box->findText(listed(name));
      if (entry < 0 || !box->isEnabled()) throw std::logic_error(std::string("cannot choose ") + name);
      box->setCurrentIndex(entry);
      emit box->activated(entry);
    };
    const auto show_panes = [&rig] {
      for (const char* pane : {"Toolbar2.13", "Toolbar2.14"})
        if (!rig.main().Commands().IsChecked(pane)) rig.Click(pane);
    };
    const auto record = [&rig](Frm_OwnGraph* window) -> const ChartSettings& {
      return rig.state().Chart.ChartTable.at(static_cast<size_t>(window->Vars().GraphIndex));
    };
    // A window's two indicators as its record holds them, and as the selectors show them.
    const auto indicators = [&record](Frm_OwnGraph* window) {
      return QStringList{QString::fromStdString(record(window).Indicator1),
                         QString::fromStdString(record(window).Indicator2)};
    };
    const auto shown = [&rig] {
      return QStringList{rig.main().SelectorBox(Selector::Indicator1)->currentText(),
                         rig.main().SelectorBox(Selector::Indicator2)->currentText()};
    };
    const auto legend = [&rig](int pane) {
      return QString::fromStdString(rig.state().Runtime.Data.PaneStyle(pane).Legend1);
    };
    // The window in front computed and drawn anew from its record.
    const auto recompute = [&rig] {
      rig.state().Redraw.RecalcNeeded = true;
      rig.charts().Driver().RedrawCurrentChart();
    };
    // The window comes to the front and its tick runs, then every window's as the timers
    // would.
    const auto activate = [&rig](Frm_OwnGraph* window) {
      rig.main().MdiArea()->setActiveSubWindow(window->SubWindow());
      window->syncTimer_Timer();
      for (Frm_OwnGraph* w : rig.Windows()) w->syncTimer_Timer();
    };

    Frm_OwnGraph* first = rig.Windows().front();
    show_panes();
    choose(Selector::Indicator1, "MACD");
    choose(Selector::Indicator2, "Price Oscillator");
    Frm_OwnGraph* second = rig.OpenAnother();
    activate(second);
    show_panes();
    choose(Selector::Indicator1, "Relative Strength Index");
    choose(Selector::Indicator2, "Volatilitet");
    const QStringList first_chosen{"MACD", listed("Price Oscillator")};
    const QStringList second_chosen{"Relative Strength Index", listed("Volatilitet")};
    QCOMPARE(indicators(first), first_chosen);
    QCOMPARE(indicators(second), second_chosen);

    // Window 1 in front: the selectors name what it draws, and it still draws that.
    activate(first);
    QCOMPARE(shown(), (QStringList{listed("MACD"), listed("Price Oscillator")}));
    QCOMPARE(indicators(first), first_chosen);
    recompute();
    QVERIFY2(legend(1).startsWith("MACD"), qPrintable(legend(1)));
    QVERIFY2(legend(2).startsWith("Price Oscillator"), qPrintable(legend(2)));
    // A choice in one selector changes that pane of the window in front, nothing else.
    choose(Selector::Indicator2, "Momentum");
    QCOMPARE(indicators(first), (QStringList{"MACD", "Momentum"}));
    QCOMPARE(indicators(second), second_chosen);
    QVERIFY2(legend(1).startsWith("MACD"), qPrintable(legend(1)));
    QVERIFY2(legend(2).startsWith("Momentum"), qPrintable(legend(2)));

    // Window 2 in front again.
    activate(second);
    QCOMPARE(shown(), (QStringList{listed("Relative Strength Index"), listed("Volatilitet")}));

    rig.main().close();
    QCOMPARE(rig.ended, 1);
    // The line format and LastItems stay as they were: no names, four positions.
    const std::string file = FileText(rig.StateFile());
    QCOMPARE(std::count(file.begin(), file.end(), '\n'), 2);
    QVERIFY2(file.find("MACD") == std::string::npos, file.c_str());
    const std::string items = rig.Setting("Misc", "LastItems");
    QCOMPARE(std::count(items.begin(), items.end(), ','), 3);

    SettingsStore settings(rig.Folder("settings.ini"));
    const std::string written = settings.Get("Misc", "LastChartIndicators", "");
    QVERIFY2(written.find("MACD") != std::string::npos, written.c_str());
    if (stored == "missing") test::MustWork(settings.DeleteValue("Misc", "LastChartIndicators"));
    if (stored == "unknown name") {
      std::string changed = written;
      changed.replace(changed.find("MACD"), 4, "No such indicator");
      test::MustWork(settings.Save("Misc", "LastChartIndicators", changed));
    }
    test::MustWork(settings.Save("GraphSettings", "Lang", std::to_string(restarted_in)));
    rig.Restart();
    QCOMPARE(rig.state().Language().CurrentLanguage, restarted_in);
    const QList<Frm_OwnGraph*> windows = rig.Windows();
    QCOMPARE(windows.size(), 2);
    // Each window its own two, in the text they were chosen by; the last one opened has
    // drawn its own panes, and the selectors name them.
    const QStringList at_exit{listed("Relative Strength Index"), listed("Volatilitet")};
    const QStringList first_back = stored == "missing"        ? at_exit
                                   : stored == "unknown name" ? QStringList{at_exit[0], "Momentum"}
                                                              : QStringList{"MACD", "Momentum"};
    QCOMPARE(indicators(windows[0]), first_back);
    QCOMPARE(indicators(windows[1]), stored == "missing" ? at_exit : second_chosen);
    for (Frm_OwnGraph* window : windows)
      QVERIFY(record(window).ShowIndicator1 && record(window).ShowIndicator2);
    QVERIFY2(legend(1).startsWith("RSI"), qPrintable(legend(1)));
    QVERIFY2(legend(2).startsWith("Volatilit"), qPrintable(legend(2)));
    QCOMPARE(shown(), at_exit);
    activate(windows[0]);
    QCOMPARE(shown(), (QStringList{listed(first_back[0]), listed(first_back[1])}));
    recompute();
    const QString first_legend = first_back[0] == "MACD" ? "MACD" : "RSI";
    QVERIFY2(legend(1).startsWith(first_legend), qPrintable(legend(1)));
    const QString second_legend = stored == "missing" ? "Volatilit" : "Momentum";
    QVERIFY2(legend(2).startsWith(second_legend), qPrintable(legend(2)));
    activate(windows[1]);
    QCOMPARE(shown(), at_exit);
    // Showing a name is no choice: the record keeps the text it had, in the language it
    // was chosen in.
    QCOMPARE(indicators(windows[1]), stored == "missing" ? at_exit : second_chosen);
    // The first selector, shown without its click, still takes the user's choice.
    choose(Selector::Indicator1, "MACD");
    QCOMPARE(indicators(windows[1]), (QStringList{"MACD", at_exit[1]}));
    QVERIFY2(legend(1).startsWith("MACD"), qPrintable(legend(1)));
  }

  void emptySelectorsAreSavedAsNone() {
    Rig rig;
    rig.Start();
    for (Frm_OwnGraph* w : rig.Windows()) w->SubWindow()->close();
    // No group and no object listed (the exit would otherwise name the object in force
    // again), no indicator chosen.
    for (Selector s : {Selector::Group, Selector::Object}) rig.main().SelectorBox(s)->clear();
    for (Selector s : {Selector::Indicator1, Selector::Indicator2})
      rig.main().SelectorBox(s)->setCurrentIndex(-1);
    rig.main().close();
    QCOMPARE(rig.Setting("Misc", "LastItems"), std::string("-1,-1,-1,-1"));
    QCOMPARE(rig.Setting("Misc", "LastCharts"), std::string());
  }

  // A changed portfolio at exit: Yes with a cancelled or failing save keeps the program
  // as it was; No quits without saving. Both act: Escape leaves the question up, and the
  // box closed unanswered (by the program) keeps the program as it was.
  void theExitQuestion_data() {
    QTest::addColumn<int>("answer");  // -1: Escape, then the box closed unanswered
    QTest::addColumn<int>("save");
    QTest::addColumn<bool>("quits");
    QTest::addRow("Yes, save-as cancelled")
        << int(kAnswerYes) << int(PortfolioSaveResult::Cancelled) << false;
    QTest::addRow("Yes, save failed") << int(kAnswerYes) << int(PortfolioSaveResult::Failed) << false;
    QTest::addRow("Yes, saved") << int(kAnswerYes) << int(PortfolioSaveResult::Saved) << true;
    QTest::addRow("No") << int(kAnswerNo) << int(PortfolioSaveResult::Saved) << true;
    QTest::addRow("Escape, closed unanswered") << -1 << int(PortfolioSaveResult::Saved) << false;
  }
  void theExitQuestion() {
    QFETCH(int, answer);
    QFETCH(int, save);
    QFETCH(bool, quits);
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    PortfolioState& portfolio = rig.state().Portfolio;
    portfolio.PortfolioOpen = true;
    portfolio.PortfolioChanged = true;
    int saves = 0;
    rig.program->Services().SavePortfolio = [&] {
      ++saves;
      return PortfolioSaveOutcome{static_cast<PortfolioSaveResult>(save), "Disken är full"};
    };
    QVERIFY(rig.settings->Save("Misc", "LastCharts", "before").ok());
    WriteText(rig.StateFile(), "before");
    rig.presenter.Clear();
    if (answer < 0) {
      rig.presenter.AnswerEscape();
      rig.presenter.Answer(UnansweredAnswer(MessageButtons::YesNoBothAct));
    } else {
      rig.presenter.Answer(answer);
    }
    // A second close request while the question is up does nothing.
    rig.presenter.on_show = [&](const MessageRequest&) {
      rig.presenter.on_show = nullptr;
      rig.main().close();
    };
    rig.main().close();

    const auto& shown = rig.presenter.shown();
    QVERIFY(!shown.empty());
    QCOMPARE(shown[0].text,
             std::string("Du har en portfölj öppen. Vill du spara ändringarna i denna innan du avslutar?"));
    QCOMPARE(shown[0].title, std::string("Meddelande"));
    QCOMPARE(shown[0].icon, MessageIcon::None);
    QCOMPARE(shown[0].buttons, MessageButtons::YesNoBothAct);
    QCOMPARE(rig.presenter.EscapeLeftABoxUp(), answer < 0);
    QCOMPARE(saves, answer == kAnswerYes ? 1 : 0);
    const bool failed = save == int(PortfolioSaveResult::Failed);
    QCOMPARE(shown.size(), size_t(failed ? 2 : 1));
    if (failed) QCOMPARE(shown[1].text, std::string("Disken är full"));
    QCOMPARE(rig.ended, quits ? 1 : 0);
    QCOMPARE(rig.main().isVisible(), !quits);
    if (!quits) {
      QCOMPARE(rig.Windows().size(), 2);
      QVERIFY(portfolio.PortfolioOpen && portfolio.PortfolioChanged);
      QCOMPARE(rig.Setting("Misc", "LastCharts"), std::string("before"));
      QCOMPARE(FileText(rig.StateFile()), std::string("before"));
    }
  }

  void theWindowMenuArrangesAndRemembers_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("code");
    QTest::addRow("Cascade") << "ID_Cascade"
                             << "0";
    QTest::addRow("Tile Horizontally") << "ID_TileHorizontally"
                                       << "1";
    QTest::addRow("Tile Vertically") << "ID_TileVertically"
                                     << "2";
    QTest::addRow("Arrange Icons") << "ID_ArrangeIcons"
                                   << "3";
  }
  void theWindowMenuArrangesAndRemembers() {
    QFETCH(QString, item);
    QFETCH(QString, code);
    Rig rig;
    rig.Start();
    rig.OpenAnother();
    if (code == "3")
      for (Frm_OwnGraph* w : rig.Windows()) w->SubWindow()->showMinimized();
    rig.main().Commands().Action(item)->trigger();
    QCOMPARE(rig.Setting("Misc", "LastView"), code.toStdString());
    const QRect a = rig.Windows()[0]->SubWindow()->geometry();
    const QRect b = rig.Windows()[1]->SubWindow()->geometry();
    const QSize area = rig.main().MdiArea()->viewport()->size();
    if (code == "1") {
      QCOMPARE(a.bottom() + 1, b.y());
      QCOMPARE(b.bottom() + 1, area.height());
    } else if (code == "2") {
      QCOMPARE(a.right() + 1, b.x());
      QCOMPARE(b.right() + 1, area.width());
    } else if (code == "3") {
      QCOMPARE(a.bottom() + 1, area.height());
      QCOMPARE(a.right() + 1, b.x());
    } else {
      QVERIFY(b.x() > a.x() && b.y() > a.y());
    }
  }

  void theMainWindowKeepsItsMinimumSize() {
    Rig rig;
    rig.Start();
    MainMDI& main = rig.main();
    const auto twips = [&main](int pixels) { return PixelsToTwips(pixels, main.logicalDpiX()); };
    main.resize(main.Twips(4000), main.Twips(6000));
    // The toolbars keep the window wider than the rule's minimum.
    QVERIFY(twips(main.width()) >= 5000);
    QVERIFY(twips(main.height()) >= 7000 && twips(main.height()) < 7000 + 15);
    // The maker label keeps to the toolbar's right end.
    main.resize(main.Twips(12000), main.Twips(9000));
    QWidget* frame = main.MakerFrame();
    QCOMPARE(frame->x(), main.Twips(MakerFrameLeft(twips(main.width()), twips(frame->width()))));
  }
};

}  // namespace pk

using pk::LastStateUiTest;
PK_QTEST_REGISTER(LastStateUiTest)
#include "last_state_ui_test.moc"
