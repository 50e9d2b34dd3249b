// The question box on the Qt presenter: captions in the language in force, Esc as Cancel.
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

class MessageBoxesTest : public QObject {
  Q_OBJECT

  static void WhenShown(std::function<void(QMessageBox*)> act) { test::WhenMessageBoxShown(std::move(act)); }

 private slots:
  void questionBoxInTheLanguageInForce_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captions");
    QTest::addRow("swedish") << int(kSwedish) << "Meddelande"
                             << "Vill du uppdatera?" << QStringList{"Ja", "Nej", "Avbryt"};
    QTest::addRow("english") << int(kEnglish) << "Message"
                             << "Do you want to update?" << QStringList{"Yes", "No", "Cancel"};
  }
  void questionBoxInTheLanguageInForce() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, captions);
    LanguageState state{static_cast<std::uint8_t>(language)};
    QtMessagePresenter presenter;
    UseTranslatedButtons(presenter, state);
    QStringList shown;
    QString shown_title, shown_text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown([&](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons()) shown << b->text();
      shown_title = box->windowTitle();
      shown_text = box->text();
      icon = box->icon();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(AskYesNoCancel(Messenger{&presenter, &state}, "Vill du uppdatera?", "Meddelande"),
             int(kAnswerCancel));
    shown.sort();
    captions.sort();
    QCOMPARE(shown, captions);
    QCOMPARE(shown_title, title);
    QCOMPARE(shown_text, text);
    QCOMPARE(icon, QMessageBox::Question);
  }

  void errorBoxOkCaption() {
    LanguageState state;
    QtMessagePresenter presenter;
    UseTranslatedButtons(presenter, state);
    QStringList shown;
    WhenShown([&](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons()) shown << b->text();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowErrorMessage(Messenger{&presenter, &state}, "Felaktig sökväg.");
    QCOMPARE(shown, QStringList{"OK"});
  }
};

}  // namespace pk

using pk::MessageBoxesTest;
PK_QTEST_REGISTER(MessageBoxesTest)
#include "message_boxes_test.moc"
