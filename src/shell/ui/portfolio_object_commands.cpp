// The portfolio object pickers on the main window.
#include "shell/ui/portfolio_object_commands.h"

#include <QLabel>

#include "portfolio/ui/object_picker_dialogs.h"
#include "shell/object_selection.h"
#include "shell/ui/main_mdi.h"

namespace pk {

// The attached lambda captures `this`, so the object must live as long as the main window's
// command table can fire Toolbar1 button 1.
PortfolioObjectCommands::PortfolioObjectCommands(MainMDI& main, ShellState& state,
                                                 MessagePresenter& presenter, ObjectSelection& selection,
                                                 TodayFunction today)
    : main_(main), state_(state), presenter_(presenter), selection_(selection), today_(std::move(today)) {
  main_.Commands().Attach("Toolbar1.1", [this] { ShowAddDeleteItemDialog(); });
}

// A fresh context is built for every picker, so it carries the MetaStock mode by value as it is at
// that moment; the rest are pointers into the live state.
ObjectPickerContext PortfolioObjectCommands::Context() const {
  ObjectPickerContext c;
  c.Portfolio = &state_.Portfolio;
  c.Objects = &state_.Objects;
  c.MetaStockMode = state_.Startup.MetaStockMode;
  c.Reader = state_.MetaStockReaderHandle.get();
  c.MetaStockFolders = &state_.Startup.MetaStockFolders;
  c.Messages = {&presenter_, &state_.Language()};
  c.Today = today_;
  // Status panel 1 may be absent; the text is then dropped.
  c.ShowPortfolioStatus = [this](const std::string& text) {
    if (QLabel* panel = main_.StatusPanel(1)) panel->setText(QString::fromStdString(text));
  };
  c.PortfolioObjectsChanged = [this] { selection_.PortfolioObjectsChanged(); };
  // okClicked is the flag PortfolioFileCommandsUi::NewPortfolio reads as a confirmed New, after
  // which it closes the child windows and opens one chart per object.
  c.AddInvestCommitted = [this] {
    state_.MainWindow.okClicked = true;
    state_.MainWindow.okNewActivate = false;
  };
  return c;
}

// A folder the reader cannot list: its error number and description, as the object
// selection shows a failing MetaStock folder.
void PortfolioObjectCommands::Report(const Status& status) const {
  // An ok status shows nothing.
  if (status.ok()) return;
  // The message is the numeric error code, a line break, then the status text, under the program
  // title with a single OK button.
  presenter_.Show({std::to_string(static_cast<int>(status.code())) + "\n" + status.message(),
                   std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
}

void PortfolioObjectCommands::ShowAddDeleteItemDialog() {
  // The pk:: qualifier is needed: unqualified, the name finds this member, which takes no
  // arguments.
  Report(pk::ShowAddDeleteItemDialog(Context(), &main_));
}

void PortfolioObjectCommands::ShowAddInvestToPort() {
  Report(ShowAddInvestToPortForm(Context(), &main_));
}

}  // namespace pk
