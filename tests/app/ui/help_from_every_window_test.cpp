// Help from every window of the whole program: F1 opens the window's own page, and help
// opened from a modal dialog is in front of it and takes the user's keys and clicks.
#include <QTest>
#include <QTextBrowser>

#include "backtest/ui/indicator_test_result_window.h"
#include "support/modal_window.h"
#include "support/program_walk.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The point in the help window's browser where the text `link` stands, in the window's
// coordinates.
QPoint LinkPoint(HelpWindow* help, const QString& link) {
  QTextBrowser* browser = help->Browser();
  const QTextCursor found = browser->document()->find(link);
  QTextCursor middle = found;
  middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
  return browser->viewport()->mapTo(help, browser->cursorRect(middle).center());
}

}  // namespace

class HelpFromEveryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // F1 in each window opens its own page.
  void f1InEveryWindowOpensItsOwnPage() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    test::Walk walk(rig);
    test::WalkEveryWindow(rig, walk);
    rig.program->Help().Open();
    walk.Visit(rig.Help());
    QStringList wrong;
    for (const test::PageRow& row : test::kEveryWindow) {
      const auto page = walk.pages.find(row.window);
      if (page == walk.pages.end() || page->second != row.page)
        wrong << QString("%1 opens %2, not %3")
                     .arg(row.window, page == walk.pages.end() ? "nothing" : page->second, row.page);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }

  // Help opened from a modal dialog stands in front of it and takes the user's keys and
  // clicks while the dialog stays open; when the dialog closes, the help stays.
  void helpFromAModalDialogIsInFrontAndUsable_data() {
    QTest::addColumn<QString>("way");
    QTest::addRow("F1 in Indikatortest") << "F1";
    QTest::addRow("Hjälp in the profit-test result") << "result";
  }
  void helpFromAModalDialogIsInFrontAndUsable() {
    QFETCH(QString, way);
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    QString dialog_class, page_after_click;
    bool in_front = false, usable = false, closes = false, dialog_stays = false;
    const auto use_help = [&](QDialog* dialog) {
      dialog_class = dialog->metaObject()->className();
      HelpWindow* help = rig.Help();
      QVERIFY(help && help->isVisible());
      in_front = help->windowHandle()->transientParent() == dialog->windowHandle();
      // A click on the page's link and Esc reach the help as the window system sends them.
      QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, LinkPoint(help, "Innehåll"));
      page_after_click = help->Page();
      usable = page_after_click == "sv/index.html";
      QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
      closes = !help->isVisible();
      dialog_stays = dialog->isVisible();
      rig.program->Help().Open("profit-test");
      dialog->reject();
    };
    if (way == "F1") {
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
        QTest::keyClick(d->cmbIndicator, Qt::Key_F1);
        use_help(d);
      });
    } else {
      test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
        emit d->treObjects->itemClicked(test::FindTreeItem(d->treObjects, "Industri", "Norrverk"), 0);
        test::WhenModal<frmIndicatortestResult>([&](frmIndicatortestResult* result) {
          result->cmdHelp[0]->click();
          use_help(result);
        });
        d->cmdStart->click();
        d->reject();
      });
    }
    rig.Trigger("ID_Test");
    QVERIFY2(in_front, qPrintable(dialog_class));
    QVERIFY2(usable, qPrintable(page_after_click));
    QVERIFY(closes);
    QVERIFY(dialog_stays);
    HelpWindow* help = rig.Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->parentWidget(), static_cast<QWidget*>(rig.main));
  }
};

}  // namespace pk

using pk::HelpFromEveryWindowTest;
PK_QTEST_REGISTER(HelpFromEveryWindowTest)
#include "help_from_every_window_test.moc"
