// The main window's commands that enter a trade, a cash movement or a dividend into the
// open portfolio: Portfölj › "Ny aktietransaktion", "Insättning/uttag" and "Aktieutdelning".
#pragma once
#include "core/today.h"
#include "shell/selector_lists.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;
struct TransactionDialogContext;

class TransactionCommands {
 public:
  // Attaches the three commands of `main`'s command table. Everything handed in must
  // outlive this object. The dialogs open on `today` (empty: the machine's date).
  TransactionCommands(MainMDI& main, ShellState& state, MessagePresenter& presenter, SelectorLists& selectors,
                      TodayFunction today = {});

  // The trade dialog for the object ID_Object shows, when the portfolio holds it.
  void OpenBuySellForm();
  void OpenCashDepositForm();
  // The dividend dialog, when the portfolio holds any object.
  void OpenStockDividendForm();

 private:
  TransactionDialogContext Context() const;

  MainMDI& main_;
  ShellState& state_;
  MessagePresenter& presenter_;
  SelectorLists& selectors_;
  TodayFunction today_;
};

}  // namespace pk
