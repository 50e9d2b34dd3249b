// The alert list and the registration dialog on the sample data: coloured rows, adding,
// changing and deleting alerts, what each way of closing saves, and the start-up question.
#include "monitoring/ui/trigger_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/text_codec.h"
#include "core/ui/qt_dates.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "support/awkward_floats.h"
#include "support/date_typing.h"
#include "support/double_click_keys.h"
#include "support/modal_window.h"
#include "support/no_cut_texts.h"
#include "support/qt_test.h"
#include "support/raw_number.h"
#include "support/tree_items.h"

namespace pk {

namespace {

using test::WhenModal;

// LoadTriggerFile is given ProgramFolder "/prog/", and this is the file the tests read and check.
const fs::path kFile = "/prog/triggers.dta";

// Whether `field` shows its text scrolled, as it paints it with the caret at the end: the
// caret then stands left of where the text's end lies from the caret at the start.
bool ScrollsItsText(QLineEdit* field) {
  // Each grab() paints the field, so the caret rectangle asked for next matches its position. If
  // the caret moves less than the text's width between start and end, part of the text is outside
  // the field. For example, text 120 px wide with only 90 px of caret travel counts as scrolled.
  field->setCursorPosition(0);
  (void)field->grab();
  const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  field->setCursorPosition(static_cast<int>(field->text().size()));
  (void)field->grab();
  const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  return end - start < field->fontMetrics().horizontalAdvance(field->text());
}

// context.Today returns this, so the add dialog's registration date and the stored Registered are
// this day.
const double kToday = ToDayNumber(2024, 3, 15);  // the day the dialogs take for today

// The sample prices go into memory under /data, and /prog holds the alert file. The context joins
// settings, files, messages, program folder, today and the price store to the sample catalogue.
struct World {
  MemoryFileSystem files;
  sample::SampleData data = sample::MakeSampleData();
  SettingsStore settings{"/config/settings.ini", files};
  RecordingPresenter presenter;
  LanguageState language;
  TriggerWindowContext context;
  TriggerTable table;

  World() {
    files.AddFolder("/data");
    files.AddFolder("/prog");
    // Nothing below can run without the sample files, so the run stops here.
    if (!sample::WriteSampleData(files, "/data", true).ok()) qFatal("sample data not written");
    context.Settings = &settings;
    context.Files = &files;
    context.Messages = {&presenter, &language};
    context.ProgramFolder = "/prog/";
    context.Today = [] { return kToday; };
    context.Prices.Store.Files = &files;
    context.Prices.Store.DataFolder = "/data/";
    context.Prices.Objects = &data.catalogue;
  }
  // The newest sample close of catalogue entry `index`, which the list and dialog texts are
  // compared with.
  float Close(int index) const { return data.prices[static_cast<size_t>(index)].back().Close; }
  // Alerts on Norrverk (entry 1) and Sjöbank (entry 12), in the file.
  void WriteAlerts(std::initializer_list<std::pair<const char*, std::pair<float, float>>> alerts) {
    // Alerts appended with AddTrigger come after this one first slot; the tests read the first
    // alert as table[1].
    TriggerTable t(1);
    for (const auto& [name, limits] : alerts) AddTrigger(t, name, 45000, limits.first, limits.second);
    if (!WriteTriggerFile(files, kFile, t).ok()) qFatal("alerts not written");
  }
  // The newest record of the price file of catalogue entry `index` holds `close`.
  void DamageNewestClose(int index, float close) {
    // A copy of the sample series, so data.prices keeps the true close that Close() returns.
    PriceSeries prices = data.prices[static_cast<size_t>(index)];
    prices.back().Close = close;
    const std::string code(TrimBlanks(data.catalogue.InvestmentArray[static_cast<size_t>(index)].FileCode));
    if (!sample::WritePriceFile(files, "/data/" + code + ".prc", prices).ok())
      qFatal("price file not written");
  }
  // An absent file gives empty bytes, so a size of 0 means nothing was written.
  Bytes FileBytes() const {
    const Bytes* bytes = files.Get(kFile);
    return bytes ? *bytes : Bytes{};
  }
};

// Empty when no message has been shown, so comparisons don't touch last() on an empty record.
QString LastText(const RecordingPresenter& p) {
  return p.shown().empty() ? QString() : QString::fromStdString(p.last().text);
}

}  // namespace

class TriggerWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Norrverk's upper limit of 1 is below its close, so its row is green; Sjöbank's limit of 1e6 is
  // not reached, so its row stays white. "Borttagen" is not in the catalogue: it keeps a white row
  // and a 0,00 kr close and causes no message. With no setting stored, the start box is ticked.
  void listShowsZoneColouredRows() {
    World w;
    w.WriteAlerts({{"Norrverk", {1, 0}}, {"Sjöbank", {1e6f, 0}}, {"Borttagen", {5, 1}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    QCOMPARE(list.alertGrid->rowCount(), 3);
    QCOMPARE(list.alertGrid->horizontalHeaderItem(5)->text(), QString("Registrerad"));
    QCOMPARE(list.alertGrid->item(0, 0)->background().color(), QColor(0, 128, 0));
    QCOMPARE(list.alertGrid->item(1, 0)->background().color(), QColor(255, 255, 255));
    QCOMPARE(list.alertGrid->item(0, 1)->text(), QString("Norrverk"));
    QCOMPARE(list.alertGrid->item(0, 2)->text(), QString::fromStdString(FormatCurrency(w.Close(1))));
    QCOMPARE(list.alertGrid->item(0, 3)->text(), QString("1,00 kr"));
    QCOMPARE(list.alertGrid->item(0, 5)->text(), QString("2023-03-15"));
    // An object no longer in the catalogue keeps its stored state, and no box appears.
    QCOMPARE(list.alertGrid->item(2, 0)->background().color(), QColor(255, 255, 255));
    QCOMPARE(list.alertGrid->item(2, 2)->text(), QString("0,00 kr"));
    QVERIFY(w.presenter.shown().empty());
    QVERIFY(list.startCheckBox->isChecked());
    QCOMPARE(TriggerZoneColor(7), QColor(0, 128, 0));
  }

  // In add mode the date is disabled and set to today. A click on a group with no objects, or on a
  // group node, picks nothing. Limits are floor(close * 1.2) and floor(close * 0.8); a close of
  // 41.3 gives 49 and 33. With SJOB.prc removed, a click on Sjöbank empties the close and reports
  // the path.
  void addModePicksAnObjectAndPrefills() {
    World w;
    frmTriggerRegistration dialog(w.context);
    QCOMPARE(dialog.windowTitle(), QString("Nytt bevakningsobjekt"));
    QVERIFY(!dialog.registeredDate->isEnabled());
    QCOMPARE(dialog.registeredDate->date(), ToQDate(kToday));
    // A group without objects and a group node pick nothing.
    emit dialog.treObjects->itemClicked(test::FindTreeItem(dialog.treObjects, "Råvaror", {}), 0);
    emit dialog.treObjects->itemClicked(test::FindTreeItem(dialog.treObjects, "Industri", {}), 0);
    QCOMPARE(dialog.lblObject->text(), QString());
    QTreeWidgetItem* norrverk = test::FindTreeItem(dialog.treObjects, "Industri", "Norrverk");
    QVERIFY(norrverk != nullptr);
    emit dialog.treObjects->itemClicked(norrverk, 0);
    const double close = w.Close(1);
    QCOMPARE(dialog.lblObject->text(), QString("Norrverk"));
    QCOMPARE(dialog.txtClose->text(), QString::fromStdString(FormatPlainFloat(w.Close(1))));
    QCOMPARE(dialog.txtUpperLevel->text(), QString::fromStdString(FormatMoney(std::floor(close * 1.2), 2)));
    QCOMPARE(dialog.txtLowerLevel->text(), QString::fromStdString(FormatMoney(std::floor(close * 0.8), 2)));
    QCOMPARE(dialog.UpperLimit(), static_cast<float>(std::floor(close * 1.2)));
    // An object without a price file empties the fields.
    QVERIFY(w.files.Remove("/data/SJOB.prc").ok());
    emit dialog.treObjects->itemClicked(
        test::FindTreeItem(dialog.treObjects, "Bank och försäkring", "Sjöbank"), 0);
    QCOMPARE(dialog.txtClose->text(), QString());
    QCOMPARE(LastText(w.presenter), QString("Felaktig sökväg."));
  }

  // A last close far beyond any price (a damaged file, a unit error): the dialog's close and
  // the limits worked out of it show no digit the float lacks, each whole in its field, and
  // read back as the limits; the list shows the alert's close and limits the same way. A
  // usual price keeps its texts.
  void farTooLargeCloseShowsWholeAndFloatsDigits_data() {
    // For each close, the expected close text, the upper and lower limits, and the upper limit as
    // the list shows it. 1.2345678e9 * 1.2 is about 1.48e9, shown with seven significant digits as
    // 1 481 481 000. At 4.5e15 the texts switch to E notation.
    QTest::addColumn<float>("close");
    QTest::addColumn<QString>("closeText");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("listUpper");
    QTest::addRow("usual") << 41.3f << "41,3"
                           << "49,00"
                           << "33,00"
                           << "49,00 kr";
    QTest::addRow("1e9") << 1.2345678e9f << "1234568000"
                         << "1 481 481 000"
                         << "987 654 200"
                         << "1 481 481 000 kr";
    QTest::addRow("5e14") << 5e14f << "500000000000000"
                          << "600 000 000 000 000"
                          << "400 000 000 000 000"
                          << "600 000 000 000 000 kr";
    QTest::addRow("4.5e15") << 4.5e15f << "4,5E+15"
                            << "5,4E+15"
                            << "3,6E+15"
                            << "5,4E+15 kr";
  }
  void farTooLargeCloseShowsWholeAndFloatsDigits() {
    QFETCH(float, close);
    QFETCH(QString, closeText);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QString, listUpper);
    World w;
    w.DamageNewestClose(1, close);  // Norrverk
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    QString texts[3];
    QStringList cut;
    // The handler is set before the click on cmbAdd, which opens the dialog and returns only once
    // it has closed.
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      QTreeWidgetItem* norrverk = test::FindTreeItem(dialog->treObjects, "Industri", "Norrverk");
      dialog->treObjects->setCurrentItem(norrverk);
      emit dialog->treObjects->itemClicked(norrverk, 0);
      // Delivers queued events, so any later update of the fields has landed before they are read.
      QCoreApplication::sendPostedEvents();
      texts[0] = dialog->txtClose->text();
      texts[1] = dialog->txtUpperLevel->text();
      texts[2] = dialog->txtLowerLevel->text();
      // Collects the texts cut off anywhere in the dialog and any of the three fields that has to
      // scroll to show its text.
      cut = test::CutTexts(dialog);
      for (QLineEdit* field : {dialog->txtClose, dialog->txtUpperLevel, dialog->txtLowerLevel})
        if (ScrollsItsText(field)) cut << field->objectName() + " scrolls \"" + field->text() + "\"";
      dialog->cmbOK->click();
    });
    list.cmbAdd->click();
    QCOMPARE(texts[0], closeText);
    QCOMPARE(texts[1], upper);
    QCOMPARE(texts[2], lower);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    QCOMPARE(TriggerCount(w.table), 1);
    // The stored limit equals the shown text read back, so what the field shows is what is kept.
    QCOMPARE(w.table[1].UpperLimit, ParseLevelText(upper.toStdString()).value_or(0));
    QCOMPARE(list.alertGrid->item(0, 3)->text(), listUpper);
    // Columns 2 to 4 are close, upper and lower; none may show digits beyond what the float holds.
    for (int column = 2; column <= 4; ++column)
      QVERIFY2(!test::ShowsNoiseDigits(list.alertGrid->item(0, column)->text().toStdString()),
               qPrintable(list.alertGrid->item(0, column)->text()));
  }

  // Without a picked object, OK shows one message with a title and no icon, and the dialog's
  // result stays Rejected.
  void okBeforeAPickAsksForTheData() {
    World w;
    frmTriggerRegistration dialog(w.context);
    dialog.cmbOK->click();
    QCOMPARE(w.presenter.shown().size(), size_t(1));
    QCOMPARE(LastText(w.presenter),
             QString("Något eller några av datafälten innehåller felaktig data. Komplettera."));
    QCOMPARE(QString::fromStdString(w.presenter.last().title), QString("Felaktig data"));
    QCOMPARE(w.presenter.last().icon, MessageIcon::None);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  // An object whose newest close is damaged: the dialog says once, plainly, that its last
  // price is missing, and makes the alert with the limits typed. The read-only field is
  // never checked (a click into it and on asks nothing), and OK with the focus there takes
  // the alert. Written and read back, the alert shows no last close and the neutral zone,
  // and its change mode shows the same and takes new limits.
  void anObjectWithoutALastPriceTakesAnAlert_data() {
    // NaN and both infinities stand for a damaged newest close; each row also picks the language
    // and the message and placeholder it expects.
    QTest::addColumn<float>("close");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    const QString swedish = QString::fromUtf8(
        "Objektets senaste kurs saknas. Ange övre och undre gräns: larmet jämförs med de kurser som läses in "
        "framöver.");
    const QString english =
        "The object's last price is missing. Enter the upper and lower limits: the alert is compared with "
        "the "
        "prices read from now on.";
    QTest::addRow("no number") << std::numeric_limits<float>::quiet_NaN() << int(kSwedish) << swedish
                               << "saknas";
    QTest::addRow("infinite, in English")
        << std::numeric_limits<float>::infinity() << int(kEnglish) << english << "missing";
    QTest::addRow("minus infinite") << -std::numeric_limits<float>::infinity() << int(kSwedish) << swedish
                                    << "saknas";
  }
  void anObjectWithoutALastPriceTakesAnAlert() {
    QFETCH(float, close);
    QFETCH(int, language);
    QFETCH(QString, message);
    QFETCH(QString, field);
    World w;
    // Set before any window is built, so their texts come out in this language.
    w.language.CurrentLanguage = static_cast<std::uint8_t>(language);
    w.DamageNewestClose(1, close);  // Norrverk
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    auto list = std::make_unique<frmTriggers>(w.context, w.table);
    QString close_text, placeholder, upper_text;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      // The dialog must be the active window for the focus moves below to take effect.
      dialog->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      // As a click does: the node becomes the current one, then the click confirms it.
      QTreeWidgetItem* norrverk = test::FindTreeItem(dialog->treObjects, "Industri", "Norrverk");
      dialog->treObjects->setCurrentItem(norrverk);
      emit dialog->treObjects->itemClicked(norrverk, 0);
      close_text = dialog->txtClose->text();
      placeholder = dialog->txtClose->placeholderText();
      upper_text = dialog->txtUpperLevel->text();
      dialog->txtClose->setFocus();
      // Focus moves into the read-only close field and out again; the single message counted below
      // shows that this triggers no check.
      dialog->txtUpperLevel->setFocus();
      QCoreApplication::sendPostedEvents();
      dialog->txtUpperLevel->setText("150");
      dialog->txtLowerLevel->setText("90,5");
      // OK pressed while the focus is in the close field still takes the alert.
      dialog->txtClose->setFocus();
      dialog->cmbOK->click();
    });
    list->cmbAdd->click();
    // Exactly one message, the missing-price one; the focus moves added none.
    QCOMPARE(w.presenter.shown().size(), size_t(1));
    QCOMPARE(LastText(w.presenter), message);
    QCOMPARE(QString::fromStdString(w.presenter.last().title),
             language == kEnglish ? QString("Message") : QString("Meddelande"));
    QCOMPARE(w.presenter.last().icon, MessageIcon::None);
    QCOMPARE(close_text, QString());
    QCOMPARE(placeholder, field);
    QCOMPARE(upper_text, QString());
    QCOMPARE(TriggerCount(w.table), 1);
    QCOMPARE(w.table[1].UpperLimit, 150.0f);
    QCOMPARE(w.table[1].LowerLimit, 90.5f);
    QCOMPARE(list->alertGrid->item(0, 2)->text(), QString());
    QCOMPARE(list->alertGrid->item(0, 0)->background().color(), QColor(255, 255, 255));
    // The list's OK writes the alert file that is read back below.
    list->cmbOK->click();

    // Read back from the file, as the list reads it when it opens again.
    w.table.clear();
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    QCOMPARE(TriggerCount(w.table), 1);
    QVERIFY(std::isnan(w.table[1].LastClose));
    QCOMPARE(w.table[1].Zone, int(kZoneNeutral));
    // With no close read, the alert stays in the neutral zone and counts as no passed limit.
    QVERIFY(!AnyLimitPassed(w.table));
    list = std::make_unique<frmTriggers>(w.context, w.table);
    QCOMPARE(list->alertGrid->item(0, 2)->text(), QString());
    QCOMPARE(list->alertGrid->item(0, 3)->text(), QString("150,00 kr"));
    list->alertGrid->setCurrentCell(0, 1);
    // Values the dialog can't show, so a stale "not shown" would reveal that the handler never
    // ran.
    close_text = placeholder = "not shown";
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      close_text = dialog->txtClose->text();
      placeholder = dialog->txtClose->placeholderText();
      dialog->txtLowerLevel->setText("80");
      dialog->cmbOK->click();
    });
    // A double click opens change mode on row 0. The count still at 1 shows that this dialog adds
    // no message of its own.
    emit list->alertGrid->cellDoubleClicked(0, 1);
    QCOMPARE(close_text, QString());
    QCOMPARE(placeholder, field);
    QCOMPARE(w.presenter.shown().size(), size_t(1));
    QCOMPARE(w.table[1].LowerLimit, 80.0f);
  }

  // Row 1 is Sjöbank. The change dialog shows "300" with no decimals and the name padded to 20.
  // The tree is locked, the date is open, and the list is disabled until the dialog closes. The
  // lower limit 200 and the new date are kept alongside the typed upper limit.
  void changeModeShowsStoredValuesAndChangesTheAlert() {
    World w;
    w.WriteAlerts({{"Norrverk", {56, 37}}, {"Sjöbank", {300, 200}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    list.alertGrid->setCurrentCell(1, 1);
    QString title, upper, name;
    bool tree_enabled = true, list_enabled = true, date_enabled = false;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      title = dialog->windowTitle();
      upper = dialog->txtUpperLevel->text();
      name = dialog->lblObject->text();
      tree_enabled = dialog->treObjects->isEnabled();
      date_enabled = dialog->registeredDate->isEnabled();
      list_enabled = list.isEnabled();
      dialog->txtUpperLevel->setText("312,5");
      dialog->registeredDate->setDate(QDate(2024, 2, 29));
      dialog->cmbOK->click();
    });
    emit list.alertGrid->cellDoubleClicked(1, 1);
    QCOMPARE(title, QString("Ändra larmnivå"));
    QCOMPARE(upper, QString("300"));
    QCOMPARE(name, QString("Sjöbank             "));
    QVERIFY(!tree_enabled);
    QVERIFY(date_enabled);
    QVERIFY(!list_enabled);
    QVERIFY(list.isEnabled());
    QCOMPARE(w.table[2].UpperLimit, 312.5f);
    QCOMPARE(w.table[2].LowerLimit, 200.0f);
    QCOMPARE(w.table[2].Registered, ToDayNumber(2024, 2, 29));
    QCOMPARE(list.alertGrid->item(1, 3)->text(), QString("312,50 kr"));
  }

  // A stored limit shows in the change dialog in every digit its float needs: OK on the
  // untouched dialog stores the alert it showed bit for bit.
  void untouchedChangeKeepsTheLimits_data() {
    // Each awkward float is tried once as the upper limit and once as the lower.
    QTest::addColumn<bool>("upper");
    QTest::addColumn<float>("value");
    for (const bool upper : {true, false})
      for (const test::AwkwardFloat& a : test::kAwkwardFloats)
        QTest::addRow("%s %s", upper ? "upper" : "lower", a.name) << upper << a.value;
  }
  void untouchedChangeKeepsTheLimits() {
    QFETCH(bool, upper);
    QFETCH(float, value);
    World w;
    // The other limit is 56.5 or 37.25, both exact in a float.
    w.WriteAlerts({{"Norrverk", {upper ? value : 56.5f, upper ? 37.25f : value}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    const TriggerRecord before = w.table[1];
    frmTriggers list(w.context, w.table);
    list.alertGrid->setCurrentCell(0, 1);
    QString shown;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      shown = dialog->txtUpperLevel->text() + " / " + dialog->txtLowerLevel->text();
      dialog->cmbOK->click();
      // A refused OK leaves the dialog open; rejecting it lets the test go on so the bit check
      // below reports the shown texts.
      if (dialog->isVisible()) dialog->reject();  // refused: the check below tells
    });
    emit list.alertGrid->cellDoubleClicked(0, 1);
    const TriggerRecord& after = w.table[1];
    // The bit patterns must match exactly, so any rounding on the way through the text fails.
    QVERIFY2(test::SameBits(after.UpperLimit, before.UpperLimit) &&
                 test::SameBits(after.LowerLimit, before.LowerLimit) &&
                 test::SameBits(after.Registered, before.Registered),
             qPrintable("the dialog showed " + shown));
  }

  // Enter and F2 on the row the arrows chose change its alert as a double click does; the
  // list's OK is not pressed, so the list stays.
  void keysOnARowChangeItsAlert_data() { test::AddDoubleClickKeyRows(); }
  // AddDoubleClickKeyRows supplies the key and modifier columns read here.
  void keysOnARowChangeItsAlert() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    World w;
    w.WriteAlerts({{"Norrverk", {56, 37}}, {"Sjöbank", {300, 200}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    list.show();
    // Down makes Sjöbank, the second row, the current one, as the name check below confirms.
    QTest::keyClick(list.alertGrid, Qt::Key_Down);
    QString title, name;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      title = dialog->windowTitle();
      name = dialog->lblObject->text().trimmed();
      dialog->txtUpperLevel->setText("312,5");
      dialog->cmbOK->click();
    });
    QTest::keyClick(list.alertGrid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(title, QString("Ändra larmnivå"));
    QCOMPARE(name, QString("Sjöbank"));
    QCOMPARE(w.table[2].UpperLimit, 312.5f);
    QCOMPARE(w.table[1].UpperLimit, 56.0f);
    QVERIFY(list.isVisible());
  }

  // An empty list shows nothing the keyboard could stand on: its grid is no stop until an
  // alert comes, and none again once the last one is deleted.
  void emptyGridIsNoKeyboardStop() {
    // With no alerts the grid takes no Tab focus. FillTriggerGrid after an alert is added brings
    // it back, and deleting the only alert with a Yes answer takes it away again.
    World w;
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    QCOMPARE(list.alertGrid->focusPolicy() & Qt::TabFocus, 0);
    AddTrigger(w.table, "Norrverk", 45000, 1, 0);
    list.FillTriggerGrid();
    QCOMPARE_NE(list.alertGrid->focusPolicy() & Qt::TabFocus, 0);
    w.presenter.AnswerAlways(kAnswerYes);
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete);
    QCOMPARE(list.alertGrid->focusPolicy() & Qt::TabFocus, 0);
  }

  // A click into the registration date's year and "2019" typed change the stored date's
  // year.
  void aDateTypedAfterAClickIsStored() {
    World w;
    w.WriteAlerts({{"Norrverk", {56, 37}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    list.alertGrid->setCurrentCell(0, 1);
    const QDate registered = ToQDate(w.table[1].Registered);
    bool typed = false;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      // Reports whether the click and typing reached the date field; the check below relies on it.
      typed = test::ClickAndTypeDate(dialog->registeredDate, 2, "2019");
      dialog->cmbOK->click();
    });
    emit list.alertGrid->cellDoubleClicked(0, 1);
    QVERIFY(typed);
    // The stored year must differ from 2019, or the typed year would prove nothing.
    QVERIFY(registered.year() != 2019);
    // Only the year changes; month and day stay as stored.
    QCOMPARE(w.table[1].Registered, DayNumberOf(QDate(2019, registered.month(), registered.day())));
  }

  // The key asks first; "Nej" keeps the alert, and so does Escape.
  void deleteKeyRemovesTheSelectedRowWhenConfirmed() {
    // Deleting acts on key release. "Nej" and Escape each ask and keep both rows, so two messages
    // have been shown. With Yes, Shift+Delete removes the current row 0 (Norrverk), and a further
    // Delete empties the list.
    World w;
    w.WriteAlerts({{"Norrverk", {56, 37}}, {"Sjöbank", {300, 200}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    list.alertGrid->setCurrentCell(0, 1);
    w.presenter.Answer(kAnswerNo);
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete);
    QCOMPARE(LastText(w.presenter), QString("Vill du ta bort markerat larm?"));
    QCOMPARE(w.presenter.last().buttons, MessageButtons::YesNo);
    QCOMPARE(list.alertGrid->rowCount(), 2);
    w.presenter.AnswerEscape();
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete);
    QCOMPARE(w.presenter.shown().size(), size_t(2));
    QCOMPARE(list.alertGrid->rowCount(), 2);
    w.presenter.AnswerAlways(kAnswerYes);
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(list.alertGrid->rowCount(), 1);
    QCOMPARE(list.alertGrid->item(0, 1)->text(), QString("Sjöbank"));
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete);
    QCOMPARE(TriggerCount(w.table), 0);
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete);  // nothing left: nothing happens
    QCOMPARE(list.alertGrid->rowCount(), 0);
  }

  // OK writes the alerts and stores the unticked start box as "False". Avbryt writes the alerts
  // but no setting. The title bar's close writes neither.
  void closingWaysSaveWhatTheySay_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("file_written");
    QTest::addColumn<QString>("setting");
    QTest::addRow("OK") << "OK" << true << "False";
    QTest::addRow("Avbryt") << "Avbryt" << true << "";
    QTest::addRow("title bar") << "close" << false << "";
  }
  void closingWaysSaveWhatTheySay() {
    QFETCH(QString, way);
    QFETCH(bool, file_written);
    QFETCH(QString, setting);
    World w;
    // No alert file yet: the list starts empty.
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());  // a first run
    frmTriggers list(w.context, w.table);
    list.show();
    AddTrigger(w.table, "Norrverk", 45000, 1, 0);
    list.startCheckBox->setChecked(false);
    if (way == "OK")
      list.cmbOK->click();
    else if (way == "Avbryt")
      list.cmbCancel->click();
    else
      list.close();
    QVERIFY(!list.isVisible());
    // A written file has a nonzero size, while an unwritten one gives the empty bytes of
    // FileBytes.
    QCOMPARE(w.FileBytes().size(), file_written ? size_t(44) : size_t(0));
    QCOMPARE(QString::fromStdString(w.settings.Get(kTriggerSection, kStartCheckKey)), setting);
  }

  // The alert file refuses writes. OK then keeps the list open with the path message, the file
  // keeps its old bytes, and the start setting is not written either.
  void refusedWriteKeepsTheOldFileAndTheWindow() {
    World w;
    w.WriteAlerts({{"Norrverk", {56, 37}}});
    const Bytes before = w.FileBytes();
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    w.files.FailWritesOf(kFile);
    frmTriggers list(w.context, w.table);
    list.show();
    w.presenter.AnswerAlways(kAnswerYes);
    QTest::keyRelease(list.alertGrid, Qt::Key_Delete);
    list.cmbOK->click();
    QVERIFY(list.isVisible());
    QCOMPARE(LastText(w.presenter),
             QString("Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg."));
    QCOMPARE(w.FileBytes(), before);
    QVERIFY(!w.settings.Has(kTriggerSection, kStartCheckKey));
    // Closes the still-open list so the test can end.
    list.reject();
  }

  // The alerts are written but the settings file is not: the list closes and says so.
  void refusedSettingsWriteIsTold() {
    // Only the settings write fails: the alerts file is written and the list closes, but the path
    // message is still shown.
    World w;
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    w.files.FailWritesOf("/config/settings.ini");
    frmTriggers list(w.context, w.table);
    list.show();
    AddTrigger(w.table, "Norrverk", 45000, 1, 0);
    list.startCheckBox->setChecked(false);
    list.cmbOK->click();
    QVERIFY(!list.isVisible());
    QCOMPARE(w.FileBytes().size(), size_t(44));
    QCOMPARE(LastText(w.presenter),
             QString("Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg."));
  }

  // The first child of the first tree group is Norrverk, as the stored name shows. Its prefilled
  // limits are enough for OK to add the alert, registered today.
  void englishAddCaptionIsTranslatedAndOkStillAdds() {
    World w;
    w.language.CurrentLanguage = kEnglish;
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    QString title;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      title = dialog->windowTitle();
      QTreeWidgetItem* group = dialog->treObjects->topLevelItem(0);
      emit dialog->treObjects->itemClicked(group->child(0), 0);
      dialog->cmbOK->click();
    });
    list.cmbAdd->click();
    QCOMPARE(title, QString("New alerts object"));
    QCOMPARE(TriggerCount(w.table), 1);
    QCOMPARE(w.table[1].ObjectName, FixedText("Norrverk", 20));
    QCOMPARE(w.table[1].Registered, kToday);
    QCOMPARE(list.alertGrid->rowCount(), 1);
  }

  // Change mode opened by a double click shows the English title; Avbryt closes it without
  // changes.
  void englishChangeCaptionIsTranslated() {
    World w;
    w.language.CurrentLanguage = kEnglish;
    w.WriteAlerts({{"Norrverk", {56, 37}}});
    QVERIFY(LoadTriggerFile(w.files, w.context.ProgramFolder, w.table).ok());
    frmTriggers list(w.context, w.table);
    list.alertGrid->setCurrentCell(0, 1);
    QString title;
    WhenModal<frmTriggerRegistration>([&](frmTriggerRegistration* dialog) {
      title = dialog->windowTitle();
      dialog->cmbCancel->click();
    });
    emit list.alertGrid->cellDoubleClicked(0, 1);
    QCOMPARE(title, QString("Change alarm level"));
  }

  // With no alert file and no setting, nothing is asked and no file appears. Once a limit is
  // passed, the question is a Yes/No with no icon. Given a main window, "Ja" leaves one new child
  // object on it to open the list later, while Escape leaves none.
  void startUpAsksOnlyForAPassedLimit() {
    World w;
    CheckTriggersAtStartup(w.context, w.table, nullptr);  // no file, no setting
    QVERIFY(w.presenter.shown().empty());
    QCOMPARE(w.files.Get(kFile), nullptr);

    w.WriteAlerts({{"Norrverk", {1, 0}}});
    w.presenter.Answer(kAnswerNo);
    CheckTriggersAtStartup(w.context, w.table, nullptr);
    QCOMPARE(w.presenter.shown().size(), size_t(1));
    QCOMPARE(LastText(w.presenter),
             QString("En eller flera larmnivåer har passerats. Vill du öppna bevakningsfönstret?"));
    QCOMPARE(QString::fromStdString(w.presenter.last().title), QString("Meddelande, bevakning"));
    QCOMPARE(w.presenter.last().buttons, MessageButtons::YesNo);
    QCOMPARE(w.presenter.last().icon, MessageIcon::None);

    // Escape answers "Nej": nothing waits to open the list once its main window shows.
    QWidget loading_main;
    const auto waiting = [&] { return loading_main.findChildren<QObject*>().size(); };
    const auto before = waiting();
    w.presenter.AnswerEscape();
    CheckTriggersAtStartup(w.context, w.table, &loading_main);
    QCOMPARE(w.presenter.shown().size(), size_t(2));
    QCOMPARE(waiting(), before);
    w.presenter.Answer(kAnswerYes);  // as "Ja" would
    CheckTriggersAtStartup(w.context, w.table, &loading_main);
    QCOMPARE(waiting(), before + 1);

    bool opened = false;
    // With no main window, "Ja" opens the list right away; it must show the one alert, and is then
    // closed.
    WhenModal<frmTriggers>([&](frmTriggers* list) {
      opened = list->alertGrid->rowCount() == 1;
      list->reject();
    });
    w.presenter.Answer(kAnswerYes);
    CheckTriggersAtStartup(w.context, w.table, nullptr);
    QVERIFY(opened);
  }
};

PK_QTEST_REGISTER(TriggerWindowsTest)

}  // namespace pk

#include "trigger_windows_test.moc"
