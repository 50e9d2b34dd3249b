// The portfolio's entry commands on the main window.
#include "shell/ui/transaction_commands.h"

#include "portfolio/ui/transaction_dialogs.h"
#include "shell/ui/main_mdi.h"

namespace pk {

// The commands are attached by row, and their lambdas capture `this`. The command table must not
// run them after this object is gone.
TransactionCommands::TransactionCommands(MainMDI& main, ShellState& state, MessagePresenter& presenter,
                                         SelectorLists& selectors, TodayFunction today)
    : main_(main), state_(state), presenter_(presenter), selectors_(selectors), today_(std::move(today)) {
  CommandTable& commands = main_.Commands();
  commands.Attach(CommandRowOf("OpenBuySellForm"), [this] { OpenBuySellForm(); });
  commands.Attach(CommandRowOf("OpenCashDepositForm"), [this] { OpenCashDepositForm(); });
  commands.Attach(CommandRowOf("OpenStockDividendForm"), [this] { OpenStockDividendForm(); });
}

// The context is built fresh on each call, so it always points at the current portfolio and
// language state rather than a snapshot.
TransactionDialogContext TransactionCommands::Context() const {
  return {&state_.Portfolio, {&presenter_, &state_.Language()}, today_};
}

void TransactionCommands::OpenBuySellForm() {
  // The trade is for whichever object the Object selector shows at the moment the command runs.
  const std::string object = selectors_.Text(Selector::Object);
  const TransactionDialogContext context = Context();
  // An index of −1 means the selected object is not in the open portfolio. The user gets an error
  // box and no dialog opens.
  if (PortfolioObjectIndex(state_.Portfolio, object) == -1)
    return ShowErrorMessage(context.Messages, "Du måste välja ett objekt i den aktiva portföljen.");
  ShowBuySellForm(context, object, &main_);
}

void TransactionCommands::OpenCashDepositForm() {
  ShowCashDepositForm(Context(), &main_);
}

void TransactionCommands::OpenStockDividendForm() {
  const TransactionDialogContext context = Context();
  // The check is for an empty portfolio. Without any object there is nothing to credit the
  // dividend to, so the dialog does not open.
  if (state_.Portfolio.PortfolioObjectCount <= 0)
    return ShowErrorMessage(context.Messages,
                            "Den finns inga objekt i portföljen som kan tillskrivas utdelningen.");
  ShowStockDividendForm(context, &main_);
}

}  // namespace pk
