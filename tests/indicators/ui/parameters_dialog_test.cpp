// The indicator parameter dialog offscreen: load, page change, field checks, the four
// buttons with scripted answers, the opener's precondition and the refresh while shown.
#include "indicators/ui/parameters_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>

#include "core/small_routines.h"
#include "core/ui/up_down_field.h"
#include "platform/ui/qt_text.h"
#include "support/awkward_floats.h"
#include "support/qt_record_printers.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// The paths Env's file system and settings use. kWorkspaceFile sits in kProgramFolder, and
// saveStaysOpenAndStoresWhatWasConfirmed reads the saved workspace records back from it.
const fs::path kSettingsPath = "/cfg/settings.ini";
const std::string kProgramFolder = "/prog/";
const fs::path kWorkspaceFile = "/prog/wspset.dat";

// The program state the dialog works on, with counters for the services it calls.
struct Env {
  // The members are declared before context, which is built from them. The tests change live,
  // object and investments after construction and expect the dialog to see the new values.
  MemoryFileSystem files;
  SettingsStore settings{kSettingsPath, files};
  ParameterState parameters;
  WorkspaceState workspace;
  RecordingPresenter presenter;
  LanguageState language;
  // Set by OK. It stays false after Save, Cancel and any refused button.
  bool recalc = false;
  // With false, OK still reads the form but makes no redraw call: okReadsRedrawsAndCloses expects
  // 0 redraws for "no chart".
  bool live = true;
  // Counts calls to the first callback in context. Apply and OK each add one when live.
  int redraws = 0;
  // Counts calls to the second callback. OK adds one; Apply adds none.
  int colour_reads = 0;
  // The object number Save stores under: 2 selects workspace.Record(2). Setting it to 0 makes the
  // object branch of Save report failure and store nothing.
  std::int32_t object = 2;
  // With 0 in object mode, ParametersForm::Open shows a message instead of the dialog.
  std::int32_t investments = 2;
  // Callbacks in order: redraw, colour read, current object, investment count. The last two read
  // the members through this, so later edits to object and investments take effect.
  ParametersFormContext context{parameters,
                                workspace,
                                settings,
                                files,
                                kProgramFolder,
                                Messenger{&presenter, &language},
                                recalc,
                                live,
                                [this] { ++redraws; },
                                [this] { ++colour_reads; },
                                [this] { return object; },
                                [this] { return investments; }};

  // Creates the program folder and two workspace records, so object 2 names an existing record.
  Env() {
    files.AddFolder("/prog");
    for (const char* name : {"Alfa", "Beta"}) workspace.Workspace.push_back(FreshWorkspaceRecord(name));
  }

  // A shown, active dialog.
  std::unique_ptr<ParametersDialog> Shown() {
    // Waits for the window to become active, because fieldChecks and enterIsOkUnlessOnAButton need
    // real keyboard focus. When activation fails this returns nullptr, and every caller QVERIFYs
    // the result.
    auto dialog = std::make_unique<ParametersDialog>(context);
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get())) return nullptr;
    return dialog;
  }
};

// Puts `text` into a field on its page, as a user would, with the focus in it.
void Type(ParametersDialog& d, std::string_view name, const QString& text) {
  // Switches to the page holding the field, since only the current page's group boxes are enabled.
  // A name found in no entry leaves the page as it is.
  for (const ParameterEntry& e : ParameterEntries())
    if (e.text_box == name) d.Tabs()->setCurrentIndex(e.page);
  QLineEdit* field = d.Field(name);
  // The focus goes in first, so the field's check runs when the focus later leaves it: on Tab,
  // Return or a button click.
  field->setFocus();
  field->setText(text);
}

// Looks the button up by object name and returns nullptr when there is none.
QPushButton* Button(ParametersDialog& d, const char* name) {
  return d.findChild<QPushButton*>(name);
}

}  // namespace

// Qt Test class. Each private slot is a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The dialog is built from a fresh Env each time, so no test sees another's
// state.
class ParametersDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The caption depends on both the parameter mode and the language.
  void loadShowsTheValuesInForce_data() {
    QTest::addColumn<bool>("general");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addRow("general") << true << int(kSwedish) << "Indikatorparametrar (Allmänna)";
    QTest::addRow("object") << false << int(kSwedish) << "Indikatorparametrar (Objektberoende)";
    QTest::addRow("english object") << false << int(kEnglish) << "Indicator Parameters (Object Based)";
  }
  void loadShowsTheValuesInForce() {
    QFETCH(bool, general);
    QFETCH(int, language);
    QFETCH(QString, caption);
    Env env;
    // The values below differ from the defaults, so each shown text proves it came from
    // CurrentParameters.
    env.language.CurrentLanguage = static_cast<std::uint8_t>(language);
    env.parameters.UseGeneralParameters = general;
    env.parameters.CurrentParameters.MAV1 = 7;
    env.parameters.CurrentParameters.RSI = 600;  // outside its range: shown as it is
    // Shows as "0,05" even in the English row: the decimal comma does not follow the language.
    env.parameters.CurrentParameters.AF = 0.05f;
    env.parameters.CurrentParameters.PlotTRIXAndMAV = kFlagFalse;
    env.parameters.CurrentParameters.MAVNbr = 1;
    env.parameters.FishNetLongest = 90;
    // The stored text has a leading space, and the field shows "120" without it. Loading also
    // writes the value back into parameters, replacing the 90 set above.
    QVERIFY(env.settings.Save("Indicator", "FishLongest", " 120").ok());
    ParametersDialog d(env.context);

    QCOMPARE(d.windowTitle(), caption);
    QCOMPARE(d.Tabs()->count(), kParameterPageCount);
    // Page 21 is the FishNet page; the loop below also visits it.
    QCOMPARE(d.Tabs()->tabText(21), QString("FISHNET"));
    QCOMPARE(d.Tabs()->currentIndex(), 0);
    QCOMPARE(d.Field("Para_MAV_Period1")->text(), QString("7"));
    QCOMPARE(d.Field("Tb_RSILength")->text(), QString("600"));
    QCOMPARE(d.Field("tbAccelerationfactor")->text(), QString("0,05"));
    // BollingerSTD keeps its default here, and a whole float shows without decimals.
    QCOMPARE(d.Field("tbBollingerSTD")->text(), QString("2"));
    QVERIFY(d.Option("optTRIXShowMAVNo")->isChecked());
    QVERIFY(d.Option("Option_OneMAV")->isChecked());
    QVERIFY(d.Option("optSTOSignalUseLevels")->isChecked());
    // The FishNet range comes from the settings, in either parameter mode.
    QCOMPARE(d.Field("txtFishLongest")->text(), QString("120"));
    QCOMPARE(env.parameters.FishNetLongest, 120);

    // Page change: the boxes of the current page and the button box only.
    for (int page : {0, 8, 21}) {
      d.Tabs()->setCurrentIndex(page);
      for (QGroupBox* box : d.findChildren<QGroupBox*>()) {
        // The tag is compared as text. "u" marks a box that stays enabled on every page; otherwise
        // the tag is the page number, as in "8" for page 8.
        const QString tag = box->property("tag").toString();
        QCOMPARE(box->isEnabled(), tag == "u" || tag == QString::number(page));
      }
    }
    // The button box stays enabled whatever the page.
    QVERIFY(Button(d, "cmdOk")->parentWidget()->isEnabled());

    // Sizes are given in twips and converted at the dialog's DPI. English widens the zero-line
    // option and its parent by 200 twips, for example 2775 + 200 = 2975.
    const double dpi = d.logicalDpiX();
    const double extra = language == kEnglish ? 200 : 0;
    QRadioButton* zero_line = d.Option("OptionSignalUseZeroLine");
    QCOMPARE(zero_line->minimumWidth(), TwipsToPixels(2775 + extra, dpi));
    QCOMPARE(zero_line->parentWidget()->minimumWidth(), TwipsToPixels(3015 + extra, dpi));
    QCOMPARE(d.size(), QSize(TwipsToPixels(9540, dpi), TwipsToPixels(4605, dpi)));
    // Forty-two up-down fields in all.
    QCOMPARE(d.findChildren<UpDownField*>().size(), qsizetype(42));
    for (UpDownField* field : d.findChildren<UpDownField*>()) {  // arrows out of the tab order
      QCOMPARE(field->upButton()->focusPolicy(), Qt::NoFocus);
      QCOMPARE(field->downButton()->focusPolicy(), Qt::NoFocus);
    }
  }

  // Every field and option reaches its own parameter: a set of distinct values survives
  // write → read, and each option pair reads back from the option a user clicks.
  void fieldsAndOptionsRoundTrip() {
    Env env;
    ParameterSet distinct;
    int next = 3;
    // Gives every integer entry its range minimum plus a counter starting at 3, so neighbouring
    // entries get different values. A field wired to the wrong member then breaks the comparison
    // below.
    for (const ParameterEntry& e : ParameterEntries())
      if (const auto* m = std::get_if<std::int32_t ParameterSet::*>(&e.target))
        distinct.*(*m) = static_cast<std::int32_t>(EntryRange(e).min) + next++;
    // The two decimals are set by hand because the loop covers only int32 targets.
    distinct.BollingerSTD = 1.5f;
    distinct.AF = 0.1f;
    env.parameters.CurrentParameters = distinct;
    ParametersDialog d(env.context);
    // Clearing the set before reading means every compared value must come from the form, not from
    // what was already there.
    env.parameters.CurrentParameters = ParameterSet{};
    QVERIFY(d.ReadParametersForm());
    QCOMPARE(env.parameters.CurrentParameters, distinct);

    // Clicks the false option, then the true one, reading after each. The MAVNbr pair reads 2 for
    // its false option and 1 for its true one, where the other pairs read the flag values.
    for (const ParameterOptionPair& pair : ParameterOptionPairs()) {
      d.Tabs()->setCurrentIndex(pair.page);
      d.Option(pair.false_option)->click();
      QVERIFY(d.ReadParametersForm());
      if (const auto* flag = std::get_if<Flag16 ParameterSet::*>(&pair.target))
        QCOMPARE(env.parameters.CurrentParameters.*(*flag), kFlagFalse);
      else
        QCOMPARE(env.parameters.CurrentParameters.MAVNbr, 2);
      d.Option(pair.true_option)->click();
      QVERIFY(d.ReadParametersForm());
      if (const auto* flag = std::get_if<Flag16 ParameterSet::*>(&pair.target))
        QCOMPARE(env.parameters.CurrentParameters.*(*flag), kFlagTrue);
      else
        QCOMPARE(env.parameters.CurrentParameters.MAVNbr, 1);
    }
  }

  // A decimal parameter shows in every digit its float needs: read back untouched, the set
  // is the one the dialog was filled from, bit for bit.
  void untouchedDecimalFieldsKeepTheirValues_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("value");
    for (const char* field : {"BollingerSTD", "AF"})
      for (const test::AwkwardFloat& a : test::kAwkwardFloats)
        QTest::addRow("%s %s", field, a.name) << QString(field) << a.value;
  }
  void untouchedDecimalFieldsKeepTheirValues() {
    QFETCH(QString, field);
    QFETCH(float, value);
    // Picks the member to test from the row's field name.
    float ParameterSet::*decimal = field == "AF" ? &ParameterSet::AF : &ParameterSet::BollingerSTD;
    Env env;
    env.parameters.CurrentParameters.*decimal = value;
    const ParameterSet before = env.parameters.CurrentParameters;
    ParametersDialog d(env.context);
    // Cleared so the read alone must restore both the value and the rest of the set.
    env.parameters.CurrentParameters = ParameterSet{};
    QVERIFY(d.ReadParametersForm());
    // Compared by bits, so even values that compare equal as floats but differ in bits are told
    // apart.
    QVERIFY(test::SameBits(env.parameters.CurrentParameters.*decimal, value));
    QCOMPARE(env.parameters.CurrentParameters, before);
  }

  void fieldChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // An empty message means none is expected. refused means the focus must return to the field
    // with its text selected.
    QTest::addColumn<QString>("message");  // empty: no message
    QTest::addColumn<bool>("refused");
    // The integer ranges print with two spaces after "=", the decimal ones with one. The rows
    // check the bounds RSI 2..500, lower level 1..49, upper level 51..99, second volume oscillator
    // 3..200, AF 0,02..0,2 and Bollinger 0,1..5.
    const QString rsi_range = "Du har angivit ett för stort eller för litet värde. Min =  2, Max =  500.";
    const QString lower = "Du har angivit ett för stort eller för litet värde. Min =  1, Max =  49.";
    const QString upper = "Du har angivit ett för stort eller för litet värde. Min =  51, Max =  99.";
    const QString vosc2 = "Du har angivit ett för stort eller för litet värde. Min =  3, Max =  200.";
    const QString af =
        "Du har angivit ett för stort eller för litet värde. Min = 0,02, Max = 0,2. Tänk på att en "
        "del datorer använder . som decimaltalsavskiljare.";
    const QString bol =
        "Du har angivit ett för stort eller för litet värde. Min = 0,1, Max = 5. Tänk på att en "
        "del datorer använder . som decimaltalsavskiljare.";
    QTest::addRow("rsi 1") << "Tb_RSILength"
                           << "1" << rsi_range << true;
    QTest::addRow("rsi 500") << "Tb_RSILength"
                             << "500"
                             << "" << false;
    QTest::addRow("rsi 501") << "Tb_RSILength"
                             << "501" << rsi_range << true;
    QTest::addRow("rsi letters") << "Tb_RSILength"
                                 << "abc"
                                 << "Du måste mata in ett korrekt heltal." << true;
    QTest::addRow("mfi lower 50") << "txtMFILowerSignalLevel"
                                  << "50" << lower << true;
    QTest::addRow("mfi lower 1") << "txtMFILowerSignalLevel"
                                 << "1"
                                 << "" << false;
    QTest::addRow("sto lower 49") << "txtSTOLowerSignalLevel"
                                  << "49"
                                  << "" << false;
    QTest::addRow("rsi upper 50") << "txtRSIUpperSignalLevel"
                                  << "50" << upper << true;
    QTest::addRow("rsi upper 99") << "txtRSIUpperSignalLevel"
                                  << "99"
                                  << "" << false;
    // The two volume oscillator lengths have different minimums: 2 is refused for the second and
    // accepted for the first.
    QTest::addRow("vosc2 2") << "txtVolumeOscillatorMAV2Length"
                             << "2" << vosc2 << true;
    QTest::addRow("vosc1 2") << "txtVolumeOscillatorMAV1Length"
                             << "2"
                             << "" << false;
    // The long average shares the 2..500 range and message of the RSI length.
    QTest::addRow("long mav 600") << "Para_MAV_Period2"
                                  << "600" << rsi_range << true;
    QTest::addRow("fish step 51")
        << "txtFishStep"
        << "51"
        << "Du har angivit ett för stort eller för litet värde. Min =  1, Max =  50." << true;
    QTest::addRow("af 0,02") << "tbAccelerationfactor"
                             << "0,02"
                             << "" << false;
    // A point is accepted as the decimal separator too.
    QTest::addRow("af 0.2") << "tbAccelerationfactor"
                            << "0.2"
                            << "" << false;
    QTest::addRow("af 0,01") << "tbAccelerationfactor"
                             << "0,01" << af << true;
    // Letters in AF are refused with no message, while letters in the Bollinger field show one.
    QTest::addRow("af letters") << "tbAccelerationfactor"
                                << "abc"
                                << "" << true;
    QTest::addRow("bol 0,1") << "tbBollingerSTD"
                             << "0,1"
                             << "" << false;
    QTest::addRow("bol 5") << "tbBollingerSTD"
                           << "5"
                           << "" << false;
    QTest::addRow("bol 5,5") << "tbBollingerSTD"
                             << "5,5" << bol << true;
    QTest::addRow("bol letters") << "tbBollingerSTD"
                                 << "abc"
                                 << "Du måste ange ett korrekt decimaltaltal." << true;
  }
  void fieldChecks() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    const std::string name = field.toStdString();
    Type(*d, name, text);
    QLineEdit* edit = d->Field(name);
    QVERIFY(edit->hasFocus());
    // Tab moves the focus out of the field, and the field's check runs on that focus change.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();  // the check runs once the focus change is over
    QCOMPARE(env.presenter.shown().size(), size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) QCOMPARE(Q(env.presenter.last().text), message);
    // A refused value takes the focus back and selects the whole text.
    QCOMPARE(edit->hasFocus(), refused);
    if (refused) QCOMPARE(edit->selectedText(), text);
  }

  void messagesOfTheDecimalRange() {
    Env env;
    env.language.CurrentLanguage = kEnglish;
    auto d = env.Shown();
    QVERIFY(d);
    // "0,3" lies above AF's maximum of 0,2. Apply runs the field's check before anything else.
    Type(*d, "tbAccelerationfactor", "0,3");
    Button(*d, "cmdApply")->click();
    QCOMPARE(env.presenter.shown().size(), size_t(1));
    QCOMPARE(Q(env.presenter.last().title), QString("Error Message"));
    QCOMPARE(env.presenter.last().icon, MessageIcon::None);
    // The message has no icon and only an OK button.
    QCOMPARE(env.presenter.last().buttons, MessageButtons::Ok);
  }

  void noButtonActsWhileAFieldIsRefused() {
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    // The length 0 is below the minimum of the average true range. The presenter is cleared per
    // click, so each button must add exactly one message.
    Type(*d, "txtAverageTrueRangeLength", "0");
    for (const char* name : {"cmdOk", "cmdApply", "cmdSave"}) {
      env.presenter.Clear();
      Button(*d, name)->click();
      QCOMPARE(env.presenter.shown().size(), size_t(1));
      QVERIFY(env.presenter.last().text.starts_with("Du har angivit"));
    }
    // Clicks the middle of tab 3. The refused field keeps the dialog on page 0.
    QTest::mouseClick(d->Tabs()->tabBar(), Qt::LeftButton, {}, d->Tabs()->tabBar()->tabRect(3).center());
    QCoreApplication::processEvents();
    QCOMPARE(d->Tabs()->currentIndex(), 0);
    QVERIFY(d->isVisible());
    QCOMPARE(env.redraws, 0);
    QVERIFY(!env.recalc);
    // Still the default set, since no button read the form.
    QCOMPARE(env.parameters.CurrentParameters, ParameterSet{});
  }

  void okReadsRedrawsAndCloses_data() {
    QTest::addColumn<bool>("live");
    QTest::addRow("chart open") << true;
    QTest::addRow("no chart") << false;
  }
  void okReadsRedrawsAndCloses() {
    QFETCH(bool, live);
    Env env;
    env.live = live;
    auto d = env.Shown();
    QVERIFY(d);
    Type(*d, "Para_MAV_Period1", "5");
    Type(*d, "txtFishStep", "3");
    // Sets the option directly rather than by click; reading takes the checked state either way.
    d->Option("optTRIXShowMAVNo")->setChecked(true);
    Button(*d, "cmdOk")->click();
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 5);
    QCOMPARE(env.parameters.CurrentParameters.PlotTRIXAndMAV, kFlagFalse);
    // The FishNet step goes to the parameter state, not to CurrentParameters.
    QCOMPARE(env.parameters.FishNetStep, 3);
    QVERIFY(env.recalc);
    QCOMPARE(env.redraws, live ? 1 : 0);
    // OK reads the colours once, whether or not a chart is open.
    QCOMPARE(env.colour_reads, 1);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(env.presenter.shown().empty());
  }

  // Enter in a field is OK, the field's check first; Enter on a button presses that button.
  void enterIsOkUnlessOnAButton() {
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    // 0 is refused, so Return shows the check's message and does not close the dialog.
    Type(*d, "Para_MAV_Period1", "0");
    QTest::keyClick(d->Field("Para_MAV_Period1"), Qt::Key_Return);
    QCOMPARE(env.presenter.shown().size(), size_t(1));
    QVERIFY(d->isVisible());
    Type(*d, "Para_MAV_Period1", "5");
    QTest::keyClick(d->Field("Para_MAV_Period1"), Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 5);

    // A second dialog on the same Env. Its Cancel must leave the 5 accepted by the first.
    auto again = env.Shown();
    QVERIFY(again);
    Type(*again, "Para_MAV_Period1", "8");
    QPushButton* cancel = Button(*again, "cmdCancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    QVERIFY(!again->isVisible());
    QCOMPARE(again->result(), int(QDialog::Rejected));
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 5);
  }

  // Tab goes round the dialog's controls without stopping at the tab row's scroll arrows,
  // which show while the row is wider than the window.
  void tabPassesTheTabRowsScrollArrows() {
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    QList<QToolButton*> arrows;
    // The scroll arrows are tool buttons inside the tab bar; only visible ones count.
    for (QToolButton* arrow : d->Tabs()->tabBar()->findChildren<QToolButton*>())
      if (arrow->isVisible()) arrows << arrow;
    // The test depends on the tab row being wider than the dialog.
    QVERIFY2(!arrows.isEmpty(), "the tab row shows no scroll arrow");
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first != nullptr);
    QList<QWidget*> walked{first};
    // The 200-step bound ends the walk if the focus never returns to the first widget; the check
    // below then fails.
    for (int step = 0; step < 200; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == first) break;
      walked << QApplication::focusWidget();
    }
    QCOMPARE(QApplication::focusWidget(), first);  // round
    for (QToolButton* arrow : arrows) QVERIFY(!walked.contains(arrow));
  }

  void averageOrderIsCheckedBeforeAnythingIsRead_data() {
    QTest::addColumn<QString>("short_field");
    QTest::addColumn<QString>("long_field");
    QTest::addRow("moving averages") << "Para_MAV_Period1"
                                     << "Para_MAV_Period2";
    QTest::addRow("price oscillator") << "Tb_PriceOsc_MAV1"
                                      << "Tb_PriceOsc_MAV2";
  }
  void averageOrderIsCheckedBeforeAnythingIsRead() {
    QFETCH(QString, short_field);
    QFETCH(QString, long_field);
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    // setText without focus, so no field check fires. The order check at the button is the only
    // one that can stop these values.
    d->Field(short_field.toStdString())->setText("20");
    d->Field(long_field.toStdString())->setText("10");
    // A valid RSI length. RSI staying at its default of 14 shows that nothing was read while the
    // order was wrong.
    Type(*d, "Tb_RSILength", "9");
    for (const char* name : {"cmdOk", "cmdApply", "cmdSave"}) {
      env.presenter.Clear();
      Button(*d, name)->click();
      QCOMPARE(env.presenter.shown().size(), size_t(1));
      QCOMPARE(Q(env.presenter.last().text),
               QString("Det korta medelvärdet måste vara kortare än det långa."));
      QVERIFY(d->isVisible());
      QCOMPARE(env.parameters.CurrentParameters.RSI, 14);
    }
    QCOMPARE(env.redraws, 0);
    // A short period equal to the long one passes, and Apply then reads the form, including RSI 9.
    d->Field(long_field.toStdString())->setText("20");  // equal periods pass
    Button(*d, "cmdApply")->click();
    QCOMPARE(env.parameters.CurrentParameters.RSI, 9);
  }

  void applyStaysOpenAndCancelKeepsTheAppliedValues() {
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    Type(*d, "Para_MAV_Period1", "5");
    Button(*d, "cmdApply")->click();
    QVERIFY(d->isVisible());
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 5);
    // Apply redraws once and leaves the colours unread.
    QCOMPARE(env.redraws, 1);
    QCOMPARE(env.colour_reads, 0);

    Type(*d, "Para_MAV_Period1", "0");  // refused, yet Avbryt closes without a check
    QTest::mouseClick(Button(*d, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 5);
    QVERIFY(env.presenter.shown().empty());

    // The close box acts like Cancel: nothing is read and no redraw happens.
    auto closed = env.Shown();
    QVERIFY(closed);
    Type(*closed, "Para_MAV_Period1", "8");
    closed->close();  // the close box
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 5);
    QCOMPARE(env.redraws, 1);
  }

  void saveStaysOpenAndStoresWhatWasConfirmed() {
    Env env;
    auto d = env.Shown();
    QVERIFY(d);
    Type(*d, "Para_MAV_Period1", "6");
    Type(*d, "txtFishShortest", "4");
    // The presenter's answers are queued and taken in order: No to the first question, Yes to the
    // second. The third message shown is the confirmation.
    env.presenter.Answer(kAnswerNo);
    env.presenter.Answer(kAnswerYes);
    Button(*d, "cmdSave")->click();
    QVERIFY(d->isVisible());
    QCOMPARE(env.presenter.shown().size(), size_t(3));
    QCOMPARE(Q(env.presenter.last().text), QString("Parametrarna är sparade som objektberoende"));
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 6);
    // Both the parameters and the FishNet shortest value go into record 2. The file holds the same
    // record at one record size from its start.
    QCOMPARE(env.workspace.Record(2).Parameters.MAV1, 6);
    QCOMPARE(env.workspace.Record(2).FishShortest, 4);
    const Bytes* file = env.files.Get(kWorkspaceFile);
    QVERIFY(file);
    QCOMPARE(UnpackWorkspaceRecord(std::span(*file).subspan(kWorkspaceRecordSize)), env.workspace.Record(2));
    // Saving under the object leaves the general settings unwritten, and there is no recalculation
    // or redraw.
    QVERIFY(env.settings.Get("Indicator", "MAV1").empty());
    QVERIFY(!env.recalc);
    QCOMPARE(env.redraws, 0);

    // No object shown: the object branch stores nothing.
    env.object = 0;
    env.presenter.Clear();
    env.presenter.Answer(kAnswerNo);
    env.presenter.Answer(kAnswerYes);
    Type(*d, "Para_MAV_Period1", "7");
    // A copy of the file as it was, to prove the failed branch wrote nothing.
    const Bytes before = *file;
    Button(*d, "cmdSave")->click();
    QCOMPARE(env.presenter.shown().size(), size_t(3));
    QCOMPARE(Q(env.presenter.last().text), QString("Kunde inte hämta objektberoende parametrar"));
    QCOMPARE(*env.files.Get(kWorkspaceFile), before);
    // The 7 is not read into CurrentParameters either, which keep the 6 from the earlier save.
    QCOMPARE(env.parameters.CurrentParameters.MAV1, 6);
  }

  void opener_data() {
    QTest::addColumn<bool>("general");
    QTest::addColumn<int>("investments");
    QTest::addColumn<bool>("opens");
    // Object mode with no investments does not open; general mode opens even then.
    QTest::addRow("object mode, empty catalogue") << false << 0 << false;
    QTest::addRow("general, empty catalogue") << true << 0 << true;
    QTest::addRow("object mode") << false << 3 << true;
  }
  void opener() {
    QFETCH(bool, general);
    QFETCH(int, investments);
    QFETCH(bool, opens);
    Env env;
    env.language.CurrentLanguage = kEnglish;
    env.parameters.UseGeneralParameters = general;
    env.parameters.CurrentParameters.MAV1 = 12;
    env.investments = investments;
    ParametersForm form(env.context);
    QWidget main;
    main.resize(1000, 700);
    main.show();
    // A non-null icon, so the dialog's window icon can be checked as set.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    struct Seen {
      bool modal = false, icon = false;
      int page = -1;
      QString cancel, period, atr, refreshed;
    };
    std::optional<Seen> seen;
    // Fires once an event loop runs, which happens while Open shows the modal dialog. With &main
    // as context, the call is dropped when main is destroyed, so a dialog that never opens leaves
    // seen empty.
    QTimer::singleShot(0, &main, [&] {
      ParametersDialog* d = form.Dialog();
      // No dialog is shown: seen stays empty.
      if (d == nullptr) return;
      seen = Seen{d->isModal() && d->isVisible(),
                  !d->windowIcon().isNull(),
                  d->Tabs()->currentIndex(),
                  Button(*d, "cmdCancel")->text(),
                  d->Field("Para_MAV_Period1")->text(),
                  d->Field("txtAverageTrueRangeLength")->text(),
                  {}};
      // Another object chosen while the dialog is shown.
      env.parameters.CurrentParameters.MAV1 = 33;
      // Rewrites the shown fields from the current parameters, so the period field then reads 33.
      form.WriteParametersFormIfShown();
      seen->refreshed = d->Field("Para_MAV_Period1")->text();
      // Cancel closes the dialog and lets Open return.
      Button(*d, "cmdCancel")->click();
    });
    // The checks below rely on Open returning only after the dialog has closed.
    form.Open(&main, QIcon(picture));
    QCOMPARE(seen.has_value(), opens);
    if (seen) {
      QVERIFY(seen->modal);
      QVERIFY(seen->icon);
      QCOMPARE(seen->page, 0);
      QCOMPARE(seen->cancel, QString("Cancel"));  // translated
      // Nothing typed itself into the dialog while it opened.
      QCOMPARE(seen->period, QString("12"));
      QCOMPARE(seen->atr, QString("14"));
      QCOMPARE(seen->refreshed, QString("33"));
    }
    // After closing, the form no longer holds a dialog.
    QCOMPARE(form.Dialog(), nullptr);
    form.WriteParametersFormIfShown();  // nothing shown: nothing to do
    if (!opens) {
      // The refused open shows exactly one message, in English here.
      QCOMPARE(env.presenter.shown().size(), size_t(1));
      QCOMPARE(Q(env.presenter.last().text), QString("Unable to view objects depends on parameters."));
    } else {
      QVERIFY(env.presenter.shown().empty());
    }
  }
};

}  // namespace pk

using pk::ParametersDialogTest;
// Registers the test class. The moc include supplies the Q_OBJECT code for a class declared in
// this source file.
PK_QTEST_REGISTER(ParametersDialogTest)
#include "parameters_dialog_test.moc"
