// frmParameters: the modal dialog that edits the indicator parameter set in force and the
// FishNet range, one page per indicator, and the opener that holds its single instance.
#pragma once
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/ui/field_validation.h"
#include "core/workspace.h"
#include "indicators/parameter_form.h"
#include "indicators/parameter_stores.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pk {

class UpDownField;

// What the dialog works on, and the services of other parts of the program it calls.
struct ParametersFormContext {
  ParameterState& Parameters;
  WorkspaceState& Workspace;
  SettingsStore& Settings;
  FileSystem& Files;
  const std::string& ProgramFolder;  // where "wspset.dat" lives
  Messenger messenger;
  bool& RecalcNeeded;      // set by "OK" and "Verkställ"
  const bool& ChartsLive;  // a chart window is open: "OK" and "Verkställ" redraw it
  // RedrawGraph for the current chart window and CurrentObjectIndex.
  std::function<void()> RedrawGraph;
  // "OK": ReadColorSettingsForm on the colour dialog's record state, so the current chart
  // record keeps its colours.
  std::function<void()> ReadColorSettingsForm;
  std::function<std::int32_t()> CurrentObjectIndex;
  std::function<std::int32_t()> InvestmentCount;
};

class ParametersDialog : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog and runs its load: placed over `main_window` (may be null), fields
  // from the set in force, caption by parameter mode, the FishNet range reloaded from the
  // settings, page 0.
  ParametersDialog(ParametersFormContext& context, QWidget* main_window = nullptr);

  // The set in force into the fields (FishNet fields excepted).
  void WriteParametersForm();
  // The fields into the set in force; false (nothing read) when a text does not convert.
  bool ReadParametersForm();
  void WriteFishParamsToForm();
  bool ReadFishParamsFromForm();

  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* Field(std::string_view text_box) const;
  QRadioButton* Option(std::string_view name) const;

 private:
  void Build();
  void BuildPage(int page);
  void AddChecks();
  void PageChanged();
  ParameterFormValues Gather() const;
  // The checks a button runs before it acts: the focused field, the average order and a
  // last look that every text converts.
  bool ReadyToAct();
  void ValidateDecimal(int entry, bool decimal_message, Flag16& cancel);
  void Apply(bool with_colours);
  void Save();

  ParametersFormContext& context_;
  FieldValidation* validation_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::vector<QLineEdit*> fields_;                                // by ParameterEntries() position
  std::vector<std::pair<QRadioButton*, QRadioButton*>> options_;  // by ParameterOptionPairs() position
  std::vector<FieldValidation::Check> checks_;                    // by entry position
  std::vector<QGroupBox*> boxes_;
};

// The opener and the dialog's single instance.
class ParametersForm {
 public:
  explicit ParametersForm(ParametersFormContext context) : context_(std::move(context)) {}

  // OpenParametersForm: with objects in the catalogue or general parameters in use, the
  // dialog built anew, translated, shown modally with `icon`; otherwise "Det går inte att
  // visa objektberoende parametrar.".
  void Open(QWidget* main_window, const QIcon& icon = {});
  // The dialog while it is open, else nullptr.
  ParametersDialog* Dialog() const { return dialog_; }
  // For the object selection (a new object's own set was loaded) and the optimiser's
  // taking over of a result row: the fields of an open dialog show the set in force.
  void WriteParametersFormIfShown();

 private:
  ParametersFormContext context_;
  QPointer<ParametersDialog> dialog_;
};

inline constexpr std::string_view kParametersNotAvailable =
    "Det går inte att visa objektberoende parametrar.";

}  // namespace pk
