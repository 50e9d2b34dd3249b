// One screen of a group's objects: the plain inputs the search dialog and the main window
// give, the services it reads through, and the hit table it returns.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/messages.h"
#include "core/price_files.h"
#include "core/workspace.h"
#include "indicators/parameter_stores.h"
#include "screening/search_hits.h"

namespace pk {

// Group selector positions of the three fixed groups; folder or catalogue groups follow.
inline constexpr int kGroupAll = 0;
inline constexpr int kGroupPortfolio = 1;
inline constexpr int kGroupSearchResults = 2;

struct SearchRequest {
  std::vector<std::string> objects;   // the object selector's entries, in their order
  int groupPosition = kGroupAll;      // the group selector's position
  std::string groupText;              // and its shown text
  std::vector<std::string> criteria;  // the SelectedCriteria keys, in their order
  int days = 1;                       // the latest bars searched, 1..10
  bool buyWanted = true;              // "Endast Köpsignaler" or "Både Köp och Sälj"
  bool sellWanted = true;             // "Endast Säljsignaler" or "Både Köp och Sälj"
  bool metaStockMode = false;
  std::string dataFolder;            // MetaStock: a folder group reads dataFolder + groupText
  bool useGeneralParameters = true;  // false: each object's own set from the workspace
  bool showIndicatorErrors = false;  // an indicator that lacks bars says so
};

struct SearchServices {
  const PriceStore* prices = nullptr;
  // The set in force; read, never changed: each object's own set is loaded into a copy.
  const ParameterState* parameters = nullptr;
  const WorkspaceState* workspace = nullptr;
  // Own files: the catalogue; MetaStock: the one built beside the entries (its group
  // numbers say each entry's folder).
  const Catalogue* catalogue = nullptr;
  std::span<const std::string> metaStockEntries;  // "folder,name" at 1..N (0 unused)
  Messenger messenger;
  // Called once per object, after it has been screened, with the percentage done (0..100):
  // the window shows progress and lets events through here.
  std::function<void(int percent)> afterObject;
  // Threads that compute the criteria; with more than one, a few objects per thread are
  // read and then computed side by side (same result, the calls above stay on the calling
  // thread). One when indicator messages are on.
  int workers = 1;
  // MetaStock: the folders the entries name, in their order.
  std::span<const fs::path> metaStockFolders{};
};

struct SearchResult {
  SearchHitTable hits;
  std::vector<std::string> names = {""};  // SearchResultNames: 1..RowCount, 30 characters

  std::int32_t ResultCount() const { return static_cast<std::int32_t>(names.size()) - 1; }
};

// Screens the group: one pass per criterion key in the request's order over the objects
// in selector order, hits within the latest `days` bars gathered into rows. Each object's
// prices are read once and each of its criteria computed once; the rows come out as if the
// passes had run one after another. An object that cannot be found or read, or has 2 bars
// or fewer, is passed over (an own price file that cannot be opened shows "Felaktig
// sökväg." as it is read). Unknown keys give passes without hits.
SearchResult RunStockSearch(const SearchRequest& request, const SearchServices& services);

// The number of objects screened: the selector's entries, or in MetaStock mode with the
// group "Alla" the number of securities.
int SearchObjectCount(const SearchRequest& request, const SearchServices& services);

}  // namespace pk
