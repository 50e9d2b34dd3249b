// The preference commands of the main window: File › Inställningar opens the preferences
// dialog, Visa › Inställningar › Verktygsrad the toolbar dialog; and the load's step that
// puts the main window into the language in force.
#pragma once
#include "shell/startup_sequence.h"
#include "shell/ui/preferences_dialog.h"

namespace pk {

// OpenPreferencesForm behind ID_Settings and OpenToolbarSettingsForm behind
// ID_ToolbarSettings, each translated and modal.
void AttachSettingsCommands(const PreferencesContext& context);

// Fills the load table's line 360: TranslateMainWindow in the language in force.
void FillTranslationStep(StartupSequence& sequence, MainMDI& main, const LanguageState& language);

}  // namespace pk
