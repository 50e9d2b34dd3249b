// The preferences and toolbar dialogs on the whole program over the sample data: what
// Apply puts in force and stores, the data folder's question, the language change, and
// the toolbar dialog's buttons taken off and put back.
#include "shell/ui/settings_commands.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "chartwindow/chart_driver.h"
#include "core/ui/translate_form.h"
#include "shell/preferences.h"
#include "shell/ui/chart_commands_ui.h"
#include "shell/ui/chart_windows.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/toolbar_settings_dialog.h"
#include "support/modal_window.h"
#include "support/program_on_disk.h"
#include "support/qt_test.h"
#include "support/sample_folders.h"

namespace pk {

namespace {

using test::WhenModal;

// Builds the whole program over the sample own files. Before loading, it writes a language,
// general indicator parameters on, and a general RSI of 21 into the settings. It then shows the
// main window, loads, and counts the chart driver's recompute steps.
struct Rig : test::ProgramOnDisk {
  // Language "1" gives the Swedish texts the tests start from ("Avbryt", "Portfölj"); "2" gives
  // the English dialog titles checked in commandsOpenTheDialogsTranslatedAndModal.
  explicit Rig(const char* language = "1")
      : ProgramOnDisk(test::WriteSampleOwnFiles), main(program->Main()), state(program->State()) {
    // These saves come before Load so that the load reads them; the RSI of 21 is the general set
    // that the mode test expects back.
    test::MustWork(settings->Save("GraphSettings", "Lang", language));
    test::MustWork(settings->Save("Indicator", "UseGeneralIndicatorParameters", "True"));
    test::MustWork(settings->Save("Indicator", "RSI", "21"));
    main.resize(1000, 800);
    main.show();
    // Every test needs the loaded program, so a load that does not complete ends the whole run
    // instead of one test.
    if (!program->Load().Run().completed()) qFatal("load failed");
    // Only Recompute steps are counted; tests reset the count before an apply and expect it above
    // zero after the next redraw.
    program->Charts().Driver().Observer = [this](RedrawStep step) {
      if (step == RedrawStep::Recompute) ++recomputes;
    };
  }
  PreferencesContext Context() {
    // The callback counts the redraws the dialog asks for, so a test can tell whether Apply put
    // the mode in force again.
    return {state, program->Environment(), main, [this] { ++redraws; }, {}};
  }
  // The settings file as the next start reads it.
  std::string Stored(const char* section, const char* key) const {
    return SettingsStore(Folder("settings.ini")).Get(section, key, "<none>");
  }
  // Walks toolbar 1's actions in their shown order and maps each to its button number. Actions
  // that are no numbered button are skipped, so the result is the current order as numbers, for
  // example "1","2",…
  QStringList ButtonOrder() const {
    QStringList order;
    for (QAction* a : main.Toolbar(1)->actions())
      for (int n = 1; n <= main.ToolbarButtonCount(1); ++n)
        if (main.ToolbarButton(1, n) == a) order << QString::number(n);
    return order;
  }

  MainMDI& main;
  ShellState& state;
  int redraws = 0;
  int recomputes = 0;
};

}  // namespace

class SettingsCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // The dialog shows the sample's 26. A typed 5 is raised to the minimum of 10, both in the state
  // and in the file, and a new dialog reads back 10.
  void cycleLengthIsStoredAtLeastTen() {
    Rig p;
    {
      // The first dialog is destroyed before the checks, so the values must outlive it.
      Frm_PrefNew form(p.Context());
      QCOMPARE(form.txtCycleLenth->text(), QString("26"));
      form.txtCycleLenth->setText("5");
      QVERIFY(form.UpdatePreferences());
    }
    QCOMPARE(p.state.Parameters.CycleLength, std::int16_t{10});
    QCOMPARE(p.Stored("Indicator", "CycleLenth"), std::string("10"));
    Frm_PrefNew again(p.Context());
    QCOMPARE(again.txtCycleLenth->text(), QString("10"));
    // The arrows step what is typed, a text without a number counting as 0.
    again.txtCycleLenth->setText("x");
    again.txtCycleLenth->upButton()->click();
    QCOMPARE(again.txtCycleLenth->text(), QString("1"));
    again.txtCycleLenth->setText("30");
    QVERIFY(again.UpdatePreferences());
    QCOMPARE(p.Stored("Indicator", "CycleLenth"), std::string("30"));
    // Apply writes every key of the dialog, not only the one changed, so these untouched keys
    // appear in the file as well.
    QCOMPARE(p.Stored("Indicator", "ShowGraphAtStartup"), std::string("1"));
    QCOMPARE(p.Stored("ErrorHandling", "ShowIndicatorErrorMessage"), std::string("False"));
    QCOMPARE(p.Stored("Misc", "UseSavedToolbarSettings"), std::string("False"));
  }

  void modeSwitchesLoadTheOtherSetForTheLiveChart() {
    Rig p;
    // Opens a chart window and runs events, so that a live chart exists before the mode changes.
    p.main.Commands().SetChecked("Toolbar2.1", true);
    p.program->Charts().ShowGraphFormCommand(false);
    QCoreApplication::processEvents();
    QVERIFY(p.state.Redraw.ChartsLive);
    QVERIFY(p.state.Parameters.UseGeneralParameters);
    QCOMPARE(p.state.Parameters.CurrentParameters.RSI, 21);
    const std::int32_t shown = p.state.Objects.CurrentObjectIndex;
    QVERIFY(p.state.Workspace.HasRecord(shown));
    // Gives the shown object's own set an RSI of 9, unlike the general 21, so the loaded set shows
    // which mode is in force.
    p.state.Workspace.Record(shown).Parameters.RSI = 9;

    Frm_PrefNew form(p.Context());
    form.rbObjekt->setChecked(true);
    // Reset here so that only the redraw after this apply is counted.
    p.recomputes = 0;
    QVERIFY(form.UpdatePreferences());
    p.program->Charts().Driver().RedrawCurrentChart();
    QVERIFY(!p.state.Parameters.UseGeneralParameters);
    QCOMPARE(p.state.Parameters.CurrentParameters.RSI, 9);
    QVERIFY(p.recomputes > 0);
    QCOMPARE(p.Stored("Indicator", "UseGeneralIndicatorParameters"), std::string("False"));

    form.rbGeneral->setChecked(true);
    p.recomputes = 0;
    QVERIFY(form.UpdatePreferences());
    p.program->Charts().Driver().RedrawCurrentChart();
    QVERIFY(p.state.Parameters.UseGeneralParameters);
    QCOMPARE(p.state.Parameters.CurrentParameters.RSI, 21);
    QVERIFY(p.recomputes > 0);
    QCOMPARE(p.Stored("Indicator", "UseGeneralIndicatorParameters"), std::string("True"));
  }

  // The first apply switches to object mode and English, redraws once, and moves LanguageAtLoad to
  // English. A second apply with nothing changed rewrites CycleLenth from the form (26) but
  // neither redraws again nor retranslates the hand-set menu title.
  void applyTwiceRewritesTheKeysWithoutApplyingModeOrLanguageAgain() {
    Rig p;
    Frm_PrefNew form(p.Context());
    form.rbObjekt->setChecked(true);
    form.LanguageOption(2)->setChecked(true);
    QVERIFY(form.UpdatePreferences());
    QCOMPARE(p.redraws, 1);
    QCOMPARE(form.LanguageAtLoad(), kEnglish);
    QVERIFY(p.settings->DeleteValue("Indicator", "CycleLenth").ok());
    // The title is set by hand so that a second retranslation would show up by turning it back
    // into "&Tools".
    p.main.Menu("ID_Tools")->setTitle("Verktyg");

    QVERIFY(form.UpdatePreferences());
    QCOMPARE(p.redraws, 1);
    QCOMPARE(p.main.Menu("ID_Tools")->title(), QString("Verktyg"));
    QCOMPARE(p.Stored("Indicator", "UseGeneralIndicatorParameters"), std::string("False"));
    QCOMPARE(p.Stored("Indicator", "CycleLenth"), std::string("26"));
  }

  void languageChangeWithAndWithoutAPortfolio_data() {
    QTest::addColumn<bool>("portfolio_open");
    QTest::addColumn<QString>("panel");
    // With no portfolio the panel gets the English none text. With one open, the Swedish text is
    // rewritten with the file name.
    QTest::addRow("no portfolio") << false << "Portfolio: None";
    QTest::addRow("portfolio open") << true << "Portfolio: /p/Mina.prt";
  }
  void languageChangeWithAndWithoutAPortfolio() {
    QFETCH(bool, portfolio_open);
    Rig p;
    p.state.Portfolio.PortfolioOpen = portfolio_open;
    if (portfolio_open) {
      p.state.Portfolio.FileName = PortfolioFileName::Named("/p/Mina.prt");
      // The panel starts in Swedish so that the change to English is visible.
      p.main.StatusPanel(1)->setText("Portfölj: /p/Mina.prt");
    }
    Frm_PrefNew form(p.Context());
    // The open form is first put into the current Swedish, so that its "Avbryt" turning into
    // "Cancel" proves Apply retranslates the dialog itself.
    TranslateForm(&form, p.state.Language());
    QCOMPARE(form.cbCancel->text(), QString("Avbryt"));
    form.LanguageOption(2)->setChecked(true);
    QVERIFY(form.UpdatePreferences());
    QCOMPARE(p.state.Language().CurrentLanguage, kEnglish);
    QTEST(p.main.StatusPanel(1)->text(), "panel");
    QCOMPARE(p.main.Menu("ID_Tools")->title(), QString("&Tools"));
    QCOMPARE(form.cbCancel->text(), QString("Cancel"));
    QVERIFY(!p.state.Redraw.RecalcNeeded);
    // The language is written at exit, not here.
    QCOMPARE(p.Stored("GraphSettings", "Lang"), std::string("1"));
  }

  // "<data>" stands in the rows for the rig's data folder, which is known only once the rig
  // exists. Blanks around a typed path are trimmed. A folder that exists is taken without a
  // question. A missing one asks Yes/No, and No or Escape keeps the old path and the dialog open.
  void dataFolder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");  // -1: Escape on the question
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("closes");
    // The temp folder exists, so choosing it asks nothing but still changes the path.
    const QString other = QDir::tempPath();
    QTest::addRow("same folder with blanks") << "  <data>  " << 0 << false << "<data>" << true;
    QTest::addRow("other folder with blanks") << "  " + other + " " << 0 << false << other << true;
    QTest::addRow("missing folder, yes")
        << "/no/such/folder" << int(kAnswerYes) << true << "/no/such/folder" << true;
    QTest::addRow("missing folder, no") << "/no/such/folder" << int(kAnswerNo) << true << "<data>" << false;
    QTest::addRow("missing folder, Escape") << "/no/such/folder" << -1 << true << "<data>" << false;
  }
  void dataFolder() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, stored);
    QFETCH(bool, closes);
    Rig p;
    const QString data = QString::fromStdString(p.Folder("data").string());
    typed.replace("<data>", data);
    stored.replace("<data>", data);
    // The answer is queued before the dialog opens, since the question box appears while OK is
    // being handled.
    if (answer < 0)
      p.presenter.AnswerEscape();
    else if (answer)
      p.presenter.Answer(answer);
    p.presenter.Clear();

    bool stayed_open = false;
    QWidget* focus = nullptr;
    // Runs once the modal dialog is up; the trigger below blocks until it closes. When OK leaves
    // the dialog open, Cancel is clicked so the trigger returns.
    WhenModal<Frm_PrefNew>([&](Frm_PrefNew* form) {
      form->TB_DataPath->setText(typed);
      form->cbOk->click();
      stayed_open = form->isVisible();
      // Focus is noted only when it went back to the path box, which happens when the path was
      // refused.
      focus = form->focusWidget() == form->TB_DataPath ? form->TB_DataPath : nullptr;
      if (stayed_open) form->cbCancel->click();
    });
    p.main.Commands().Action("ID_Settings")->trigger();

    QCOMPARE(!stayed_open, closes);
    QCOMPARE(focus != nullptr, !closes);
    QCOMPARE(QString::fromStdString(p.Stored("Directories", "DataPath")), stored);
    const auto& shown = p.presenter.shown();
    // The question, when asked, is the first box shown after the clear above.
    const bool question = !shown.empty() && shown.front().buttons == MessageButtons::YesNo;
    QCOMPARE(question, asked);
    if (asked) {
      QCOMPARE(shown.front().text, std::string("Sökvägen finns ej. Vill du fortsätta?"));
      QCOMPARE(shown.front().title, std::string("Meddelande"));
      QCOMPARE(shown.front().icon, MessageIcon::None);
    }
    // A restart notice is the last box exactly when the stored path differs from the old one; the
    // trimmed same-folder row gives none.
    const bool restart_told = !shown.empty() && shown.back().text == std::string(kRestartForDataPath);
    QCOMPARE(restart_told, stored != data);
  }

  void commandsOpenTheDialogsTranslatedAndModal() {
    Rig p("2");
    QString preferences, toolbars;
    WhenModal<Frm_PrefNew>([&](Frm_PrefNew* form) {
      preferences = form->windowTitle();
      form->cbCancel->click();
    });
    p.main.Commands().Action("ID_Settings")->trigger();
    WhenModal<frmToolbarSettings>([&](frmToolbarSettings* form) {
      toolbars = form->windowTitle();
      form->cmdCancel->click();
    });
    p.main.Commands().Action("ID_ToolbarSettings")->trigger();
    QCOMPARE(preferences, QString("Settings"));
    QCOMPARE(toolbars, QString("Toolbar settings"));
  }

  // Turning off Tool, Object and Indicator hides buttons 9, 10, 11 and 13 and two selector boxes.
  // The Tools menu items stay visible, and the saved layout later hides the same buttons again.
  void toolsBoxTakesTheButtonsOffButKeepsTheMenuItems() {
    Rig p;
    // Recorded before any change, to compare once the buttons come back.
    const QStringList design = p.ButtonOrder();
    {
      frmToolbarSettings form(p.main);
      for (QCheckBox* box : {form.chkFile, form.chkTool, form.chkGraphSettings, form.chkDraw, form.chkObject,
                             form.chkIndicator})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
      form.chkTool->setChecked(false);
      form.chkObject->setChecked(false);
      form.chkIndicator->setChecked(false);
      form.ApplyToolbarSettings();
    }
    for (int n : {9, 10, 11, 13}) QVERIFY(!p.main.ButtonShown(1, n));
    for (int n : {12, 14, 15}) QVERIFY(p.main.ButtonShown(1, n));
    QMenu* tools = p.main.Menu("ID_Tools");
    for (const char* item : {"ID_Search", "ID_Test", "ID_Optimize", "ID_Option"}) {
      QAction* a = p.main.Commands().Action(item);
      QVERIFY2(a->isVisible() && tools->actions().contains(a), item);
    }
    QVERIFY(!p.main.SelectorBox(Selector::Object)->isVisibleTo(&p.main));
    QVERIFY(!p.main.SelectorBox(Selector::Indicator2)->isVisibleTo(&p.main));
    QVERIFY(p.main.Toolbar(1)->isVisibleTo(&p.main));

    // The layout written at exit keeps them off at the next start.
    ChartCommandsUi& commands = p.program->ChartCommands();
    // The hidden buttons are listed in ascending order, and that list is what SaveToolbarLayout
    // stores.
    QCOMPARE(commands.CurrentLayout(1).hidden, (std::vector<int>{9, 10, 11, 13}));
    QVERIFY(commands.SaveToolbarLayout(1).ok());

    {
      frmToolbarSettings form(p.main);
      QVERIFY(!form.chkTool->isChecked() && !form.chkObject->isChecked() && !form.chkIndicator->isChecked());
      form.chkTool->setChecked(true);
      form.chkFile->setChecked(false);
      form.ApplyToolbarSettings();
    }
    // Buttons put back return to their design places, not to the end of the toolbar.
    QCOMPARE(p.ButtonOrder(), design);
    // After this apply, with File off as well, toolbar 1 itself is no longer visible.
    QVERIFY(!p.main.Toolbar(1)->isVisibleTo(&p.main));
    // Restores the layout saved above, hiding 9, 10, 11 and 13 again although the dialog has just
    // turned Tool back on.
    commands.RestoreToolbarLayout(1);
    for (int n : {9, 10, 11, 13}) QVERIFY(!p.main.ButtonShown(1, n));
  }
};

}  // namespace pk

using pk::SettingsCommandsTest;
PK_QTEST_REGISTER(SettingsCommandsTest)
#include "settings_commands_test.moc"
#include "support/must_work.h"
