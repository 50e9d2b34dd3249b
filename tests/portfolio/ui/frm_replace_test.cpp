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
    main.setGeometry(100, 80, 1000, 800);
    main.show();
    LanguageState english{kEnglish};
    QRect placed;  // the outer corner and the inner size, as placed before showing
    QString delete_caption;
    bool modal = false;
    WhenModal<frmReplace>([&](frmReplace* d) {
      placed = QRect(d->pos(), d->size());
      delete_caption = d->cbDelete->text();
      modal = d->isModal();
      d->cbDelete->click();
    });
    const ReplaceAnswer answer = ShowReplaceDialog({"ABJ"}, english, &main);
    QVERIFY(answer.remove);
    QVERIFY(modal);
    const QRect outer = main.frameGeometry();
    QCOMPARE(placed.left(), outer.left() + (outer.width() - placed.width()) / 2);
    QCOMPARE(placed.top(), outer.top() + (outer.height() - placed.height()) / 4);
    QVERIFY(delete_caption != "Ta bort");
  }
};

PK_QTEST_REGISTER(FrmReplaceTest)

}  // namespace pk

#include "frm_replace_test.moc"
