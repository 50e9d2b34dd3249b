// The preference commands.
#include "shell/ui/settings_commands.h"

#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_translation.h"
#include "shell/ui/toolbar_settings_dialog.h"

namespace pk {

// The preferences command captures the whole context by value, so the command keeps its own copy
// of it. The toolbar command holds only references to the main window and the language state, so
// both must outlive the command table.
void AttachSettingsCommands(const PreferencesContext& context) {
  MainMDI& main = context.main;
  const LanguageState& language = context.state.Language();
  main.Commands().Attach(CommandRowOf("OpenPreferencesForm"), [context] { OpenPreferencesForm(context); });
  main.Commands().Attach(CommandRowOf("OpenToolbarSettingsForm"),
                         [&main, &language] { OpenToolbarSettingsForm(main, language); });
}

void FillTranslationStep(StartupSequence& sequence, MainMDI& main, const LanguageState& language) {
  // Step 360 of the startup sequence holds `main` and `language` by reference, so both must still
  // exist when the sequence reaches that step.
  sequence.Fill(360, Always([&main, &language] { TranslateMainWindow(main, language); }));
}

}  // namespace pk
