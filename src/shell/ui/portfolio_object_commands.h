// The main window's commands that choose the open portfolio's objects: Toolbar1 button 1
// ("Ny portfölj") opens "Lägg till eller ta bort objekt för portfölj"; the New road and the
// Portfolio menu reach "Lägg till objekt i portföljen" through ShowAddInvestToPort.
#pragma once
#include "core/today.h"
#include "platform/message_presenter.h"
#include "platform/result.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;
class ObjectSelection;
struct ObjectPickerContext;

class PortfolioObjectCommands {
 public:
  // Attaches Toolbar1 button 1 of `main`'s command table. Everything handed in must
  // outlive this object.
  PortfolioObjectCommands(MainMDI& main, ShellState& state, MessagePresenter& presenter,
                          ObjectSelection& selection, TodayFunction today = {});

  // Show the pickers modally; a MetaStock folder that cannot be read is reported instead.
  void ShowAddDeleteItemDialog();
  void ShowAddInvestToPort();

 private:
  ObjectPickerContext Context() const;
  void Report(const Status& status) const;

  MainMDI& main_;
  ShellState& state_;
  MessagePresenter& presenter_;
  ObjectSelection& selection_;
  TodayFunction today_;
};

}  // namespace pk
