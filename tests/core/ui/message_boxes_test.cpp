// The question box on the Qt presenter: captions in the language in force, Esc as Cancel,
// and each button answering to its letter.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/messages.h"
#include "core/ui/translated_buttons.h"
#include "platform/ui/qt_message_presenter.h"
#include "support/message_box_driver.h"
#include "support/qt_test.h"

namespace pk {

// Each test registers its hook through WhenShown before the call that shows the box, because that
// call returns its answer only once the box is closed, and the hook is what closes it.
class MessageBoxesTest : public QObject {
  Q_OBJECT

  static void WhenShown(std::function<void(QMessageBox*)> act) { test::WhenMessageBoxShown(std::move(act)); }

 private slots:
  // Captions keep their "&" access-key markers. The expected title and text differ by language,
  // while the call below passes the Swedish strings for both rows.
  void questionBoxInTheLanguageInForce_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captions");
    QTest::addRow("swedish") << int(kSwedish) << "Meddelande"
                             << "Vill du uppdatera?" << QStringList{"&Ja", "&Nej", "&Avbryt"};
    QTest::addRow("english") << int(kEnglish) << "Message"
                             << "Do you want to update?" << QStringList{"&Yes", "&No", "&Cancel"};
  }
  void questionBoxInTheLanguageInForce() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, captions);
    // The language byte from the row becomes the state that both the captions and the messenger
    // read.
    LanguageState state{static_cast<std::uint8_t>(language)};
    QtMessagePresenter presenter;
    UseTranslatedButtons(presenter, state);
    QStringList shown;
    QString shown_title, shown_text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The hook records what the box shows and then presses Escape. The expected answer is Cancel,
    // so Escape has to act as the Cancel button.
    WhenShown([&](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons()) shown << b->text();
      shown_title = box->windowTitle();
      shown_text = box->text();
      icon = box->icon();
      QTest::keyClick(box, Qt::Key_Escape);
      if (box->isVisible()) box->buttons().first()->click();  // Escape failed: fail, not hang
    });
    // The Swedish text and title go in for both rows. The English row expects "Do you want to
    // update?" and "Message", so the messenger translates them according to the state.
    QCOMPARE(AskYesNoCancel(Messenger{&presenter, &state}, "Vill du uppdatera?", "Meddelande"),
             int(kAnswerCancel));
    // Both lists are sorted so the comparison ignores the order in which the box lists its
    // buttons.
    shown.sort();
    captions.sort();
    QCOMPARE(shown, captions);
    QCOMPARE(shown_title, title);
    QCOMPARE(shown_text, text);
    QCOMPARE(icon, QMessageBox::Question);
  }

  // A default LanguageState gives the box a single "&OK". Escape has to close even a box that has
  // no Cancel button.
  void errorBoxOkCaption() {
    LanguageState state;
    QtMessagePresenter presenter;
    UseTranslatedButtons(presenter, state);
    QStringList shown;
    bool stayed = false;
    WhenShown([&](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons()) shown << b->text();
      QTest::keyClick(box, Qt::Key_Escape);
      // Closed by its button where Escape left it up: the test fails, it does not hang.
      stayed = box->isVisible();
      if (stayed) box->buttons().first()->click();
    });
    ShowErrorMessage(Messenger{&presenter, &state}, "Felaktig sökväg.");
    // stayed is recorded before the fallback click. A box that Escape left open therefore fails
    // here instead of being counted as closed.
    QVERIFY2(!stayed, "Escape left the box with OK alone up");
    QCOMPARE(shown, QStringList{"&OK"});
  }

  // Each button of every box the presenter makes answers to its letter, alone and with Alt,
  // in both languages; no two buttons of one box share a letter.
  void eachButtonAnswersToItsLetter_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("answers");
    using B = MessageButtons;
    // Captions and answers are listed in the same order for each box, so captions[i] and
    // answers[i] always belong to the same button.
    const struct {
      B buttons;
      QStringList swedish, english;
      QList<int> answers;
    } boxes[] = {
        {B::Ok, {"&OK"}, {"&OK"}, {kAnswerOk}},
        {B::OkCancel, {"&OK", "&Avbryt"}, {"&OK", "&Cancel"}, {kAnswerOk, kAnswerCancel}},
        {B::YesNo, {"&Ja", "&Nej"}, {"&Yes", "&No"}, {kAnswerYes, kAnswerNo}},
        {B::YesNoCancel,
         {"&Ja", "&Nej", "&Avbryt"},
         {"&Yes", "&No", "&Cancel"},
         {kAnswerYes, kAnswerNo, kAnswerCancel}},
        {B::AbortRetryIgnore,
         {"&Avbryt", "&Försök igen", "&Ignorera"},
         {"&Abort", "&Retry", "&Ignore"},
         {kAnswerAbort, kAnswerRetry, kAnswerIgnore}},
        {B::RetryCancel, {"&Försök igen", "&Avbryt"}, {"&Retry", "&Cancel"}, {kAnswerRetry, kAnswerCancel}},
    };
    // Each box gets one row per language, named by its joined captions, for example "&Yes &No
    // &Cancel".
    for (const auto& box : boxes) {
      QTest::addRow("%s", qPrintable(box.english.join(' ')))
          << int(kEnglish) << int(box.buttons) << box.english << box.answers;
      QTest::addRow("%s", qPrintable(box.swedish.join(' ')))
          << int(kSwedish) << int(box.buttons) << box.swedish << box.answers;
    }
  }
  void eachButtonAnswersToItsLetter() {
    QFETCH(int, language);
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, answers);
    LanguageState state{static_cast<std::uint8_t>(language)};
    QtMessagePresenter presenter;
    UseTranslatedButtons(presenter, state);
    for (int i = 0; i < captions.size(); ++i) {
      // The letter is the character after the first "&", upper-cased so that its code matches the
      // Qt::Key for that letter. For example, "&Försök igen" gives F and "&Avbryt" gives A.
      const QChar letter = captions[i].at(captions[i].indexOf('&') + 1).toUpper();
      // Each button is tried twice: first with the bare letter, then with Alt and the letter.
      for (const Qt::KeyboardModifiers modifiers :
           {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        QStringList shown;
        QString went_down;  // the button the key pressed
        bool active = false;
        WhenShown([&](QMessageBox* box) {
          for (QAbstractButton* b : box->buttons()) shown << b->text();
          // Alt+letter is a shortcut of the active window.
          box->activateWindow();
          // The result is checked after Show returns, because a failing QVERIFY inside the hook
          // would only leave the lambda.
          active = QTest::qWaitForWindowActive(box);
          QTest::keyClick(box, static_cast<Qt::Key>(letter.unicode()), modifiers);
          // went_down stays empty when no button is down right after the key, and that empty value
          // triggers the closing click below.
          for (QAbstractButton* b : box->buttons())
            if (b->isDown()) went_down = b->text();
          // A key that presses nothing leaves the box up: its last button ends it.
          if (went_down.isEmpty()) box->buttons().last()->click();
        });
        // Show gets the text "?", the title, the Question icon and the button set taken from the
        // row.
        const int answer =
            presenter.Show({"?", "Meddelande", MessageIcon::Question, static_cast<MessageButtons>(buttons)});
        QVERIFY(active);
        // The key is named only for the failure messages, for example "Alt+J".
        const QString key = (modifiers ? "Alt+" : "") + QString(letter);
        QVERIFY2(answer == answers[i],
                 qPrintable(QString("%1 answered %2, not %3").arg(key).arg(answer).arg(answers[i])));
        // Comparing the pressed caption as well as the answer shows that the right button reacted,
        // not just some button with the same result.
        QVERIFY2(went_down == captions[i], qPrintable(key + " pressed \"" + went_down + "\""));
        shown.sort();
        QStringList expected = captions;
        expected.sort();
        QCOMPARE(shown, expected);
      }
    }
  }
};

}  // namespace pk

using pk::MessageBoxesTest;
PK_QTEST_REGISTER(MessageBoxesTest)
#include "message_boxes_test.moc"
