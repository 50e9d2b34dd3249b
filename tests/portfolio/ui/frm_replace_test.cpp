// The replace dialog of the missing-object check offscreen: it is left only through its
// buttons, "Välj" needs a current entry, and it sits on the main window as placed.
#include "portfolio/ui/frm_replace.h"

#include <QMainWindow>
#include <QTest>

#include "core/ui/main_window_controls.h"
#include "support/modal_window.h"
#include "support/qt_test.h"

namespace pk {

using test::WhenModal;

class FrmReplaceTest : public QObject {
  Q_OBJECT

 private slots:
  void escapeAndTheWindowCloseAreRefused() {
    frmReplace dialog({"ABJ", "Volby"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    dialog.cbDelete->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.Answer().remove);
  }

  void chooseWaitsForACurrentEntry() {
    frmReplace dialog({"ABJ", "Eriksvik", "Volby"});
    QVERIFY(!dialog.cbChoose->isEnabled());
    QVERIFY(dialog.cbDelete->isDefault());
    dialog.List_Investments->setCurrentRow(1);
    QVERIFY(dialog.cbChoose->isEnabled());
    dialog.cbChoose->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.Answer().remove);
    QCOMPARE(dialog.Answer().name, std::string("Eriksvik"));
  }

  void shownModallyOnTheMainWindowAndTranslated() {
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    main.setGeometry(20, 20, 760, 560);
    main.show();
    LanguageState english{kEnglish};
    QRect placed;  // the outer frame as shown
    QString delete_caption;
    bool modal = false;
    WhenModal<frmReplace>([&](frmReplace* d) {
      placed = d->frameGeometry();
      delete_caption = d->cbDelete->text();
      modal = d->isModal();
      d->cbDelete->click();
    });
    const ReplaceAnswer answer = ShowReplaceDialog({"ABJ"}, english, &main);
    QVERIFY(answer.remove);
    QVERIFY(modal);
    // Centred across the main window's client area, a quarter of the room down.
    const QRect area(main.centralWidget()->mapToGlobal(QPoint(0, 0)), main.centralWidget()->size());
    QCOMPARE(placed.left(), area.left() + (area.width() - placed.width()) / 2);
    QCOMPARE(placed.top(), area.top() + (area.height() - placed.height()) / 4);
    QVERIFY(delete_caption != "Ta bort");
  }
};

PK_QTEST_REGISTER(FrmReplaceTest)

}  // namespace pk

#include "frm_replace_test.moc"
