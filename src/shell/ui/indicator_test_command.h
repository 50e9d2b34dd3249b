// The profit-test command: Verktyg › Vinsttest (Ctrl+T) and main-toolbar button 10 open
// the test dialog over the active object's catalogue or MetaStock folders.
#pragma once
#include <functional>
#include <memory>

#include "backtest/ui/indicator_test_dialogs.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

class IndicatorTestCommand {
 public:
  // Attaches ID_Test, which main-toolbar button 10 shares. `prices` gives the price store
  // of the mode in force. Everything handed in must outlive this object.
  IndicatorTestCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                       std::function<PriceStore()> prices);

  // With 2 or more active prices and objects listed (or MetaStock mode), the test dialog
  // translated and modal; else the error message.
  void OpenIndicatorTestForm();

  IndicatorTestDialogs& Dialogs() { return dialogs_; }

 private:
  MainMDI& main_;
  ShellState& state_;
  Messenger messenger_;
  IndicatorTestDialogs dialogs_;
};

}  // namespace pk
