// The colour dialog: swatches from the record, the picker on the event of each swatch's
// table row, Apply/OK/Cancel and the picker's cancel, with a scripted picker.
#include "chart/ui/color_settings_dialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include "chart/color_settings.h"
#include "support/qt_test.h"

namespace pk {

namespace {

// A record whose 23 colours all differ: colour i of the swatch table is 0x010101 * (i + 1).
ChartSettingsState NumberedColours() {
  // Initialises the chart table, then gives each swatch row's colour field in the active chart its
  // own grey. Each channel byte is i + 1, so row 0 gets 0x010101 and row 22 gets 0x171717; no byte
  // passes 0xFF, so no two rows share a value.
  ChartSettingsState state;
  InitChartTable(state);
  // Each row's field is a member pointer into ChartSettings, so one loop reaches every colour the
  // table lists; row 2, for example, gets 0x030303.
  for (size_t i = 0; i < kColorSwatches.size(); ++i)
    ActiveChart(state).*kColorSwatches[i].field = static_cast<RgbColor>(0x010101 * (i + 1));
  return state;
}

// The dialog with its redraw hooks, shown without blocking.
struct Fixture {
  ChartSettingsState charts = NumberedColours();
  ScriptedColorPicker picker;
  bool recalc_needed = false;
  bool charts_live = true;
  int redraws = 0;
  // Declared after the record, the picker and both flags, because members are built in declaration
  // order and the dialog takes them at construction. The lambda counts every redraw the dialog
  // asks for.
  frmColorSettings dialog{charts, picker, ChartRefresh{&recalc_needed, &charts_live, [this] { ++redraws; }}};

  // show() rather than exec() keeps the test running with the dialog open and unblocked.
  Fixture() { dialog.show(); }
  ColorSwatch* Swatch(const char* name) { return dialog.Swatch(name); }
  // The active chart as it stands now; tests compare it with a fresh NumberedColours() record to
  // see whether anything was written.
  const ChartSettings& Record() const { return ActiveChart(charts); }
};

}  // namespace

// Each private slot is a Qt test function; a slot ending in _data supplies the rows for the test
// of the same name.
class ColorSettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void loadShowsTheRecord() {
    Fixture f;
    for (const ColorSwatchRow& row : kColorSwatches) {
      ColorSwatch* swatch = f.dialog.Swatch(row.control);
      // The control name is the failure message, so a missing swatch names itself.
      QVERIFY2(swatch != nullptr, row.control.data());
      QCOMPARE(swatch->color(), f.Record().*row.field);
    }
  }

  void pickerOpensOnTheSwatchsEvent_data() {
    QTest::addColumn<int>("row");
    // One data row per swatch row, named after its control.
    for (int i = 0; i < kColorSwatchCount; ++i)
      QTest::addRow("%s", kColorSwatches[size_t(i)].control.data()) << i;
  }
  void pickerOpensOnTheSwatchsEvent() {
    QFETCH(int, row);
    const ColorSwatchRow& r = kColorSwatches[size_t(row)];
    Fixture f;
    ColorSwatch* swatch = f.dialog.Swatch(r.control);
    const RgbColor before = swatch->color();
    // Queues the value the picker returns the next time it is asked; asked() lists the starting
    // colours it was opened with.
    f.picker.Answer(0x123456);
    QTest::mouseClick(swatch, Qt::LeftButton);
    // Rows that open on a click must ask once, with the swatch's own colour, and take the answer.
    // The other rows must ignore the single click and open only on the double click.
    if (r.opens_on == SwatchEvent::Click) {
      QCOMPARE(f.picker.asked(), std::vector<std::int32_t>{before});
      QCOMPARE(swatch->color(), 0x123456);
    } else {
      QVERIFY(f.picker.asked().empty());
      QCOMPARE(swatch->color(), before);
      QTest::mouseDClick(swatch, Qt::LeftButton);
      QCOMPARE(f.picker.asked(), std::vector<std::int32_t>{before});
      QCOMPARE(swatch->color(), 0x123456);
    }
    // Nothing reaches the record before Apply or OK.
    QCOMPARE(f.Record(), NumberedColours().ChartTable[1]);
  }

  // The swatches take the keyboard in the order of their table, before the buttons, and show
  // it; Space and Enter open the picker on the swatch the keyboard is on, whichever event
  // opens it for the mouse, and do not press OK.
  void swatchesByKeys_data() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("click swatch, Space") << "picDrawAreaColor" << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::addRow("double-click swatch, Enter")
        << "picBackgroundColor" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::addRow("keypad Enter") << "picFishColor" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }
  void swatchesByKeys() {
    QFETCH(QString, swatch);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    // Keyboard focus and Tab moves need the dialog to be the active window.
    f.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // Focus starts on the first row. Each Tab must land on the next row in table order, and the
    // Tab after the last swatch must reach OK.
    f.Swatch(kColorSwatches[0].control.data())->setFocus(Qt::TabFocusReason);
    for (const ColorSwatchRow& row : kColorSwatches) {
      QCOMPARE(f.dialog.focusWidget(), f.dialog.Swatch(row.control));
      QTest::keyClick(f.dialog.focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(f.dialog.focusWidget(), f.dialog.cbOK);

    ColorSwatch* chosen = f.Swatch(qPrintable(swatch));
    // The swatch is grabbed before and after it takes focus, so focus must change what it draws.
    const QImage unfocused = chosen->grab().toImage();
    chosen->setFocus(Qt::TabFocusReason);
    QCOMPARE_NE(chosen->grab().toImage(), unfocused);
    const RgbColor before = chosen->color();
    f.picker.Answer(0x123456);
    // Keypad Enter arrives as Key_Enter with KeypadModifier; Return and Space come with no
    // modifier.
    QTest::keyClick(chosen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.picker.asked(), std::vector<std::int32_t>{before});
    QCOMPARE(chosen->color(), 0x123456);
    // Still visible, so the key reached the swatch and not the default OK button.
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(f.Record(), NumberedColours().ChartTable[1]);
  }

  // Enter on a button presses that one, not the default OK.
  void enterOnCancelCancels() {
    Fixture f;
    f.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    f.picker.Answer(0x0F0F0F);
    // A pending change is made first, so Cancel has something to throw away.
    QTest::mouseClick(f.Swatch("picCloseColor"), Qt::LeftButton);
    f.dialog.cbCancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.dialog.cbCancel, Qt::Key_Return);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.Record(), NumberedColours().ChartTable[1]);
    QCOMPARE(f.redraws, 0);
  }

  void pickerCancelKeepsTheSwatch() {
    Fixture f;
    ColorSwatch* swatch = f.Swatch("picFishColor");
    const RgbColor before = swatch->color();
    // With no answer queued, the picker is still asked once but returns nothing.
    QTest::mouseClick(swatch, Qt::LeftButton);  // the script is empty: the picker cancels
    QCOMPARE(f.picker.asked().size(), size_t(1));
    QCOMPARE(swatch->color(), before);
  }

  void applyWritesRedrawsAndStaysOpen() {
    Fixture f;
    f.picker.Answer(0x00FF00);
    QTest::mouseClick(f.Swatch("picReversalGap"), Qt::LeftButton);
    // Apply writes the active chart, sets the recalc flag and redraws once, and the dialog stays
    // open.
    QTest::mouseClick(f.dialog.cbApply, Qt::LeftButton);
    QCOMPARE(f.Record().ReversalGapColor, 0x00FF00);
    QVERIFY(f.recalc_needed);
    QCOMPARE(f.redraws, 1);
    QVERIFY(f.dialog.isVisible());

    // Cancel after Apply keeps what was applied.
    f.picker.Answer(0x0000FF);
    // A second change, then Cancel: the record keeps the first applied value and the redraw count
    // stays at one.
    QTest::mouseClick(f.Swatch("picReversalGap"), Qt::LeftButton);
    QTest::mouseClick(f.dialog.cbCancel, Qt::LeftButton);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.Record().ReversalGapColor, 0x00FF00);
    QCOMPARE(f.redraws, 1);
  }

  void okWritesRedrawsAndCloses() {
    Fixture f;
    f.picker.Answer(0xABCDEF);
    QTest::mouseDClick(f.Swatch("picSignalColorSell"), Qt::LeftButton);
    QTest::mouseClick(f.dialog.cbOK, Qt::LeftButton);
    QCOMPARE(f.Record().SignalColorSell, 0xABCDEF);
    QCOMPARE(f.redraws, 1);
    QVERIFY(!f.dialog.isVisible());
    // OK closes through accept(), so the result is Accepted.
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
  }

  void withNoChartLiveApplyWritesAndLeavesTheRecalcSet() {
    Fixture f;
    // The dialog holds a pointer to this flag, so setting it after construction still counts. With
    // no chart live, OK writes the record and leaves the recalc flag set, but no redraw is asked
    // for.
    f.charts_live = false;
    f.picker.Answer(0x010203);
    QTest::mouseClick(f.Swatch("picDrawAreaColor"), Qt::LeftButton);
    QTest::mouseClick(f.dialog.cbOK, Qt::LeftButton);
    QCOMPARE(f.Record().DrawAreaColor, 0x010203);
    QVERIFY(f.recalc_needed);
    QCOMPARE(f.redraws, 0);
  }

  void cancelAndCloseBoxReadNothing() {
    // Each pass builds a fresh Fixture, so the close box and Cancel are each tested from an
    // untouched record.
    for (bool close_box : {false, true}) {
      Fixture f;
      f.picker.Answer(0x0F0F0F);
      QTest::mouseClick(f.Swatch("picCloseColor"), Qt::LeftButton);
      if (close_box)
        f.dialog.close();
      else
        QTest::mouseClick(f.dialog.cbCancel, Qt::LeftButton);
      QCOMPARE(f.Record(), NumberedColours().ChartTable[1]);
      QVERIFY(!f.recalc_needed);
      QCOMPARE(f.redraws, 0);
    }
  }

  void worksOnTheCurrentChartOnly() {
    ChartSettingsState charts = NumberedColours();
    AddChartRecord(charts);  // chart 2, a copy of chart 1, is current
    const ChartSettings first = charts.ChartTable[1];
    ScriptedColorPicker picker;
    picker.Answer(0x777777);
    // An empty ChartRefresh gives the dialog no hooks; only the record's change is checked.
    frmColorSettings dialog(charts, picker, ChartRefresh{});
    dialog.show();
    QTest::mouseClick(dialog.Swatch("picVolumeColor"), Qt::LeftButton);
    QTest::mouseClick(dialog.cbApply, Qt::LeftButton);
    // Only the current chart, ChartTable[2], takes the colour; chart 1 must equal its copy taken
    // before.
    QCOMPARE(charts.ChartTable[2].VolumeColor, 0x777777);
    QCOMPARE(charts.ChartTable[1], first);
  }

  void readWithoutAnOpenDialogKeepsTheRecord() {
    ChartSettingsState charts = NumberedColours();
    const int windows_before = int(QApplication::topLevelWidgets().size());
    // With no dialog open, reading the form leaves the whole table unchanged and opens no window.
    ReadColorSettingsForm(charts);
    QCOMPARE(charts.ChartTable, NumberedColours().ChartTable);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windows_before);
  }

  void openerTranslatesCentresAndShowsModally() {
    ChartSettingsState charts = NumberedColours();
    charts.Language.CurrentLanguage = kEnglish;
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    main.setGeometry(20, 20, 760, 560);  // on the small offscreen screen, so nothing is moved onto it
    main.show();
    const QRect area(main.centralWidget()->mapToGlobal(QPoint(0, 0)), main.centralWidget()->size());
    ScriptedColorPicker picker;
    QString title;
    QPoint offset;
    QSize size;
    bool modal = false;
    // The zero timer fires inside the opener's modal loop. It records what the dialog shows, then
    // clicks Cancel so that OpenColorSettingsForm returns.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<frmColorSettings*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      title = dialog->windowTitle();
      offset = dialog->frameGeometry().topLeft() - area.topLeft();
      size = dialog->frameGeometry().size();
      modal = dialog->isModal();
      dialog->cbCancel->click();
    });
    OpenColorSettingsForm(&main, charts, picker, ChartRefresh{});
    QCOMPARE(title, QString("Color Settings"));
    QVERIFY(modal);
    // The frame must be centred on the main window's central area, with integer halves. For
    // example, an area 700 wide and a frame 400 wide give an x offset of 150.
    QCOMPARE(offset, QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
  }

  void colourValuesConvertWithRedInTheLowByte() {
    // Red sits in the low byte, green in the middle byte and blue in the next, so 0x804020 reads
    // as red 0x20, green 0x40 and blue 0x80.
    QCOMPARE(ColorFromRgbValue(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(ColorFromRgbValue(0x804020), QColor(0x20, 0x40, 0x80));
    QCOMPARE(RgbValueFromColor(QColor(0x20, 0x40, 0x80)), 0x804020);
    // -2147483643 is 0x80000005. Its top byte is dropped, leaving red 5.
    QCOMPARE(ColorFromRgbValue(-2147483643), QColor(5, 0, 0));  // the high byte is no colour
  }
};

PK_QTEST_REGISTER(ColorSettingsDialogTest)

}  // namespace pk

#include "color_settings_dialog_test.moc"
