// The Qt message box: button captions, Esc and the answers it returns.
#include "platform/ui/qt_message_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/message_box_driver.h"
#include "support/qt_test.h"

namespace pk {

class QtMessagePresenterTest : public QObject {
  Q_OBJECT

  static void WhenShown(std::function<void(QMessageBox*)> act) { test::WhenMessageBoxShown(std::move(act)); }

 private slots:
  void escapeAnswersCancel() {
    QtMessagePresenter presenter;
    WhenShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(presenter.Question("Spara?", "Meddelande", MessageButtons::YesNoCancel), int(kAnswerCancel));
  }

  // Esc and the close box answer a box's way out (Cancel, Abort), its lone OK, or "No" of a
  // question whose "No" leaves everything as it was. A question in which both answers act
  // has none: both leave it up, and a button answers it.
  void escapeAndTheCloseBoxTakeOnlyAWayOut_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("close_box");
    QTest::addColumn<int>("answer");  // -1: the box stays up
    using B = MessageButtons;
    const struct {
      const char* name;
      B buttons;
      int answer;
    } boxes[] = {{"OK", B::Ok, kAnswerOk},
                 {"OK Cancel", B::OkCancel, kAnswerCancel},
                 {"Yes No Cancel", B::YesNoCancel, kAnswerCancel},
                 {"Retry Cancel", B::RetryCancel, kAnswerCancel},
                 {"Abort Retry Ignore", B::AbortRetryIgnore, kAnswerAbort},
                 {"Yes No", B::YesNo, kAnswerNo},
                 {"Yes No, both acting", B::YesNoBothAct, -1}};
    for (const auto& box : boxes) {
      QTest::addRow("%s, Esc", box.name) << int(box.buttons) << false << box.answer;
      QTest::addRow("%s, close box", box.name) << int(box.buttons) << true << box.answer;
    }
  }
  void escapeAndTheCloseBoxTakeOnlyAWayOut() {
    QFETCH(int, buttons);
    QFETCH(bool, close_box);
    QFETCH(int, answer);
    QtMessagePresenter presenter;
    bool stayed = false;
    WhenShown([&](QMessageBox* box) {
      if (close_box)
        box->close();
      else
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
      stayed = box->isVisible();
      // Answered by its last button when it stayed up, whatever it holds, so that a box
      // Escape should have closed fails the test instead of hanging it.
      if (stayed) box->buttons().last()->click();
    });
    const int got =
        presenter.Show({"Spara?", "Meddelande", MessageIcon::Question, static_cast<MessageButtons>(buttons)});
    QCOMPARE(stayed, answer < 0);
    if (answer >= 0) QCOMPARE(got, answer);
  }

  // A box the program closes itself, without a button pressed, gives no answer that acts:
  // its Escape answer, or Cancel where Escape answers nothing.
  void aBoxClosedUnansweredGivesNoActingAnswer_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::addRow("Yes No") << int(MessageButtons::YesNo) << int(kAnswerNo);
    QTest::addRow("Yes No, both acting") << int(MessageButtons::YesNoBothAct) << int(kAnswerCancel);
    QTest::addRow("Yes No Cancel") << int(MessageButtons::YesNoCancel) << int(kAnswerCancel);
    QTest::addRow("OK") << int(MessageButtons::Ok) << int(kAnswerOk);
  }
  void aBoxClosedUnansweredGivesNoActingAnswer() {
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QtMessagePresenter presenter;
    WhenShown([](QMessageBox* box) { box->done(QDialog::Rejected); });
    QCOMPARE(
        presenter.Show({"Spara?", "Meddelande", MessageIcon::None, static_cast<MessageButtons>(buttons)}),
        answer);
  }

  // Enter presses the first button, or the one the question names.
  void theDefaultButton_data() {
    QTest::addColumn<int>("default_answer");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("answer");
    QTest::addRow("the first") << 0 << "&Yes" << int(kAnswerYes);
    QTest::addRow("No named") << int(kAnswerNo) << "&No" << int(kAnswerNo);
  }
  void theDefaultButton() {
    QFETCH(int, default_answer);
    QFETCH(QString, pressed);
    QFETCH(int, answer);
    QtMessagePresenter presenter;
    QString shown;
    WhenShown([&shown](QMessageBox* box) {
      shown = box->defaultButton() ? box->defaultButton()->text() : QString();
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
      if (box->isVisible()) box->buttons().last()->click();  // Enter did nothing: fail, not hang
    });
    QCOMPARE(
        presenter.Show({"Stänga?", "Meddelande", MessageIcon::None, MessageButtons::YesNo, default_answer}),
        answer);
    QCOMPARE(shown, pressed);
  }

  void buttonsCarryTranslatedCaptionsAndAnswers() {
    QtMessagePresenter presenter;
    presenter.SetButtonText([](const std::string& s) {
      return s == "Yes" ? "Ja" : s == "No" ? "Nej" : "Avbryt";
    });
    QStringList captions;
    WhenShown([&captions](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons()) captions << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == "&Nej") b->click();
    });
    QCOMPARE(presenter.Question("?", "Meddelande", MessageButtons::YesNoCancel), int(kAnswerNo));
    captions.sort();
    QCOMPARE(captions, (QStringList{"&Avbryt", "&Ja", "&Nej"}));
  }

  void iconAndTitle() {
    QtMessagePresenter presenter;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    WhenShown([&](QMessageBox* box) {
      icon = box->icon();
      title = box->windowTitle();
      box->buttons().first()->click();
    });
    QCOMPARE(presenter.Error("Fel", "Felmeddelande"), int(kAnswerOk));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(title, QString("Felmeddelande"));
  }
};

}  // namespace pk

using pk::QtMessagePresenterTest;
PK_QTEST_REGISTER(QtMessagePresenterTest)
#include "qt_message_presenter_test.moc"
