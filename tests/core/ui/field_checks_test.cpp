// The field checks, the focus refusal of FieldValidation, the up-down field and the
// select-all of entry fields, offscreen.
#include "core/ui/field_checks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/field_validation.h"
#include "core/ui/translated_buttons.h"
#include "core/ui/up_down_field.h"
#include "platform/ui/qt_message_presenter.h"
#include "platform/ui/qt_text.h"
#include "support/message_box_driver.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// Expected in both languages, because only the title follows the language for range errors. The
// two blanks before each bound belong to the expected text.
const QString kRangeMessage = "Du har angivit ett för stort eller för litet värde. Min =  1, Max =  200.";

// A window with a range field (1..200) and a plain field on the first tab, a field on
// the second tab and OK and Cancel buttons below; OK counts its actions.
struct Form {
  QWidget window;
  QTabWidget* tabs = new QTabWidget;
  UpDownField* period = new UpDownField;
  QLineEdit* other = new QLineEdit;
  QLineEdit* far = new QLineEdit;
  QPushButton* ok = new QPushButton("OK");
  QPushButton* cancel = new QPushButton("Avbryt");
  // m keeps the address of this state, so setting CurrentLanguage after the form is built changes
  // the text of later messages.
  LanguageState language;
  Messenger m;
  // Parented to the window, which owns it. It runs the field checks when focus moves within this
  // window.
  FieldValidation* validation = new FieldValidation(&window);
  // Counts OK clicks whose check of the focused field passed; cancelled counts Cancel clicks,
  // which the exemption leaves unchecked.
  int acted = 0;
  int cancelled = 0;

  explicit Form(MessagePresenter* presenter) : m{presenter, &language} {
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QWidget;
    auto* first_layout = new QVBoxLayout(first);
    first_layout->addWidget(period);
    first_layout->addWidget(other);
    tabs->addTab(first, "Allmänt");
    auto* second = new QWidget;
    (new QVBoxLayout(second))->addWidget(far);
    tabs->addTab(second, "Signaler");
    layout->addWidget(tabs);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    period->setRange(1, 200);
    // The check gets the cancel flag by reference and tests the text against the range 1..200 set
    // just above.
    validation->addField(period, [this](Flag16& c) { ValidateIntegerInRange(m, period, c); });
    // Refuses a switch of tab while the focused field fails its check, and shows one message for
    // each refused switch.
    validation->guardTabs(tabs);
    // Moving focus to Cancel runs no check, so Cancel acts with a bad value in the field; the
    // check stays due.
    validation->exempt(cancel);
    QObject::connect(ok, &QPushButton::clicked, [this] {
      // OK checks the focused field itself, because a programmatic click or Enter on a default
      // button leaves focus in the field, so no focus-out check would run.
      if (validation->validateFocusedField()) ++acted;
    });
    QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelled; });
    window.show();
  }

  // Returns false if the window never becomes active. Focus starts in the range field so that
  // leaving it triggers its check.
  bool Activate() {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    period->setFocus();
    return period->hasFocus();
  }
};

}  // namespace

class FieldChecksTest : public QObject {
  Q_OBJECT

 private slots:
  void rangeFieldOnTab_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("title");
    QTest::addRow("zero") << int(kSwedish) << "0" << kRangeMessage << "Felmeddelande";
    QTest::addRow("above") << int(kSwedish) << "201" << kRangeMessage << "Felmeddelande";
    QTest::addRow("maximum") << int(kSwedish) << "200"
                             << ""
                             << "";
    // A comma decimal passes and is not reported as a non-integer.
    QTest::addRow("half to even") << int(kSwedish) << "12,5"
                                  << ""
                                  << "";
    QTest::addRow("letters") << int(kSwedish) << "abc"
                             << "Du måste mata in ett korrekt heltal."
                             << "Inget Heltal";
    QTest::addRow("empty") << int(kSwedish) << ""
                           << "Du måste mata in ett korrekt heltal."
                           << "Inget Heltal";
    // 3000000000 exceeds 2147483647, the largest 32-bit int, so it is reported as not an integer
    // rather than as out of range.
    QTest::addRow("beyond 32 bits") << int(kSwedish) << "3000000000"
                                    << "Du måste mata in ett korrekt heltal."
                                    << "Inget Heltal";
    QTest::addRow("english letters") << int(kEnglish) << "abc"
                                     << "You must enter a correct integer."
                                     << "Not an integer";
    QTest::addRow("english range") << int(kEnglish) << "0" << kRangeMessage << "Error Message";
  }
  void rangeFieldOnTab() {
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    RecordingPresenter presenter;
    Form f(&presenter);
    // This is set after the form is built, which works because m reads the state through its
    // pointer when a message is shown.
    f.language.CurrentLanguage = static_cast<std::uint8_t>(language);
    QVERIFY(f.Activate());
    f.period->setText(text);
    // Tab moves focus out of the range field, and that is what triggers its check.
    QTest::keyClick(f.period, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (message.isEmpty()) {
      QCOMPARE(presenter.shown().size(), size_t(0));
      QVERIFY(f.other->hasFocus());
      return;
    }
    // A refused value gives exactly one message, puts focus back in the field and selects its
    // whole text, so typing replaces it.
    QCOMPARE(presenter.shown().size(), size_t(1));
    QCOMPARE(Q(presenter.last().text), message);
    QCOMPARE(Q(presenter.last().title), title);
    QCOMPARE(presenter.last().icon, MessageIcon::Critical);
    QVERIFY(f.period->hasFocus());
    QCOMPARE(f.period->selectedText(), text);
  }

  void buttonsAndTabsDoNotActOnARefusedField() {
    RecordingPresenter presenter;
    Form f(&presenter);
    QVERIFY(f.Activate());
    f.period->setText("0");
    f.ok->click();  // as Enter on a default button: the focus stays in the field
    // The second attempt is made by mouse. Each attempt brings one message, and neither runs the
    // OK action.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.acted, 0);
    QCOMPARE(presenter.shown().size(), size_t(2));  // one message per attempt
    QVERIFY(f.period->hasFocus());

    // A programmatic switch and a click on the tab bar are both refused, each with its own
    // message, which brings the total to four.
    f.tabs->setCurrentIndex(1);
    QTest::mouseClick(f.tabs->tabBar(), Qt::LeftButton, {}, f.tabs->tabBar()->tabRect(1).center());
    QCoreApplication::processEvents();
    QCOMPARE(f.tabs->currentIndex(), 0);
    QCOMPARE(presenter.shown().size(), size_t(4));
    QVERIFY(f.period->hasFocus());

    // With a valid value, OK acts at once and the switch of tab goes through with no new message.
    f.period->setText("20");
    f.ok->click();
    QCOMPARE(f.acted, 1);
    f.tabs->setCurrentIndex(1);
    QCOMPARE(f.tabs->currentIndex(), 1);
    QCOMPARE(presenter.shown().size(), size_t(4));
  }

  // Moving to another window takes focus out of the form but runs no check; only focus moving
  // within the form does.
  void otherWindowsAndExemptTargetsDoNotValidate() {
    RecordingPresenter presenter;
    Form f(&presenter);
    QVERIFY(f.Activate());
    f.period->setText("0");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QCoreApplication::processEvents();
    QCOMPARE(presenter.shown().size(), size_t(0));

    QVERIFY(f.Activate());
    // Cancel is exempt, so its click acts with the bad value still in the field and shows nothing.
    QTest::mouseClick(f.cancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.cancelled, 1);
    QCOMPARE(presenter.shown().size(), size_t(0));
    // The check stays due: moving on from Cancel to another field runs it.
    f.other->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(presenter.shown().size(), size_t(1));
    QVERIFY(f.period->hasFocus());
  }

  void messageBoxTakingTheFocusDoesNotValidateAgain() {
    // Shows a real message box and counts the calls, so a second check would show up as shown ==
    // 2.
    struct Counting final : MessagePresenter {
      QtMessagePresenter box;
      int shown = 0;
      int Show(const MessageRequest& r) override {
        ++shown;
        // Set up before box.Show, so the box is answered with Return as soon as it appears.
        test::WhenMessageBoxShown([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
        return box.Show(r);
      }
    } presenter;
    Form f(&presenter);
    // The box's buttons take their captions from the form's language state.
    UseTranslatedButtons(presenter.box, f.language);
    QVERIFY(f.Activate());
    f.period->setText("0");
    QTest::keyClick(f.period, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(presenter.shown, 1);
    // After the box closes, the window's focus widget is the range field again, with its text
    // selected.
    QCOMPARE(f.window.focusWidget(), f.period);
    QCOMPARE(f.period->selectedText(), QString("0"));
    // Back in the window (a window manager does this when the box closes), nothing is
    // checked again.
    QVERIFY(f.Activate());
    QCoreApplication::processEvents();
    QCOMPARE(presenter.shown, 1);
  }

  void decimalAndSilentIntegerChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("integer");
    // For these rows the silent integer check agrees with the decimal check and accepts both 0,65
    // and 0.65.
    QTest::addRow("comma") << "0,65" << true << true;
    QTest::addRow("point") << "0.65" << true << true;
    QTest::addRow("whole") << "12" << true << true;
    QTest::addRow("letters") << "abc" << false << false;
    QTest::addRow("empty") << "" << false << false;
    QTest::addRow("two marks") << "1.2.3" << false << false;
  }
  void decimalAndSilentIntegerChecks() {
    QFETCH(QString, text);
    QFETCH(bool, decimal);
    QFETCH(bool, integer);
    // Runs in both languages, because the expected message is the same Swedish text in each.
    for (std::uint8_t language : {kSwedish, kEnglish}) {
      RecordingPresenter presenter;
      LanguageState state{language};
      QLineEdit field(text);
      Flag16 cancel = kFlagFalse;
      // Cancel becomes kFlagTrue only on failure, together with one Critical message.
      ValidateDecimalText(Messenger{&presenter, &state}, &field, cancel);
      QCOMPARE(cancel, decimal ? kFlagFalse : kFlagTrue);
      QCOMPARE(presenter.shown().size(), size_t(decimal ? 0 : 1));
      if (!decimal) {  // the table lacks both texts: Swedish in either language
        QCOMPARE(Q(presenter.last().text), QString("Du måste ange ett korrekt decimaltaltal."));
        QCOMPARE(Q(presenter.last().title), QString("Inget Decimaltaltal"));
        QCOMPARE(presenter.last().icon, MessageIcon::Critical);
      }
    }
    QLineEdit field(text);
    Flag16 cancel = kFlagFalse;
    // Shows no message at all; it only sets the flag when the text fails.
    CheckIntegerText(&field, cancel);
    QCOMPARE(cancel, integer ? kFlagFalse : kFlagTrue);
    cancel = kFlagTrue;  // a check never resets the flag
    CheckIntegerText(&field, cancel);
    QCOMPARE(cancel, kFlagTrue);
  }

  // The pairs are Period1 with Period2 and MAV1 with MAV2, and a pair fails when its first value
  // is larger. Each field is read by its leading number: 12,5 does not count as larger than 12, an
  // empty field and abc compare as equal, and x3 reads as 0, so 3 against x3 fails.
  void mavOrder_data() {
    QTest::addColumn<QStringList>("periods");  // Para_MAV_Period1/2, Tb_PriceOsc_MAV1/2
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("focus");
    QTest::addRow("equal") << QStringList{"8", "8", "8", "8"} << 0 << "start";
    QTest::addRow("ordered") << QStringList{"5", "20", "10", "30"} << 0 << "start";
    QTest::addRow("first pair") << QStringList{"16", "8", "5", "10"} << 1 << "Para_MAV_Period1";
    QTest::addRow("second pair") << QStringList{"5", "10", "20", "10"} << 1 << "Tb_PriceOsc_MAV1";
    // Both pairs fail, so there are two messages and focus ends on the first field of the second
    // pair, the later failure.
    QTest::addRow("both pairs") << QStringList{"16", "8", "20", "10"} << 2 << "Tb_PriceOsc_MAV1";
    QTest::addRow("leading numbers") << QStringList{"12,5", "12", "", "abc"} << 0 << "start";
    QTest::addRow("letters read zero") << QStringList{"3", "x3", "1", "1"} << 1 << "Para_MAV_Period1";
  }
  void mavOrder() {
    QFETCH(QStringList, periods);
    QFETCH(int, messages);
    QFETCH(QString, focus);
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* start = new QLineEdit;
    start->setObjectName("start");
    layout->addWidget(start);
    // The check finds the four fields under the dialog by these object names.
    const char* names[] = {"Para_MAV_Period1", "Para_MAV_Period2", "Tb_PriceOsc_MAV1", "Tb_PriceOsc_MAV2"};
    for (int i = 0; i < 4; ++i) {
      auto* field = new QLineEdit(periods[i]);
      field->setObjectName(names[i]);
      layout->addWidget(field);
    }
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus starts here and stays here when no pair fails.
    start->setFocus();
    RecordingPresenter presenter;
    LanguageState english{kEnglish};
    Flag16 cancel = kFlagFalse;
    ValidateMAVOrder(Messenger{&presenter, &english}, &dialog, cancel);
    QCOMPARE(cancel, messages > 0 ? kFlagTrue : kFlagFalse);
    QCOMPARE(presenter.shown().size(), size_t(messages));
    for (const MessageRequest& r : presenter.shown()) {
      QCOMPARE(Q(r.text), QString("The short average must be shorter than the long."));
      QCOMPARE(Q(r.title), QString("Error Message"));
      // This check uses the Exclamation icon, where the other checks here use Critical.
      QCOMPARE(r.icon, MessageIcon::Exclamation);
    }
    QCOMPARE(dialog.focusWidget()->objectName(), focus);
  }

  void selectAllActiveText() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit("Dag");
    auto* clicked = new QLineEdit("12345");
    auto* combo = new QComboBox;
    combo->addItems({"5", "10"});
    auto* editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem("Vecka");
    for (QWidget* w : std::initializer_list<QWidget*>{edit, clicked, combo, editable}) layout->addWidget(w);
    // Installed before the window is shown, so focus-ins and clicks in its entry fields select
    // their whole text.
    SelectAllOnFocus(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // With a combo box focused, SelectAllActiveText selects nothing, not even the editable combo's
    // text, and leaves the current index at 0.
    for (QComboBox* c : {combo, editable}) {
      c->setFocus();
      edit->deselect();
      editable->lineEdit()->deselect();
      SelectAllActiveText(&window);
      QCOMPARE(edit->selectedText(), QString());
      QCOMPARE(editable->lineEdit()->selectedText(), QString());
      QCOMPARE(c->currentIndex(), 0);
    }
    edit->setFocus();
    edit->deselect();
    SelectAllActiveText(&window);
    // A focused line edit gets its whole text selected.
    QCOMPARE(edit->selectedText(), QString("Dag"));
    // A click places the cursor after the focus-in: the selection follows it.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, clicked->height() / 2));
    QCoreApplication::processEvents();
    QCOMPARE(clicked->selectedText(), QString("12345"));
  }

  void upDownFieldSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("result");
    QTest::addRow("up") << "4" << 1 << 5 << 1 << "5";
    QTest::addRow("held at maximum") << "5" << 1 << 5 << 1 << "5";
    QTest::addRow("down") << "-3" << -5 << 5 << -1 << "-4";
    QTest::addRow("held at minimum") << "1" << 1 << 5 << -1 << "1";
    // Text that is not a number starts from the minimum, so abc in 1..5 steps from 1 to 2.
    QTest::addRow("letters from minimum") << "abc" << 1 << 5 << 1 << "2";
    // 0 is below the minimum of 1, and one step up gives 1.
    QTest::addRow("out of range into it") << "0" << 1 << 200 << 1 << "1";
    QTest::addRow("typed decimal") << "12,5" << 1 << 200 << 1 << "13";
    // One step up from 2147483647, the largest int, stays there instead of wrapping to a negative
    // value.
    QTest::addRow("no overflow") << "2147483647" << 0 << 2147483647 << 1 << "2147483647";
  }
  void upDownFieldSteps() {
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, steps);
    QFETCH(QString, result);
    UpDownField field;
    field.setRange(minimum, maximum);
    field.setText(text);
    field.stepBy(steps);
    QCOMPARE(field.text(), result);
  }

  void upDownFieldArrows() {
    UpDownField field;
    field.setRange(1, 3);
    field.setText("1");
    // The arrow buttons take no focus, so clicking them leaves focus in the field.
    QCOMPARE(field.upButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(field.downButton()->focusPolicy(), Qt::NoFocus);
    field.upButton()->click();
    QCOMPARE(field.text(), QString("2"));
    QTest::keyClick(&field, Qt::Key_Up);
    QCOMPARE(field.text(), QString("3"));
    // The Down key and the down button each step once, taking the value from 3 to 2 and then to 1.
    QTest::keyClick(&field, Qt::Key_Down);
    field.downButton()->click();
    QCOMPARE(field.text(), QString("1"));
  }
};

}  // namespace pk

using pk::FieldChecksTest;
PK_QTEST_REGISTER(FieldChecksTest)
#include "field_checks_test.moc"
