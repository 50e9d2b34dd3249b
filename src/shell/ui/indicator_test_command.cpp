// The profit-test command.
#include "shell/ui/indicator_test_command.h"

#include "shell/ui/main_mdi.h"

namespace pk {

// The header declares messenger_ before dialogs_, so messenger_ is already built when dialogs_
// takes it. The lambda reads the reader handle at each call, not once here.
IndicatorTestCommand::IndicatorTestCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                                           std::function<PriceStore()> prices,
                                           std::function<void()> open_help)
    : main_(main),
      state_(state),
      messenger_{&env.Presenter, &state.Language()},
      dialogs_({state.Backtest, state.Objects.Objects, state.Startup.MetaStockMode,
                state.Startup.MetaStockFolders, [&state] { return state.MetaStockReaderHandle.get(); },
                std::move(prices), env.Settings, messenger_, &state.Parameters.CurrentParameters,
                &state.Chart.ShowIndicatorErrors, std::move(open_help)}) {
  // The lambda captures `this`, so this object must outlive the command's use.
  main.Commands().Attach(CommandRowOf("ID_Test"), [this] { OpenIndicatorTestForm(); });
}

void IndicatorTestCommand::OpenIndicatorTestForm() {
  // Objects count when any investment is listed, or in MetaStock mode.
  const bool objects = state_.Objects.Objects.InvestmentCount > 0 || state_.Startup.MetaStockMode;
  // Fewer than two active prices, for example one, shows the message and opens no dialog.
  if (state_.Objects.ActivePriceCount() < 2 || !objects) {
    ShowErrorMessage(
        messenger_,
        "Det går inte att göra ett indikatortest eftersom det finns mindre än 2 dagskurser lagrade "
        "för det aktiva objektet");
    return;
  }
  dialogs_.ShowTestForm(&main_);
}

}  // namespace pk
