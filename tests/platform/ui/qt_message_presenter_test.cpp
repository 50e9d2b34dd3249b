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

  // Esc and the close box answer a box's way out (Cancel, Abort) or its lone OK. A question
  // of Yes and No alone has none: both leave it up, and a button answers it.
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
                 {"Yes No", B::YesNo, -1}};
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
      for (QAbstractButton* b : box->buttons())
        if (stayed && b->text() == "&No") b->click();
    });
    const int got =
        presenter.Show({"Spara?", "Meddelande", MessageIcon::Question, static_cast<MessageButtons>(buttons)});
    QCOMPARE(stayed, answer < 0);
    QCOMPARE(got, answer < 0 ? int(kAnswerNo) : answer);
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
