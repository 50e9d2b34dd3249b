// Every window of the whole program opens where the user looks: within the main window's
// client area (below its menus and toolbars) and wholly on the screen.
#include <QTest>
#include <algorithm>
#include <optional>

#include "support/modal_window.h"
#include "support/program_walk.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The window's fault, if any, along one direction: off the screen; not within the area
// although it fits there; or, larger than the area, starting before it though the screen
// left room.
QString PlaceFault(const char* direction, int start, int size, int area_start, int area_size, int free_start,
                   int free_size) {
  const int end = start + size, area_end = area_start + area_size, free_end = free_start + free_size;
  if (start < free_start || (size <= free_size && end > free_end))
    return QString("off the screen ") + direction;
  if (size <= area_size && (start < area_start || end > area_end))
    return QString("outside the main window's client area ") + direction;
  if (size > area_size && start < area_start && end < free_end)
    return QString("over the main window's menus or toolbars ") + direction;
  return {};
}

QString PlaceFault(const test::Opened& o) {
  const QRect area = o.area.intersected(o.free);
  QString fault = PlaceFault("across", o.frame.left(), o.frame.width(), area.left(), area.width(),
                             o.free.left(), o.free.width());
  if (fault.isEmpty())
    fault = PlaceFault("down", o.frame.top(), o.frame.height(), area.top(), area.height(), o.free.top(),
                       o.free.height());
  if (fault.isEmpty()) return {};
  return o.window + ": " + fault + " (" + test::RectText(o.frame) + " in " + test::RectText(area) + ")";
}

// Help over the window it belongs to, where a side of that window had room for the help at
// its least size within the client area and the screen.
QString CoverFault(const test::HelpBeside& h) {
  if (!h.help.intersects(h.owner)) return {};
  const QRect room = h.area.intersected(h.free);
  const std::pair<const char*, QSize> sides[] = {{"right", {room.right() - h.owner.right(), room.height()}},
                                                 {"left", {h.owner.left() - room.left(), room.height()}},
                                                 {"below", {room.width(), room.bottom() - h.owner.bottom()}},
                                                 {"above", {room.width(), h.owner.top() - room.top()}}};
  for (const auto& [side, size] : sides)
    if (size.width() >= h.least.width() && size.height() >= h.least.height())
      return h.window + ": the help covers it though there is room " + side + " (help " +
             test::RectText(h.help) + ", window " + test::RectText(h.owner) + ")";
  return {};
}

}  // namespace

class WindowsOpenInTheClientAreaTest : public QObject {
  Q_OBJECT

 private slots:
  // Every window opens within the main window's client area and wholly on the screen, with
  // the main window filling the screen and with a small one in the screen's corner, whose
  // windows do not fit in it.
  void everyWindowOpensInTheClientAreaAndOnTheScreen_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QRect>("main_at");
    QTest::addRow("whole screen, Swedish") << int(kSwedish) << test::kWholeScreen;
    QTest::addRow("whole screen, English") << int(kEnglish) << test::kWholeScreen;
    QTest::addRow("small in the corner, Swedish") << int(kSwedish) << test::kSmallInTheCorner;
  }
  void everyWindowOpensInTheClientAreaAndOnTheScreen() {
    QFETCH(int, language);
    QFETCH(QRect, main_at);
    test::WalkRig rig(static_cast<std::uint8_t>(language), main_at);
    // F1 in every window opens the help over it: the help's place is judged over each window.
    test::F1Walk walk(rig);
    test::WalkEveryWindow(rig, walk);
    QStringList faults, windows;
    for (const test::Opened& o : walk.opened) {
      windows << o.window;
      if (const QString fault = PlaceFault(o); !fault.isEmpty()) faults << fault;
    }
    for (const test::PageRow& row : test::kEveryWindow)
      if (row.window != QString("pk::MainMDI") && row.window != QString("pk::Frm_OwnGraph"))
        QVERIFY2(windows.contains(row.window), row.window);
    QVERIFY(windows.contains("pk::Frm_Progress"));
    // Help opened from a window stands beside it, narrower where the room is narrower.
    for (const test::HelpBeside& h : walk.beside)
      if (const QString fault = CoverFault(h); !fault.isEmpty()) faults << fault;
    // Among them a modal dialog and both child windows of the main window's area.
    for (const char* judged : {"pk::frmIndicatortestResult", "pk::frmSearch", "pk::frmOptimize"})
      QVERIFY2(std::any_of(walk.beside.begin(), walk.beside.end(),
                           [judged](const test::HelpBeside& h) { return h.window == judged; }),
               judged);
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // The help's cover is found where the room beside the window would have held it, and passes
  // where no side could: on an 800 x 600 screen with the client area at 100,60 600x440 and a
  // help of at least 240 x 180.
  void aHelpOverItsWindowIsFound_data() {
    QTest::addColumn<QRect>("help");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<bool>("fault");
    QTest::addRow("beside it") << QRect(450, 60, 240, 300) << QRect(150, 100, 300, 200) << false;
    QTest::addRow("over it, room on the right")
        << QRect(400, 60, 240, 300) << QRect(150, 100, 300, 200) << true;
    QTest::addRow("over it, room below only") << QRect(110, 60, 580, 300) << QRect(110, 60, 580, 200) << true;
    QTest::addRow("over it, no room on any side")
        << QRect(110, 60, 580, 300) << QRect(110, 80, 580, 400) << false;
  }
  void aHelpOverItsWindowIsFound() {
    QFETCH(QRect, help);
    QFETCH(QRect, owner);
    QFETCH(bool, fault);
    const QString found = CoverFault(
        {"pk::frmPlanted", help, owner, QRect(100, 60, 600, 440), QRect(0, 0, 800, 600), QSize(240, 180)});
    QVERIFY2(found.isEmpty() != fault, qPrintable(found));
  }

  // Each fault the walk looks for is found, and a window that stands well passes: on an
  // 800 x 600 screen, with the main window's client area at 100,60 600x440 (its menus and
  // toolbars above), a window whose frame stands so is judged so.
  void aMisplacedWindowIsFound_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QString>("fault");  // the fault found; empty: none
    QTest::addRow("within the client area") << QRect(150, 100, 300, 200) << QString();
    QTest::addRow("filling the client area") << QRect(100, 60, 600, 440) << QString();
    QTest::addRow("as high as the screen") << QRect(150, 0, 300, 600) << QString();
    QTest::addRow("off the screen to the left") << QRect(-10, 100, 300, 200) << "off the screen across";
    QTest::addRow("off the screen to the right") << QRect(600, 100, 300, 200) << "off the screen across";
    QTest::addRow("off the screen at the foot") << QRect(150, 450, 300, 200) << "off the screen down";
    QTest::addRow("left of the client area")
        << QRect(20, 100, 300, 200) << "outside the main window's client area across";
    QTest::addRow("over the toolbars, though it fits below")
        << QRect(150, 30, 300, 200) << "outside the main window's client area down";
    QTest::addRow("higher than the area, over the toolbars with room below")
        << QRect(150, 20, 300, 500) << "over the main window's menus or toolbars down";
  }
  void aMisplacedWindowIsFound() {
    QFETCH(QRect, frame);
    QFETCH(QString, fault);
    const QRect screen(0, 0, 800, 600), area(100, 60, 600, 440);
    const QString found = PlaceFault({"pk::frmPlanted", frame, area, screen, true});
    if (fault.isEmpty())
      QVERIFY2(found.isEmpty(), qPrintable(found));
    else
      QVERIFY2(found.startsWith("pk::frmPlanted: " + fault + " ("), qPrintable(found));
  }

  // The alert list opened from the question at start-up (an alert beyond its limit, Yes)
  // comes while the main window is still loading: it opens within the main window's client
  // area once that stands, not at the screen's corner before it.
  void theAlertListFromTheStartUpQuestionOpensInTheClientArea() {
    test::ProgramOnDisk rig(test::WriteSampleOwnFiles);
    const sample::SampleData sample = sample::MakeSampleData();
    const PriceBar& last = sample.prices[1].back();
    TriggerTable alerts(1);
    alerts.push_back({sample.catalogue.InvestmentArray[1].DisplayName, last.Date, last.Close / 2,
                      last.Close / 4, 0, last.Close});
    test::MustWork(WriteTriggerFile(rig.files, rig.Folder("program") / kTriggerFileName, alerts));
    rig.presenter.Answer(kAnswerYes);
    MainMDI& main = rig.program->Main();
    main.setGeometry(30, 40, 760, 540);
    std::optional<test::Opened> list;
    test::WhenModal<frmTriggers>([&](frmTriggers* window) {
      list = test::Opened{window->metaObject()->className(), window->frameGeometry(), QRect(),
                          window->screen()->availableGeometry(), true};
      window->reject();
    });
    rig.Load();
    main.show();
    QCoreApplication::processEvents();
    QCOMPARE(rig.presenter.shown().size(), size_t(1));
    QVERIFY2(list.has_value(), "the alert list did not open");
    // Judged against the client area where the main window stands once shown.
    list->area = QRect(main.MdiArea()->mapToGlobal(QPoint(0, 0)), main.MdiArea()->size());
    QCOMPARE(PlaceFault(*list), QString());
  }
};

}  // namespace pk

using pk::WindowsOpenInTheClientAreaTest;
PK_QTEST_REGISTER(WindowsOpenInTheClientAreaTest)
#include "windows_open_in_the_client_area_test.moc"
