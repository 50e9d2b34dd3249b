// What the search dialog is handed by the program: the main window's part of a search,
// the tables the engine reads, and where the hit names go.
#pragma once
#include <functional>
#include <vector>

#include "core/messages.h"
#include "screening/stock_search.h"

namespace pk {

// Everything pointed to outlives the dialog.
struct SearchContext {
  Messenger Messages;
  // The main window at the time of "Sök": the object selector's entries, the group, the
  // storage mode, the data folder and the parameter and message switches.
  std::function<SearchRequest()> MainWindowRequest;
  // Where prices are read in the storage mode in force.
  std::function<PriceStore()> Prices;
  const ParameterState* Parameters = nullptr;
  const WorkspaceState* Workspace = nullptr;
  const Catalogue* Objects = nullptr;
  const std::vector<std::string>* MetaStockEntries = nullptr;
  const std::vector<fs::path>* MetaStockFolders = nullptr;
  // Replaces SearchResultNames (1..count, element 0 empty) and SearchResultCount.
  std::function<void(std::vector<std::string> names, std::int32_t count)> StoreResultNames;
  // The screen itself; tests hand in their own.
  std::function<SearchResult(const SearchRequest&, const SearchServices&)> Engine = RunStockSearch;
};

}  // namespace pk
