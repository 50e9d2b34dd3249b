// The indicator parameter command.
#include "shell/ui/parameters_command.h"

#include "chart/ui/color_settings_dialog.h"
#include "shell/ui/image_list.h"
#include "shell/ui/main_mdi.h"

namespace pk {

// The context holds references into `state` and `env`, so the dialog reads and writes the live
// values; both must outlive it.
ParametersFormContext MakeParametersFormContext(ShellState& state, const ShellEnvironment& env,
                                                std::function<void()> redraw_graph) {
  // The last three fields capture `state` by reference, so each call reads the colours, object
  // index or investment count in force then, not at construction.
  return ParametersFormContext{
      state.Parameters,
      state.Workspace,
      env.Settings,
      env.Files,
      state.Startup.ProgramFolder,
      Messenger{&env.Presenter, &state.Language()},
      state.Redraw.RecalcNeeded,
      state.Redraw.ChartsLive,
      std::move(redraw_graph),
      // The colour dialog's record state read back: the current chart keeps its colours.
      [&state] { ReadColorSettingsForm(state.Chart); },
      [&state] { return state.Objects.CurrentObjectIndex; },
      [&state] { return state.Objects.Objects.InvestmentCount; },
  };
}

void AttachParametersCommand(MainMDI& main, ParametersForm& form) {
  // The row's picture index is copied into the lambda, so the icon is fetched from ImageList each
  // time the command runs.
  const CommandRow& row = CommandRowOf("ID_ParameterSettings");
  main.Commands().Attach(row,
                         [&main, &form, image = row.image] { form.Open(&main, ImageList::Icon(image)); });
}

}  // namespace pk
