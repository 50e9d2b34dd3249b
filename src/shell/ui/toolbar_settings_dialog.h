// frmToolbarSettings "Verktygsradinställningar": shows or hides the main window's toolbars,
// the tool buttons and the selectors for the rest of the run; nothing is stored.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "core/language.h"

namespace pk {

class MainMDI;

class frmToolbarSettings : public QDialog {
  Q_OBJECT

 public:
  // The load: each box starts ticked only when its target shows now (the tool buttons
  // judged by main-toolbar button 13, the selectors by ID_Object and ID_Indicator1).
  explicit frmToolbarSettings(MainMDI& main);

  // Ok's work: each box's targets shown when it is ticked and hidden when not, from top
  // to bottom. The tool buttons leave the toolbar but their menu items stay.
  void ApplyToolbarSettings();

  QCheckBox* chkFile = nullptr;           // Toolbar1
  QCheckBox* chkTool = nullptr;           // main-toolbar buttons 9, 10, 11, 13
  QCheckBox* chkGraphSettings = nullptr;  // Toolbar2
  QCheckBox* chkDraw = nullptr;           // Toolbar3
  QCheckBox* chkObject = nullptr;         // ID_Group, ID_Object, ID_PrevObject, ID_NextObject
  QCheckBox* chkIndicator = nullptr;      // ID_Indicator1, ID_Indicator2
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdOk = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MainMDI& main_;
};

// OpenToolbarSettingsForm: loads the dialog, translates it and shows it modally.
void OpenToolbarSettingsForm(MainMDI& main, const LanguageState& language);

}  // namespace pk
