// The optimiser command.
#include "shell/ui/optimize_command.h"

#include "backtest/ui/optimize_dialog.h"
#include "chartwindow/chart_driver.h"
#include "indicators/parameter_form.h"
#include "shell/object_selection.h"
#include "shell/shell_state.h"
#include "shell/ui/main_mdi.h"

namespace pk {

void AttachOptimizeCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                           const ObjectSelection& selection, ChartDriver& driver) {
  // The lambda holds `main`, `state`, `env`, `selection` and `driver` by reference, so all five
  // must outlive the attached command.
  main.Commands().Attach("ID_Optimize", [&main, &state, &env, &selection, &driver] {
    // The command does nothing without an active price, or without investments outside MetaStock
    // mode. For example, `InvestmentCount` 0 with `MetaStockMode` false returns at once.
    const bool objects = state.Objects.Objects.InvestmentCount > 0 || state.Startup.MetaStockMode;
    if (state.Objects.ActivePriceCount() <= 0 || !objects) return;
    OptimizeContext context;
    context.Messages = {&env.Presenter, &state.Language()};
    context.Store = selection.Prices();
    context.Tree = {state.Startup.MetaStockMode, &state.Objects.Objects, state.Startup.MetaStockFolders,
                    state.MetaStockReaderHandle.get()};
    context.Parameters = &state.Parameters.CurrentParameters;
    context.ShowIndicatorErrors = state.Chart.ShowIndicatorErrors;
    // After a take-over, the parameters in force are stored for the workspace entry of the current
    // object.
    context.StoreAfterTakeOver = [&state, &env, &selection] {
      ParameterSaveTarget target{state.Parameters,
                                 state.Workspace,
                                 env.Settings,
                                 env.Files,
                                 fs::path(state.Startup.ProgramFolder),
                                 selection.WorkspaceIndex(state.Objects.CurrentObjectIndex),
                                 {&env.Presenter, &state.Language()}};
      StoreParametersInForce(target);
    };
    // `RecalcNeeded` is set before `RedrawCurrentChart`, so that redraw already sees the flag.
    context.RedrawAfterTakeOver = [&state, &driver] {
      state.Redraw.RecalcNeeded = true;
      driver.RedrawCurrentChart();
    };
    OpenOptimizeForm(context, &main, main.MdiArea());
  });
}

}  // namespace pk
