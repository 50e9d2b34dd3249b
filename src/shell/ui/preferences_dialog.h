// Frm_PrefNew "Inställningar": the program-wide preferences (parameter mode, indicator
// messages, data folder, saved toolbars, chart at start-up, cycle length, language).
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <functional>

#include "core/ui/up_down_field.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

// What the dialog works on. Everything must outlive it.
struct PreferencesContext {
  ShellState& state;
  const ShellEnvironment& env;
  MainMDI& main;
  // Redraws the chart windows in the language in force: every one shown, the current one
  // last (ChartWindows::RedrawEveryWindow); may stay empty.
  std::function<void()> RedrawCharts;
  // The workspace record of the object shown (0: none of its own); CurrentObjectIndex when empty.
  std::function<std::int32_t()> CurrentWorkspaceIndex;
};

// The cycle length's field: its arrows step the leading number of the text (none: 0)
// with no bounds of their own but the 16-bit range; Apply brings it to at least 10.
class CycleLengthField : public UpDownField {
  Q_OBJECT

 public:
  using UpDownField::UpDownField;
  void stepBy(int steps) override;
};

class Frm_PrefNew : public QDialog {
  Q_OBJECT

 public:
  // The load: every control from the preferences in force and the stored data folder.
  // The dialog places itself on the main window when it is shown.
  explicit Frm_PrefNew(PreferencesContext context);

  // Applies the dialog (OK and Verkställ). False when the user declined a data folder
  // that does not exist: nothing of the folder is stored, the focus is in TB_DataPath and
  // the dialog stays open. Everything else is applied either way.
  bool UpdatePreferences();

  // The language that was in force at the load or at the last applied change.
  std::uint8_t LanguageAtLoad() const { return language_at_load_; }
  // LanguageOption(1) "Swedish", LanguageOption(2) "English": the index is the language code.
  QRadioButton* LanguageOption(int index) const;

  QRadioButton* rbGeneral = nullptr;
  QRadioButton* rbObjekt = nullptr;
  QCheckBox* hideErrorsCheck = nullptr;
  QLineEdit* TB_DataPath = nullptr;
  QCheckBox* chkUseSavedToolbarSettings = nullptr;
  QCheckBox* chkShowGraphAtStartup = nullptr;
  CycleLengthField* txtCycleLenth = nullptr;
  QPushButton* cbOk = nullptr;
  QPushButton* cbCancel = nullptr;
  QPushButton* cbApply = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Load();
  void ApplyDataPath(bool& keep_open);
  void ApplyLanguage();

  PreferencesContext context_;
  std::array<QRadioButton*, 2> language_options_{};
  std::uint8_t language_at_load_ = kSwedish;
};

// OpenPreferencesForm: loads the dialog, translates it and shows it modally.
void OpenPreferencesForm(const PreferencesContext& context);

}  // namespace pk
