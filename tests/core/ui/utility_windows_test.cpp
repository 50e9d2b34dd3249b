// The utility windows: the progress window's placement, label and repaint without a
// yield, the information window's three cases, and the main-window switches.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTest>

#include "core/ui/information_window.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/progress_window.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the label still receive and draw its paint event.
    return false;
  }
};

}  // namespace

class UtilityWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The bar truncates (42.9 becomes 42) and clamps to the range 0..100 (140 becomes 100, −3
  // becomes 0). The label shows the same clamped whole number.
  void progressLabel_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("label");
    QTest::addRow("swedish") << int(kSwedish) << 42.9 << 42 << " 42 % är klart.";
    QTest::addRow("zero") << int(kSwedish) << 0.0 << 0 << " 0 % är klart.";
    QTest::addRow("above 100") << int(kSwedish) << 140.0 << 100 << " 100 % är klart.";
    QTest::addRow("below 0") << int(kSwedish) << -3.0 << 0 << " 0 % är klart.";
    QTest::addRow("english") << int(kEnglish) << 7.5 << 7
                             << " 7% Complete.";  // the English text has no leading blank
  }
  void progressLabel() {
    QFETCH(int, language);
    QFETCH(double, percent);
    QFETCH(int, bar);
    QFETCH(QString, label);
    const LanguageState state{static_cast<std::uint8_t>(language)};
    Frm_Progress progress(nullptr, state);
    progress.setProgress(percent);
    QCOMPARE(progress.progressBar->value(), bar);
    QCOMPARE(progress.percentLabel->text(), label);
  }

  // A quarter of the room the main window's client area leaves beside it.
  void progressPlacedAtAQuarterAndRepaintedWithoutYielding() {
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    // A fixed geometry gives the placement check a known client area to measure against.
    main.setGeometry(20, 30, 760, 540);
    main.show();
    const LanguageState state;
    Frm_Progress progress(&main, state);
    // With the default state the title is "Updating...", while the label checked at the end is
    // Swedish. The window has no close button.
    QCOMPARE(progress.windowTitle(), QString("Updating..."));
    QVERIFY(!progress.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    progress.show();
    // Events are processed so the window has its frame and position before its geometry is read.
    QApplication::processEvents();
    const QRect area(main.centralWidget()->mapToGlobal(QPoint(0, 0)), main.centralWidget()->size());
    const QPoint offset = progress.frameGeometry().topLeft() - area.topLeft();
    // The offset is a quarter of the free room. For example, an area 700 wide with a frame 300
    // wide gives (700 − 300) / 4 = 100.
    QCOMPARE(offset, QPoint((area.width() - progress.frameGeometry().width()) / 4,
                            (area.height() - progress.frameGeometry().height()) / 4));

    // A loop that never returns to the event loop still sees every new figure painted, and
    // only new figures: 20.0 to 100.9 in tenths shows 81 whole percentages.
    PaintCounter counter;
    progress.percentLabel->installEventFilter(&counter);
    // i / 10 runs from 20.0 to 100.9. The whole numbers 20 to 100 make 81 figures, and values
    // above 100 clamp to 100, so they add no paint.
    for (int i = 200; i <= 1009; ++i) progress.setProgress(i / 10.0);
    QCOMPARE(counter.paints, 81);
    QCOMPARE(progress.progressBar->value(), 100);
    // 99.99 truncates to 99, a new figure after 100, so it adds one paint.
    progress.setProgress(99.99);
    QCOMPARE(counter.paints, 82);
    QCOMPARE(progress.percentLabel->text(), QString(" 99 % är klart."));
  }

  // A count is set only when the catalogue is set up: the "0" row gives 0, and the "no catalogue"
  // row leaves the label empty. The message appears in both rows that have no new-object table.
  void informationWindow_data() {
    QTest::addColumn<bool>("catalogue_set_up");
    QTest::addColumn<bool>("new_objects_set_up");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("message");
    QTest::addRow("objects added") << true << true << QStringList{"Alfa", "Beta"} << "12" << false;
    QTest::addRow("none added") << true << true << QStringList{} << "12" << false;
    QTest::addRow("no new-object table") << true << false << QStringList{} << "0" << true;
    QTest::addRow("no catalogue") << false << false << QStringList{} << "" << true;
  }
  void informationWindow() {
    QFETCH(bool, catalogue_set_up);
    QFETCH(bool, new_objects_set_up);
    QFETCH(QStringList, names);
    QFETCH(QString, count);
    QFETCH(bool, message);
    InformationContent content;
    if (catalogue_set_up) content.ObjectCount = count.toInt();
    if (new_objects_set_up) {
      // emplace creates the table even without names, so "none added" shows no message.
      content.NewObjects.emplace();
      for (const QString& n : names) content.NewObjects->push_back(n.toStdString());
    }
    RecordingPresenter presenter;
    // The default state is Swedish, as the expected message text shows.
    const LanguageState swedish;
    frmInformation window(content, Messenger{&presenter, &swedish});
    QCOMPARE(window.lblObjects->text(), count);
    QStringList listed;
    for (int i = 0; i < window.lstNewObjects->count(); ++i) listed << window.lstNewObjects->item(i)->text();
    QCOMPARE(listed, names);
    QCOMPARE(presenter.shown().size(), size_t(message ? 1 : 0));
    if (message) {
      QCOMPARE(QString::fromStdString(presenter.last().text), QString("Det efterfrågade objektet hittas ej"));
      QCOMPARE(QString::fromStdString(presenter.last().title), QString("Pelmora Kastrin 2"));
      QCOMPARE(presenter.last().buttons, MessageButtons::Ok);
    }
  }

  void switchesReachTheHooks() {
    std::vector<std::pair<char, bool>> calls;
    MainWindowControls controls;
    controls.set_object_selectors_enabled = [&](bool on) { calls.push_back({'s', on}); };
    controls.set_toolbars_enabled = [&](bool on) { calls.push_back({'t', on}); };
    DisableObjectSelectors(controls);
    EnableObjectSelectors(controls);
    DisableToolbars(controls);
    EnableToolbars(controls);
    QCOMPARE(calls,
             (std::vector<std::pair<char, bool>>{{'s', false}, {'s', true}, {'t', false}, {'t', true}}));
    // Controls with empty hooks are allowed to be called.
    EnableToolbars(MainWindowControls{});  // no hooks: nothing happens
  }
};

PK_QTEST_REGISTER(UtilityWindowsTest)

}  // namespace pk

#include "utility_windows_test.moc"
