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
