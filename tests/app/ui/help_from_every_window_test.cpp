// Help from every window of the whole program: F1 opens the window's own page, help opened
// from a modal dialog is in front of it, beside it, and takes the user's keys and clicks, and
// help from a child window of the main window stands beside that child.
#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include "backtest/ui/indicator_test_result_window.h"
#include "core/text_table.h"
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

// The words of `text` lower-cased: runs of letters.
QSet<QString> WordsOf(const QString& text) {
  static const QRegularExpression kWord("\\p{L}+");
  QSet<QString> words;
  for (auto match = kWord.globalMatch(text); match.hasNext();)
    words.insert(match.next().captured().toLower());
  return words;
}

// The words that are Swedish and not English: those of the Swedish side of the text table
// that its English side never uses, less the few that English prose uses too.
const QSet<QString>& SwedishOnlyWords() {
  static const QSet<QString> words = [] {
    QSet<QString> swedish, english;
    const TextTable& table = TextTable::Program();
    for (int k = 1; k <= table.count(); ++k) {
      swedish.unite(WordsOf(QString::fromUtf8(table.pair(k).swedish)));
      english.unite(WordsOf(QString::fromUtf8(table.pair(k).english)));
    }
    swedish.subtract(english);
    for (const char* both : {"archive", "bland", "de", "del", "den", "format", "i", "lager", "marginal",
                             "non", "record", "server", "till", "under", "var"})
      swedish.remove(both);
    return swedish;
  }();
  return words;
}

// The Swedish words of a page's text (its tags left out): a word with å, ä or ö, or one
// that is Swedish only. A lone letter is no word but a key's name ("Ctrl+Shift+R"), however
// the table's texts use that letter.
QStringList SwedishWordsIn(QString html) {
  static const QRegularExpression kTag("<[^>]*>");
  html.replace(kTag, " ");
  static const QRegularExpression kWord("\\p{L}+");
  QStringList found;
  for (auto match = kWord.globalMatch(html); match.hasNext();) {
    const QString word = match.next().captured();
    if (word.contains(QRegularExpression("[åäöÅÄÖ]")) ||
        (word.size() > 1 && SwedishOnlyWords().contains(word.toLower())))
      found << word;
  }
  return found;
}

}  // namespace

class HelpFromEveryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // F1 in each window opens its own page.
  void f1InEveryWindowOpensItsOwnPage() {
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    test::F1Walk walk(rig);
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

  // A Swedish word is found in English text whether or not it has å, ä or ö, and words that
  // English uses as well are not.
  void swedishWordsAreFoundInEnglishText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::addRow("a caption left in Swedish")
        << "<p>Click <b>Starta</b> to run the test.</p>" << QStringList{"Starta"};
    QTest::addRow("a group name") << "<li>the group Sökresultat</li>" << QStringList{"Sökresultat"};
    QTest::addRow("Swedish prose") << "Välj objekt och klicka" << QStringList{"Välj", "objekt", "och"};
    QTest::addRow("English prose") << "<p>I keep the lines under the chart in a format the next start reads, "
                                      "till you delete them.</p>"
                                   << QStringList{};
    QTest::addRow("a tag's name") << "<del>old</del> <a href=\"index.html\">Contents</a>" << QStringList{};
    QTest::addRow("keys") << "<td>Ctrl+Shift+R</td><td>Ctrl+Shift+G, Ctrl+Shift+S</td>" << QStringList{};
  }
  void swedishWordsAreFoundInEnglishText() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QCOMPARE(SwedishWordsIn(text), found);
  }

  // The English pages name what the English program shows: no Swedish word stands in them
  // (a group name, a caption left in Swedish).
  void englishPagesHoldNoSwedishText() {
    QStringList swedish;
    QDirIterator pages(":/help/en", {"*.html"});
    while (pages.hasNext()) {
      QFile page(pages.next());
      QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
      for (const QString& word : SwedishWordsIn(QString::fromUtf8(page.readAll())))
        swedish << QString("%1: %2").arg(page.fileName(), word);
    }
    QCOMPARE(swedish, QStringList{});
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

  // Help first opened from a dialog stands beside it where the screen has room, inside the
  // main window's client area when it fits there, narrower where the room beside it is
  // narrower than the help; a later F1 in that dialog finds it where the user moved it.
  void helpFromADialogStandsBesideIt_data() {
    QTest::addColumn<QSize>("help");  // its size, opened and closed before (none: never opened)
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("side");
    QTest::addRow("never opened: narrower on the right") << QSize() << "at the area's left"
                                                         << "right";
    QTest::addRow("room on the right") << QSize(200, 300) << "at the area's left"
                                       << "right";
    QTest::addRow("room on the left") << QSize(200, 300) << "at the area's right"
                                      << "left";
    QTest::addRow("room below") << QSize(700, 150) << "at the area's top"
                                << "below";
    // Pressed while the window manager has not yet framed the dialog: its frame is taken
    // from the main window's, not as its inside, which would put the help over its border.
    QTest::addRow("frame not known yet: room on the left")
        << QSize(200, 300) << "at the area's right, unframed"
        << "left";
    QTest::addRow("frame not known yet: room above") << QSize(700, 150) << "at the area's bottom, unframed"
                                                     << "above";
  }
  void helpFromADialogStandsBesideIt() {
    QFETCH(QSize, help);
    QFETCH(QString, dialog);
    QFETCH(QString, side);
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    if (help.isValid()) {
      rig.program->Help().Open();
      rig.Help()->resize(help);
      rig.Help()->hide();
    }
    const QRect area = rig.ClientArea();
    QRect dialog_frame, help_frame, free;
    QPoint moved_to, after_f1;
    test::WhenModal<frmIndicatortest>([&](frmIndicatortest* d) {
      if (dialog == "at the area's left")
        d->move(area.left(), d->frameGeometry().top());
      else if (dialog.startsWith("at the area's right"))
        d->move(area.right() + 1 - d->frameGeometry().width(), d->frameGeometry().top());
      else if (dialog == "at the area's top")
        d->move(d->frameGeometry().left(), area.top());
      else if (dialog.startsWith("at the area's bottom"))
        d->move(d->frameGeometry().left(), area.bottom() + 1 - d->frameGeometry().height());
      dialog_frame = d->frameGeometry();
      // A window kept off the screen reports no frame, as one not framed yet does.
      if (dialog.endsWith("unframed")) d->setAttribute(Qt::WA_DontShowOnScreen);
      QTest::keyClick(d->cmbIndicator, Qt::Key_F1);
      help_frame = rig.Help()->frameGeometry();
      free = rig.Help()->screen()->availableGeometry();
      moved_to = rig.Help()->pos() - QPoint(10, 10);
      rig.Help()->move(moved_to);
      rig.Help()->hide();
      QTest::keyClick(d->cmbIndicator, Qt::Key_F1);
      after_f1 = rig.Help()->pos();
      d->reject();
    });
    rig.Trigger("ID_Test");
    const QString where = "help " + test::RectText(help_frame) + ", dialog " + test::RectText(dialog_frame);
    QVERIFY2(free.contains(help_frame), qPrintable(where));
    QVERIFY2(!help_frame.intersects(dialog_frame), qPrintable(where));
    QVERIFY2(area.contains(help_frame), qPrintable(where));
    const bool on_side = side == "right"   ? help_frame.left() > dialog_frame.right()
                         : side == "left"  ? help_frame.right() < dialog_frame.left()
                         : side == "above" ? help_frame.bottom() < dialog_frame.top()
                                           : help_frame.top() > dialog_frame.bottom();
    QVERIFY2(on_side, qPrintable(where + " on the " + side));
    QCOMPARE(after_f1, moved_to);
  }

  // Help from a child window of the main window's area stands beside it, narrower where the
  // room is, not where the help stood over the main window before; when that window closes,
  // the help stays with the main window.
  void helpFromAChildWindowStandsBesideIt_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("moved_left");  // moved so far left by the user, partly out of the area
    QTest::addRow("Sökning") << "ID_Search"
                             << "pk::frmSearch" << 0;
    // Wider than the room the screen leaves beside it where it opens.
    QTest::addRow("Optimering, moved half out on the left") << "ID_Optimize"
                                                            << "pk::frmOptimize" << 300;
  }
  void helpFromAChildWindowStandsBesideIt() {
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(int, moved_left);
    test::WalkRig rig(kSwedish, test::kWholeScreen);
    rig.program->Help().Open();
    rig.Trigger(command.toUtf8().constData());
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : rig.main->MdiArea()->subWindowList())
      if (MdiChildWindow(s)->inherits(window.toUtf8().constData())) sub = s;
    QVERIFY2(sub != nullptr, qPrintable(window));
    sub->move(sub->pos() - QPoint(moved_left, 0));
    QWidget* child = MdiChildWindow(sub);
    QTest::keyClick(child->focusWidget() != nullptr ? child->focusWidget() : child, Qt::Key_F1);
    HelpWindow* help = rig.Help();
    const QRect help_frame = help->frameGeometry(), window_frame(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    const QString where = "help " + test::RectText(help_frame) + ", window " + test::RectText(window_frame);
    QCOMPARE(help->parentWidget(), static_cast<QWidget*>(sub));
    QVERIFY2(!help_frame.intersects(window_frame), qPrintable(where));
    QVERIFY2(rig.ClientArea().contains(help_frame), qPrintable(where));
    sub->close();
    QCOMPARE(help->parentWidget(), static_cast<QWidget*>(rig.main));
    QVERIFY(help->isVisible());
  }
};

}  // namespace pk

using pk::HelpFromEveryWindowTest;
PK_QTEST_REGISTER(HelpFromEveryWindowTest)
#include "help_from_every_window_test.moc"
