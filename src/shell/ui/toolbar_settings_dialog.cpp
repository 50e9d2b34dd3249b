// The toolbar dialog.
#include "shell/ui/toolbar_settings_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"
#include "shell/toolbar_names.h"
#include "shell/ui/main_mdi.h"

namespace pk {

namespace {

// The main-toolbar buttons of the Tools menu: search, profit test, optimiser, options.
constexpr int kToolButtons[] = {9, 10, 11, 13};

// findChild returns nullptr for a button that does not exist, and SetShown skips such entries.
QList<QWidget*> ObjectSelectors(MainMDI& main) {
  return {main.SelectorBox(Selector::Group), main.SelectorBox(Selector::Object),
          main.findChild<QToolButton*>("ID_PrevObject"), main.findChild<QToolButton*>("ID_NextObject")};
}

QList<QWidget*> IndicatorSelectors(MainMDI& main) {
  return {main.SelectorBox(Selector::Indicator1), main.SelectorBox(Selector::Indicator2)};
}

// isVisibleTo judges the widget's own visibility relative to the main window. A widget counts as
// shown even while the main window itself is hidden or minimised. A missing widget counts as not
// shown.
bool Shows(const QWidget* widget, const MainMDI& main) {
  return widget != nullptr && widget->isVisibleTo(&main);
}

void SetShown(const QList<QWidget*>& widgets, bool shown) {
  for (QWidget* w : widgets)
    if (w) w->setVisible(shown);
}

}  // namespace

frmToolbarSettings::frmToolbarSettings(MainMDI& main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(main) {
  setObjectName("frmToolbarSettings");
  setWindowTitle("Verktygsradinställningar");

  auto* frame = new QGroupBox("Visa verktygsrad", this);
  auto* boxes = new QVBoxLayout(frame);
  // Each box is appended to the frame's layout in call order, and that order is the order on
  // screen.
  const auto box = [&](const char* name, const char* caption) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), frame);
    check->setObjectName(name);
    boxes->addWidget(check);
    return check;
  };
  // The three toolbar captions come from ToolbarName; the other captions are fixed texts.
  // TranslateForm translates all of them after construction.
  chkFile = box("chkFile", ToolbarName(1));
  chkTool = box("chkTool", "Verktyg");
  chkGraphSettings = box("chkGraphSettings", ToolbarName(2));
  chkDraw = box("chkDraw", ToolbarName(3));
  chkObject = box("chkObject", "Objekt- och gruppval");
  chkIndicator = box("chkIndicator", "Indikatorval");

  cmdCancel = new QPushButton("Avbryt", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdOk = new QPushButton("Ok", this);
  cmdOk->setObjectName("cmdOk");
  auto* buttons = new QHBoxLayout;
  // autoDefault is turned off on both buttons, and Ok is then made the default. Enter triggers Ok
  // whichever button has focus.
  for (QPushButton* b : {cmdCancel, cmdOk}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  cmdOk->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  // The boxes are read only when Ok applies them, so Cancel or closing the window leaves the main
  // window untouched.
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    ApplyToolbarSettings();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  chkFile->setChecked(Shows(main.Toolbar(1), main));
  // Only button 13 decides this box. If it is hidden while button 9 shows, the box starts
  // unticked, and pressing Ok hides all four buttons.
  chkTool->setChecked(main.ButtonShown(1, 13));
  chkGraphSettings->setChecked(Shows(main.Toolbar(2), main));
  chkDraw->setChecked(Shows(main.Toolbar(3), main));
  chkObject->setChecked(Shows(main.SelectorBox(Selector::Object), main));
  chkIndicator->setChecked(Shows(main.SelectorBox(Selector::Indicator1), main));
}

void frmToolbarSettings::showEvent(QShowEvent* event) {
  // Size and place are set before the base showEvent runs, so the dialog opens already sized and
  // placed.
  FixWindowSize(this, 2820, 3510);
  PlaceOnMainWindow(this, OpeningPlace{.across = 0.5, .down = 0.5});
  QDialog::showEvent(event);
}

void frmToolbarSettings::ApplyToolbarSettings() {
  main_.Toolbar(1)->setVisible(chkFile->isChecked());
  // The same tick applies to each of the four main-toolbar buttons.
  for (int n : kToolButtons) main_.SetButtonShown(1, n, chkTool->isChecked());
  main_.Toolbar(2)->setVisible(chkGraphSettings->isChecked());
  main_.Toolbar(3)->setVisible(chkDraw->isChecked());
  SetShown(ObjectSelectors(main_), chkObject->isChecked());
  SetShown(IndicatorSelectors(main_), chkIndicator->isChecked());
}

// The form lives on the stack. exec() blocks until Ok, Cancel or close, and the form is destroyed
// on return.
void OpenToolbarSettingsForm(MainMDI& main, const LanguageState& language) {
  frmToolbarSettings form(main);
  TranslateForm(&form, language);
  form.exec();
}

}  // namespace pk
