// A window placed beside the window it belongs to (the help beside a dialog) on the 800 x 600
// offscreen screen: whole where a side has room, narrower to the room where none has, and
// its own size again beside the next window unless the user resized it meanwhile.
#include <QDialog>
#include <QMainWindow>
#include <QMoveEvent>
#include <QTest>

#include "platform/ui/window_rules.h"
#include "support/qt_test.h"

namespace pk {

namespace {

struct Desk {
  QMainWindow main;
  QDialog wide{&main};
  QDialog narrow{&main};
  QDialog* beside = new QDialog(&wide);

  Desk() {
    main.setCentralWidget(new QWidget);
    main.setGeometry(0, 0, 800, 600);
    main.show();
    wide.setGeometry(150, 50, 500, 500);  // 150 free on the left and on the right, 50 above and below
    narrow.setGeometry(0, 50, 150, 500);  // 650 free on the right
    wide.show();
    narrow.show();
    beside->setMinimumSize(120, 100);
    beside->resize(400, 350);
  }
  void PlaceBeside(QDialog& owner) {
    beside->hide();
    beside->setParent(&owner, beside->windowFlags());
    PlaceOnMainWindow(beside, OpeningPlace{.beside_owner = true});
    beside->show();
  }
  // Placed while neither it nor the main window had a frame (offscreen, a window kept off
  // the screen reports none), then framed: the rules place it again with its real frame.
  void PlaceBesideThenFrame(QDialog& owner) {
    main.setAttribute(Qt::WA_DontShowOnScreen);
    beside->setAttribute(Qt::WA_DontShowOnScreen);
    PlaceBeside(owner);
    main.setAttribute(Qt::WA_DontShowOnScreen, false);
    beside->setAttribute(Qt::WA_DontShowOnScreen, false);
    QMoveEvent news(beside->pos(), beside->pos());
    QCoreApplication::sendEvent(beside, &news);
  }
};

}  // namespace

class BesideOwnerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallWindowRules(); }

  void narrowedWhereNoSideHasRoomAndWholeAgainBesideTheNext_data() {
    QTest::addColumn<bool>("framed_later");      // placed before its frame was known
    QTest::addColumn<QSize>("resized_by_user");  // after the narrowing; none: not resized
    QTest::addColumn<QSize>("beside_the_next");
    QTest::addRow("not resized: its own size again") << false << QSize() << QSize(400, 350);
    QTest::addRow("resized by the user: kept") << false << QSize(200, 250) << QSize(200, 250);
    // Its frame, larger than the one taken, narrows it a second time.
    QTest::addRow("framed later, not resized: its own size again") << true << QSize() << QSize(400, 350);
  }
  void narrowedWhereNoSideHasRoomAndWholeAgainBesideTheNext() {
    QFETCH(bool, framed_later);
    QFETCH(QSize, resized_by_user);
    QFETCH(QSize, beside_the_next);
    Desk desk;
    if (framed_later)
      desk.PlaceBesideThenFrame(desk.wide);
    else
      desk.PlaceBeside(desk.wide);
    const QRect narrowed = desk.beside->frameGeometry();
    QVERIFY(!narrowed.intersects(desk.wide.frameGeometry()));
    QVERIFY(narrowed.width() <= 150 && desk.beside->width() >= 120);
    QCOMPARE(desk.beside->height(), 350);
    if (resized_by_user.isValid()) desk.beside->resize(resized_by_user);

    desk.PlaceBeside(desk.narrow);
    QCOMPARE(desk.beside->size(), beside_the_next);
    QVERIFY(!desk.beside->frameGeometry().intersects(desk.narrow.frameGeometry()));
  }

  // Where no side has room even for its least size, it keeps its size and covers the least.
  void keptWhereNoSideHoldsItsLeastSize() {
    Desk desk;
    desk.beside->setMinimumSize(200, 100);
    desk.PlaceBeside(desk.wide);
    QCOMPARE(desk.beside->size(), QSize(400, 350));
    QVERIFY(!desk.beside->frameGeometry().contains(desk.wide.frameGeometry()));
  }
};

}  // namespace pk

using pk::BesideOwnerTest;
PK_QTEST_REGISTER(BesideOwnerTest)
#include "beside_owner_test.moc"
