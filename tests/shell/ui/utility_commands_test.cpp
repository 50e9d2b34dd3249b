// The colour, price table and information commands on the real main window: each opens
// its window translated and modal, and the price table holds the object selectors.
#include "shell/ui/utility_commands.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "chart/ui/color_settings_dialog.h"
#include "core/day_numbers.h"
#include "core/ui/information_window.h"
#include "core/ui/price_table_window.h"
#include "shell/ui/main_mdi.h"
#include "support/modal_window.h"
#include "support/qt_test.h"
#include "support/started_state.h"

namespace pk {

namespace {

using test::WhenModal;

// One price bar whose open, high, low and close all equal `close`, with volume 100.
PriceBar Day(int y, int m, int d, float close) {
  PriceBar bar;
  bar.Date = ToDayNumber(y, m, d);
  bar.Open = bar.High = bar.Low = bar.Close = close;
  bar.Volume = 100;
  return bar;
}

struct Fixture {
  ShellState state;
  MainMDI main{state};
  RecordingPresenter presenter;
  ScriptedColorPicker picker;
  // A default bar first, then two days in March 2011; the price table's year field shows " 2011"
  // from these dates.
  PriceSeries prices = {PriceBar{}, Day(2011, 3, 1, 10), Day(2011, 3, 2, 11)};
  int redraws = 0;
  // The price source returns a reference to the `prices` member, so a later assignment to f.prices
  // is what the command sees; the information source reports 7 objects, and each redraw is
  // counted.
  UtilityCommands commands{main, state, presenter, picker,
                           UtilitySources{[this]() -> const PriceSeries& { return prices; },
                                          [] {
                                            InformationContent c;
                                            c.ObjectCount = 7;
                                            c.NewObjects = std::vector<std::string>{"Nytt"};
                                            return c;
                                          },
                                          [this] { ++redraws; }}};
  // Loads the state from in-memory settings, then switches to English afterwards, so the
  // information window's group title is read in English.
  Fixture() {
    MemoryFileSystem files;
    SettingsStore settings("/cfg/settings.ini", files);
    test::RunLoadWithoutWindows(state, {settings, files, presenter});
    state.Language().CurrentLanguage = kEnglish;
  }
  // Requires both selector boxes enabled and both next/previous commands wanting to be enabled; a
  // mixed state passes neither this nor SelectorsDisabled.
  bool SelectorsEnabled() {
    return main.SelectorBox(Selector::Object)->isEnabled() &&
           main.SelectorBox(Selector::Group)->isEnabled() && main.Commands().WantsEnabled("ID_NextObject") &&
           main.Commands().WantsEnabled("ID_PrevObject");
  }
  bool SelectorsDisabled() {
    return !main.SelectorBox(Selector::Object)->isEnabled() &&
           !main.SelectorBox(Selector::Group)->isEnabled() &&
           !main.Commands().WantsEnabled("ID_NextObject") && !main.Commands().WantsEnabled("ID_PrevObject");
  }
};

}  // namespace

class UtilityCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void quotesHoldTheSelectorsWhileOpen() {
    Fixture f;
    QVERIFY(f.main.Commands().Action("ID_Quotes")->isEnabled());
    bool disabled_while_open = false;
    QString year;
    WhenModal<Frm_Prices>([&](Frm_Prices* window) {
      // Checked from inside the open window: while the price table is shown, all four selector
      // controls are disabled; Escape closes it and they come back.
      disabled_while_open = f.SelectorsDisabled();
      year = window->yearField->text();
      QTest::keyClick(window, Qt::Key_Escape);
    });
    f.main.Commands().Action("ID_Quotes")->trigger();
    QVERIFY(disabled_while_open);
    QCOMPARE(year, QString(" 2011"));
    QVERIFY(f.SelectorsEnabled());
  }

  void quotesWithoutPricesShowTheMessage() {
    Fixture f;
    // With an empty series, Run still reports the command as handled, but only the "no prices"
    // message is shown.
    f.prices = EmptyPriceSeries();
    QVERIFY(f.main.Commands().Run("ID_Quotes"));
    QCOMPARE(f.presenter.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.presenter.last().text), QString("Det finns inga kurser för objektet"));
  }

  void informationShowsTheCountTranslated() {
    Fixture f;
    QString count, title;
    WhenModal<frmInformation>([&](frmInformation* window) {
      count = window->lblObjects->text();
      title = window->findChildren<QGroupBox*>().first()->title();
      window->reject();
    });
    QVERIFY(f.main.Commands().Run("ID_Information"));
    QCOMPARE(count, QString("7"));
    QCOMPARE(title, QString("No. of objects"));
  }

  void colourApplyRedrawsTheLiveChart() {
    Fixture f;
    f.state.Redraw.ChartsLive = true;
    // The picker is scripted to return 0x00AA00. Clicking the volume swatch takes that colour, and
    // OK applies it to the active chart; with charts live, a recalculation is flagged and one
    // redraw is made.
    f.picker.Answer(0x00AA00);
    WhenModal<frmColorSettings>([&](frmColorSettings* dialog) {
      QTest::mouseClick(dialog->Swatch("picVolumeColor"), Qt::LeftButton);
      dialog->cbOK->click();
    });
    QVERIFY(f.main.Commands().Run("ID_ColorSettings"));
    QCOMPARE(ActiveChart(f.state.Chart).VolumeColor, 0x00AA00);
    QVERIFY(f.state.Redraw.RecalcNeeded);
    QCOMPARE(f.redraws, 1);
  }

  void toolbarSwitch() {
    Fixture f;
    const MainWindowControls controls = MainWindowControlsOf(f.main);
    DisableToolbars(controls);
    // Toolbars 1 to 3 are switched off together and then back on.
    for (int t = 1; t <= 3; ++t) QVERIFY(!f.main.Toolbar(t)->isEnabled());
    EnableToolbars(controls);
    for (int t = 1; t <= 3; ++t) QVERIFY(f.main.Toolbar(t)->isEnabled());
  }
};

PK_QTEST_REGISTER(UtilityCommandsTest)

}  // namespace pk

#include "utility_commands_test.moc"
