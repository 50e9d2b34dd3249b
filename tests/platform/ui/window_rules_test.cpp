// A window placed before the window manager framed it stands right once framed. Offscreen,
// a window kept off the screen reports no frame, as one not framed yet does; letting it on
// the screen gives it its frame.
#include "platform/ui/window_rules.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QTest>

#include "support/qt_test.h"

namespace pk {

class WindowRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallWindowRules(); }

  // Opened as the program starts, when the main window has no frame either: the dialog is
  // placed with none. The first move, activation or paint once it is framed places it again
  // with its own, unless it was moved meanwhile.
  void placedAgainOnceFramed_data() {
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("moved");
    QTest::addRow("move") << int(QEvent::Move) << false;
    QTest::addRow("activation") << int(QEvent::WindowActivate) << false;
    QTest::addRow("paint") << int(QEvent::Paint) << false;
    QTest::addRow("moved before it was framed") << int(QEvent::Move) << true;
  }
  void placedAgainOnceFramed() {
    QFETCH(int, event);
    QFETCH(bool, moved);
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    main.setAttribute(Qt::WA_DontShowOnScreen);
    main.setGeometry(100, 100, 600, 400);
    main.show();
    QDialog dialog(&main);
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.resize(200, 100);
    PlaceOnMainWindow(&dialog, OpeningPlace{});  // at the client area's top-left corner
    dialog.show();
    const QPoint corner = main.centralWidget()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(dialog.frameGeometry(), dialog.geometry());
    QCOMPARE(dialog.geometry().topLeft(), corner);
    const QPoint moved_to = corner + QPoint(30, 20);
    if (moved) dialog.move(moved_to);

    main.setAttribute(Qt::WA_DontShowOnScreen, false);
    dialog.setAttribute(Qt::WA_DontShowOnScreen, false);
    QCOMPARE_NE(dialog.frameGeometry(), dialog.geometry());
    // The window system's news after the frame, sent as it sends it.
    const auto type = static_cast<QEvent::Type>(event);
    if (type == QEvent::Move) {
      QMoveEvent news(dialog.geometry().topLeft(), dialog.geometry().topLeft());
      QCoreApplication::sendEvent(&dialog, &news);
    } else if (type == QEvent::Paint) {
      QPaintEvent news(dialog.rect());
      QCoreApplication::sendEvent(&dialog, &news);
    } else {
      QEvent news(type);
      QCoreApplication::sendEvent(&dialog, &news);
    }
    if (moved)
      QCOMPARE(dialog.geometry().topLeft(), moved_to);
    else
      QCOMPARE(dialog.frameGeometry().topLeft(), corner);
  }
};

PK_QTEST_REGISTER(WindowRulesTest)

}  // namespace pk

#include "window_rules_test.moc"
