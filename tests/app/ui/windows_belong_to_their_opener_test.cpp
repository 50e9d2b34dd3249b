// Every window of the whole program belongs to the window it was opened from, so that the
// window manager keeps a message above the dialog it speaks of and that dialog above the
// main window.
#include <QMessageBox>
#include <QTest>

#include "support/message_box_driver.h"
#include "support/modal_window.h"
#include "support/program_walk.h"
#include "support/qt_test.h"

namespace pk {

class WindowsBelongToTheirOpenerTest : public QObject {
  Q_OBJECT

 private slots:
  // Each window belongs to the main window through the window it was opened from.
  void everyWindowBelongsToTheMainWindow() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    // F1 in every window opens the help from it: the help's owner is judged from each window.
    test::F1Walk walk(rig);
    test::WalkEveryWindow(rig, walk);
    QStringList strays;
    for (const test::Opened& o : walk.opened)
      if (!o.belongs) strays << o.window;
    strays.removeDuplicates();
    QVERIFY2(strays.isEmpty(), qPrintable("not the main window's: " + strays.join(", ")));
  }

  // A message about a dialog belongs to that dialog, which belongs to the window it was
  // opened from, so that the window manager keeps the message above the dialog and the
  // dialog above the main window.
  void aMessageFromADialogStaysAboveIt_data() {
    QTest::addColumn<QString>("dialog");
    for (const char* dialog : {"profit-test options", "new transaction", "deposit", "report"})
      QTest::addRow("%s", dialog) << dialog;
  }
  void aMessageFromADialogStaysAboveIt() {
    QFETCH(QString, dialog);
    test::WalkRig rig(kSwedish, test::kWholeScreen, {.real_boxes = true});
    QString text;
    bool owned = false, above = false, dialog_above_main = false;
    const auto answer_box = [&](QWidget* from) {
      dialog_above_main = test::BelongsTo(from, rig.main);
      test::WhenMessageBoxShown([&, from](QMessageBox* box) {
        text = box->text();
        owned = box->parentWidget() == from;
        above = box->windowHandle()->transientParent() == from->windowHandle();
        box->buttons().last()->click();
      });
    };
    if (dialog == "profit-test options") {
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
        emit d->treObjects->itemClicked(test::FindTreeItem(d->treObjects, "Industri", "Norrverk"), 0);
        test::WhenModal<frmIndicatortestOptions>([&](frmIndicatortestOptions* o) {
          o->startDate->setDate(o->startDate->maximumDate());
          o->endDate->setDate(o->endDate->minimumDate());
          answer_box(o);
          o->cmdOK->click();
          o->reject();
        });
        d->settingsButton->click();
        d->reject();
      });
      rig.Trigger("ID_Test");
    } else if (dialog == "report") {
      test::WhenModal<Frm_RepList>([&](Frm_RepList* r) {
        r->reportGrid->setCurrentCell(0, 0);
        answer_box(r);
        r->cbDeleteTransaction->click();
        r->reject();
      });
      rig.Trigger("ID_Report");
    } else {
      test::WhenModal<QDialog>([&](QDialog* d) {
        answer_box(d);
        for (QLineEdit* field : d->findChildren<QLineEdit*>())
          if (!field->isReadOnly()) field->setText("x");
        for (QPushButton* ok : d->findChildren<QPushButton*>())
          if (ok->text() == "OK") ok->click();
        d->reject();
      });
      rig.Trigger(dialog == "deposit" ? "ID_DepositWithdrawal" : "ID_StockTransaction");
    }
    QVERIFY2(!text.isEmpty(), "no message");
    QVERIFY2(owned, qPrintable(text));
    QVERIFY2(above, qPrintable(text));
    QVERIFY(dialog_above_main);
  }
};

}  // namespace pk

using pk::WindowsBelongToTheirOpenerTest;
PK_QTEST_REGISTER(WindowsBelongToTheirOpenerTest)
#include "windows_belong_to_their_opener_test.moc"
