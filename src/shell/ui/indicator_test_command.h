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
  // of the mode in force, `open_help` opens the help file for the result window. The run
  // reads the parameters in force (the main window's object's own set when in use).
  // Everything handed in must outlive this object.
  IndicatorTestCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                       std::function<PriceStore()> prices, std::function<void()> open_help = {});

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
