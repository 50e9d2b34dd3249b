// The search command: Verktyg › Sök and main-toolbar button 9 open the search dialog as a
// child window of the main window.
#pragma once

namespace pk {

class MainMDI;
class ObjectSelection;
class SelectorLists;
class frmSearch;
struct ShellEnvironment;
struct ShellState;

// OpenSearchForm behind ID_Search, which main-toolbar button 9 shares. Everything handed
// in must outlive `main`.
void AttachSearchCommand(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                         const ObjectSelection& selection, const SelectorLists& selectors);

// Opens the one search dialog, or brings the open one to the front, while the shown object
// has prices and there are objects (or MetaStock folders); otherwise does nothing and
// returns null.
frmSearch* OpenSearchForm(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                          const ObjectSelection& selection, const SelectorLists& selectors);

}  // namespace pk
