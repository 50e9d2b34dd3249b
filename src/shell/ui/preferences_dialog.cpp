// The preferences dialog.
#include "shell/ui/preferences_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"
#include "core/translation.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"
#include "portfolio/portfolio_file_commands.h"
#include "shell/preferences.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_translation.h"

namespace pk {

namespace {

// The group box gets a vertical layout that callers later cast back to QVBoxLayout to add rows, so
// that layout type must stay.
QGroupBox* Frame(const char* caption, QWidget* parent) {
  auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
  new QVBoxLayout(frame);
  return frame;
}

// Sets the object name and returns the same pointer with its type kept, so creating and naming fit
// in one expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

// The whole text is replaced by the returned number, so anything typed after the leading number is
// gone after one arrow press.
void CycleLengthField::stepBy(int steps) {
  setText(QString::number(SteppedCycleLength(text().toStdString(), steps)));
}

// The flags leave only a title bar and a close button; with the main window as parent the dialog
// is owned and centred by it.
Frm_PrefNew::Frm_PrefNew(PreferencesContext context)
    : QDialog(&context.main,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(std::move(context)) {
  setObjectName("Frm_PrefNew");
  setWindowTitle("Inställningar");

  QGroupBox* parameters = Frame("Indikatorparametrar", this);
  // Both buttons share the group box as parent, so Qt keeps them mutually exclusive.
  rbGeneral = Named(new QRadioButton("Allmänna", parameters), "rbGeneral");
  rbObjekt = Named(new QRadioButton("Objektberoende", parameters), "rbObjekt");
  auto* parameter_row = new QHBoxLayout;
  parameter_row->addWidget(rbGeneral);
  parameter_row->addWidget(rbObjekt);
  static_cast<QVBoxLayout*>(parameters->layout())->addLayout(parameter_row);

  QGroupBox* messages = Frame("Felmeddelande", this);
  hideErrorsCheck =
      Named(new QCheckBox("Visa inte felmeddelande under sökning, optimering och indikatortest.", messages),
            "Check1");
  messages->layout()->addWidget(hideErrorsCheck);

  QGroupBox* data_path = Frame("Sökväg för datafil", this);
  TB_DataPath = Named(new QLineEdit(data_path), "TB_DataPath");
  auto* path_row = new QHBoxLayout;
  auto* path_label = new QLabel("Sökväg", data_path);
  path_row->addWidget(path_label);
  // Stretch factor 1 gives the path field all the row's spare width.
  path_row->addWidget(TB_DataPath, 1);
  static_cast<QVBoxLayout*>(data_path->layout())->addLayout(path_row);

  QGroupBox* toolbars = Frame("Verktygsrad", this);
  chkUseSavedToolbarSettings =
      Named(new QCheckBox("Använd sparade inställningar för verktygsraderna.", toolbars),
            "chkUseSavedToolbarSettings");
  toolbars->layout()->addWidget(chkUseSavedToolbarSettings);

  QGroupBox* startup = Frame("Uppstart", this);
  chkShowGraphAtStartup = Named(new QCheckBox("Visa graf vid uppstart", startup), "chkShowGraphAtStartup");
  startup->layout()->addWidget(chkShowGraphAtStartup);

  QGroupBox* trend_dates = Frame("Datum på trendlinjer", this);
  txtCycleLenth = Named(new CycleLengthField(trend_dates), "txtCycleLenth");
  auto* cycle_row = new QHBoxLayout;
  cycle_row->addWidget(new QLabel("Cykellängd", trend_dates));
  cycle_row->addWidget(txtCycleLenth);
  cycle_row->addStretch(1);
  static_cast<QVBoxLayout*>(trend_dates->layout())->addLayout(cycle_row);

  QGroupBox* language = Frame("Språk", this);
  // Slot 0 is Swedish and slot 1 English; LanguageOption and ApplyLanguage rely on this order.
  language_options_[0] = Named(new QRadioButton("Swedish", language), "Option1_1");
  language_options_[1] = Named(new QRadioButton("English", language), "Option1_2");
  auto* language_row = new QHBoxLayout;
  for (QRadioButton* option : language_options_) language_row->addWidget(option);
  static_cast<QVBoxLayout*>(language->layout())->addLayout(language_row);

  cbOk = Named(new QPushButton("OK", this), "cbOk");
  cbCancel = Named(new QPushButton("Avbryt", this), "cbCancel");
  cbApply = Named(new QPushButton("Verkställ", this), "cbApply");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // Auto-default is switched off on every button so that Enter in any field triggers OK, not
  // whichever button last had focus.
  for (QPushButton* b : {cbOk, cbCancel, cbApply}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  cbOk->setDefault(true);

  // Four frames go in the left column and three in the right; the button row spans both columns in
  // row 4.
  auto* layout = new QGridLayout(this);
  layout->addWidget(parameters, 0, 0);
  layout->addWidget(messages, 1, 0);
  layout->addWidget(data_path, 2, 0);
  layout->addWidget(toolbars, 3, 0);
  layout->addWidget(startup, 0, 1);
  layout->addWidget(trend_dates, 1, 1);
  layout->addWidget(language, 2, 1);
  layout->addLayout(buttons, 4, 0, 1, 2);

  // OK closes only when UpdatePreferences returns true; Verkställ applies without closing, and
  // Avbryt does not undo an earlier Verkställ.
  connect(cbOk, &QPushButton::clicked, this, [this] {
    if (UpdatePreferences()) accept();
  });
  connect(cbApply, &QPushButton::clicked, this, [this] { UpdatePreferences(); });
  connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Load runs last because it writes into every control created above.
  Load();
}

// Codes 1 and 2 map to slots 0 and 1; any other code yields null, so Load checks no language and
// ApplyLanguage then treats the language as changed.
QRadioButton* Frm_PrefNew::LanguageOption(int index) const {
  return index >= 1 && index <= 2 ? language_options_[static_cast<size_t>(index - 1)] : nullptr;
}

void Frm_PrefNew::Load() {
  const ShellState& s = context_.state;
  // Remembered so that ApplyLanguage can tell whether the choice changed.
  language_at_load_ = s.Language().CurrentLanguage;
  TB_DataPath->setText(QString::fromStdString(context_.env.Settings.Get("Directories", "DataPath", "")));
  // The path shows whole where the screen has room for it; a longer one shows its start.
  const QScreen* screen = TB_DataPath->screen();
  // The cap is two thirds of the available screen width, e.g. 1280 on a 1920-wide screen, or 1000
  // without a screen.
  const int most = screen != nullptr ? screen->availableGeometry().width() * 2 / 3 : 1000;
  // The text's width plus two average characters and 8 px, e.g. 300 + 2×7 + 8 = 322; the smaller
  // of this and the cap is used.
  const int text = TB_DataPath->fontMetrics().horizontalAdvance(TB_DataPath->text()) +
                   TB_DataPath->fontMetrics().averageCharWidth() * 2 + 8;
  TB_DataPath->setMinimumWidth(std::min(most, text));
  // Moving the cursor to the start makes a cut-off path show its beginning.
  TB_DataPath->setCursorPosition(0);
  // The box is the inverse of ShowIndicatorErrors: checked means errors are hidden.
  hideErrorsCheck->setChecked(!s.Chart.ShowIndicatorErrors);
  (s.Parameters.UseGeneralParameters ? rbGeneral : rbObjekt)->setChecked(true);
  chkUseSavedToolbarSettings->setChecked(s.Startup.UseSavedToolbarSettings);
  txtCycleLenth->setText(QString::number(s.Parameters.CycleLength));
  // Only the value 1 checks the box; saving writes back 1 or 0.
  chkShowGraphAtStartup->setChecked(s.Parameters.GraphAtStartup == 1);
  if (QRadioButton* option = LanguageOption(language_at_load_)) option->setChecked(true);
}

void Frm_PrefNew::showEvent(QShowEvent* event) {
  // Sized once its captions are translated; centred across, a quarter down.
  FixWindowSize(this, 7605, 4305);
  PlaceOnMainWindow(this, OpeningPlace{.across = 0.5, .down = 0.25});
  QDialog::showEvent(event);
}

bool Frm_PrefNew::UpdatePreferences() {
  ShellState& s = context_.state;
  ParameterState& p = s.Parameters;
  MainMDI& main = context_.main;
  const Messenger m{&context_.env.Presenter, &s.Language()};

  // The parameter set follows the mode only when the mode changes.
  const bool general = rbGeneral->isChecked();
  if (general != p.UseGeneralParameters) {
    p.UseGeneralParameters = general;
    // General mode reloads from the settings store; object mode reloads the workspace record that
    // CurrentWorkspaceIndex gives, or the current object index when that function is empty.
    if (general)
      LoadIndicatorSettings(p, context_.env.Settings);
    else
      LoadObjectParameters(
          p, s.Workspace,
          context_.CurrentWorkspaceIndex ? context_.CurrentWorkspaceIndex() : s.Objects.CurrentObjectIndex,
          m);
    // Recalculation is flagged only while chart windows are live.
    if (s.Redraw.ChartsLive) s.Redraw.RecalcNeeded = true;
  }
  s.Chart.ShowIndicatorErrors = !hideErrorsCheck->isChecked();
  s.Startup.UseSavedToolbarSettings = chkUseSavedToolbarSettings->isChecked();
  p.CycleLength = AppliedCycleLength(txtCycleLenth->text().toStdString());
  // The field is rewritten with the applied value, so a corrected entry shows what is now in
  // force.
  txtCycleLenth->setText(QString::number(p.CycleLength));
  // The object shown is selected again, so that it is shown with the preferences now in force.
  main.SetPosition(Selector::Object, main.Position(Selector::Object));
  p.GraphAtStartup = chkShowGraphAtStartup->isChecked() ? 1 : 0;
  // A failed save is reported but stops nothing; the data path and language are still applied.
  if (!SavePreferenceKeys(context_.env.Settings, p, s.Chart.ShowIndicatorErrors,
                          s.Startup.UseSavedToolbarSettings)
           .ok())
    ShowErrorMessage(m, kSettingsWriteFailed);

  // Only ApplyDataPath can set keep_open; the language is applied whether the dialog stays open or
  // not.
  bool keep_open = false;
  ApplyDataPath(keep_open);
  ApplyLanguage();
  return !keep_open;
}

// A changed folder is stored for the next start. One that does not exist would end that
// start at once, so the user is asked first.
void Frm_PrefNew::ApplyDataPath(bool& keep_open) {
  SettingsStore& store = context_.env.Settings;
  const std::string typed = TB_DataPath->text().toStdString();
  // The typed path is compared with the stored value, not with anything in memory; Unchanged
  // stores nothing and shows nothing.
  const DataPathChange change =
      CompareDataPath(typed, store.Get("Directories", "DataPath", ""), context_.env.Files);
  if (change == DataPathChange::Unchanged) return;
  const Messenger m{&context_.env.Presenter, &context_.state.Language()};
  const LanguageState& language = LanguageOf(m);
  if (change == DataPathChange::MissingFolder) {
    const std::string question =
        TranslateText(kDataPathMissing, language) + " " + TranslateText(kContinueQuestion, language);
    const int answer = context_.env.Presenter.Show(
        {question, TranslateText(kMessageTitle, language), MessageIcon::None, MessageButtons::YesNo});
    // Any answer other than Yes, including closing the box, stores nothing and keeps the dialog
    // open.
    if (answer != kAnswerYes) {
      keep_open = true;
      TB_DataPath->setFocus();
      return;
    }
  }
  // The new folder takes effect only at the next start, which is why the restart message follows a
  // successful save.
  if (store.Save("Directories", "DataPath", StoredDataPath(typed)).ok())
    ShowInfoMessage(m, kRestartForDataPath);
  else
    ShowErrorMessage(m, kSettingsWriteFailed);
}

void Frm_PrefNew::ApplyLanguage() {
  // Nothing is done while the option of the language in force is still checked.
  if (QRadioButton* in_force = LanguageOption(language_at_load_); in_force && in_force->isChecked()) return;
  ShellState& s = context_.state;
  // Anything other than Swedish checked counts as English.
  const std::uint8_t chosen = language_options_[0]->isChecked() ? kSwedish : kEnglish;
  s.Language().CurrentLanguage = chosen;
  TranslateMainWindow(context_.main, s.Language());
  TranslateOpenWindows(context_.main, s.Language(), this);
  // Updating this makes a second Verkställ with the same choice return early.
  language_at_load_ = chosen;
  // RecalcNeeded is raised only around the redraw so the charts are recalculated in the new
  // language, then cleared again.
  s.Redraw.RecalcNeeded = true;
  if (context_.RedrawCharts) context_.RedrawCharts();
  // The portfolio status text is rebuilt from the portfolio state in the new language.
  if (QLabel* panel = context_.main.StatusPanel(1))
    panel->setText(QString::fromStdString(PortfolioStatusText(s.Portfolio, s.Language())));
  s.Redraw.RecalcNeeded = false;
  TranslateForm(this, s.Language());
  // Resized only when visible; otherwise showEvent sizes it once it is shown.
  if (isVisible()) FixWindowSize(this, 7605, 4305);
}

void OpenPreferencesForm(const PreferencesContext& context) {
  // The dialog lives on the stack and takes a copy of the context; it is translated before exec so
  // that showEvent sizes the translated captions.
  Frm_PrefNew form(context);
  TranslateForm(&form, context.state.Language());
  form.exec();
}

}  // namespace pk
