// The search command.
#include "shell/ui/search_command.h"

#include <QMdiArea>

#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"
#include "screening/ui/search_dialog.h"
#include "shell/object_selection.h"
#include "shell/selector_lists.h"
#include "shell/shell_state.h"
#include "shell/ui/main_mdi.h"

namespace pk {
namespace {

// The main window's part of a search, read when "Sök" is pressed.
SearchRequest MainWindowRequest(const ShellState& state, const SelectorLists& selectors) {
  // Every entry of the object selector is copied in list order, and the group is given by its
  // position and the text at that position.
  SearchRequest request;
  for (int k = 0; k < selectors.Count(Selector::Object); ++k)
    request.objects.push_back(selectors.ItemText(Selector::Object, k));
  request.groupPosition = selectors.Position(Selector::Group);
  request.groupText = selectors.ItemText(Selector::Group, request.groupPosition);
  request.metaStockMode = state.Startup.MetaStockMode;
  request.dataFolder = state.Startup.DataFolder;
  request.useGeneralParameters = state.Parameters.UseGeneralParameters;
  request.showIndicatorErrors = state.Chart.ShowIndicatorErrors;
  return request;
}

SearchContext ContextOf(ShellState& state, const ShellEnvironment& env, const ObjectSelection& selection,
                        const SelectorLists& selectors) {
  SearchContext context;
  context.Messages = {&env.Presenter, &state.Language()};
  // The request is built each time the dialog calls this, so it reflects the selectors at that
  // moment rather than at opening; the captured references must outlive the dialog.
  context.MainWindowRequest = [&state, &selectors] { return MainWindowRequest(state, selectors); };
  context.Prices = [&selection] { return selection.Prices(); };
  context.Parameters = &state.Parameters;
  context.Workspace = &state.Workspace;
  context.Objects = &state.Objects.Objects;
  context.MetaStockEntries = &state.Objects.MetaStockEntries;
  context.MetaStockFolders = &state.Startup.MetaStockFolders;
  // Search results go into the screening state, replacing names and count together.
  context.StoreResultNames = [&state](std::vector<std::string> names, std::int32_t count) {
    state.Screening.SearchResultNames = std::move(names);
    state.Screening.SearchResultCount = count;
  };
  return context;
}

}  // namespace

frmSearch* OpenSearchForm(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                          const ObjectSelection& selection, const SelectorLists& selectors) {
  // Opening needs prices for the shown object and either investments or MetaStock mode; otherwise
  // nothing opens and null is returned.
  const bool objects = state.Objects.Objects.InvestmentCount > 0 || state.Startup.MetaStockMode;
  if (state.Objects.ActivePriceCount() <= 0 || !objects) return nullptr;
  QMdiArea* area = main.MdiArea();
  frmSearch* open = nullptr;
  // Dialogs already unloaded are skipped; if several remain, the last one found is reused.
  for (frmSearch* dialog : area->findChildren<frmSearch*>())
    if (!dialog->IsUnloaded()) open = dialog;
  if (open == nullptr) {
    // A new dialog gets main as parent, is translated before it is added to the area, and is sized
    // and placed on the main window only after it becomes a child window.
    open = new frmSearch(ContextOf(state, env, selection, selectors), &main);
    TranslateForm(open, state.Language());
    area->addSubWindow(open);
    FixWindowSize(open, 5955, 6645);
    PlaceOnMainWindow(open, 300, 50);
  }
  // A new or reused dialog is shown, made the active child window and raised in the same way.
  open->show();
  area->setActiveSubWindow(open);
  open->raise();
  return open;
}

void AttachSearchCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                         const ObjectSelection& selection, const SelectorLists& selectors) {
  // The handler captures all arguments by reference, so each must outlive main, whose command
  // table holds it.
  main.Commands().Attach("ID_Search", [&main, &state, &env, &selection, &selectors] {
    OpenSearchForm(main, state, env, selection, selectors);
  });
}

}  // namespace pk
