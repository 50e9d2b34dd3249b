// The recent-files list: its moves, its settings section, and the object selector after a
// portfolio opened from it.
#include "shell/recent_files.h"

#include <algorithm>
#include <vector>

#include "core/basic_conversions.h"
#include "portfolio/portfolio_state.h"
#include "shell/neighbour_lists.h"
#include "shell/selector_lists.h"

namespace pk {

namespace {

MRUItem ItemFor(const std::string& path) {
  return {path, FileNameFromPath(path)};
}

std::string ValueName(std::int32_t index) {
  return std::to_string(index);
}

}  // namespace

std::string FileNameFromPath(std::string_view path) {
  const size_t last = path.find_last_of("/\\");
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::int32_t CheckForDuplicateMRU(const RecentFiles& list, std::string_view path) {
  const std::string wanted = UCase(path);
  for (std::int32_t i = 0; i <= list.MRULastIndex; ++i)
    if (UCase(list.mnuMRU[static_cast<size_t>(i)].Tag) == wanted) return i;
  return -1;
}

void InsertMRUItem(RecentFiles& list, const std::string& path) {
  if (list.MRULastIndex < kMaxRecentFiles - 1) ++list.MRULastIndex;
  MoveMRUItemToTop(list, path, list.MRULastIndex);
}

void MoveMRUItemToTop(RecentFiles& list, const std::string& path, std::int32_t index) {
  if (index < 0 || index > list.MRULastIndex) return;
  // Made before the move: `path` may be an entry of the list itself, which the move shifts.
  MRUItem top = ItemFor(path);
  auto& items = list.mnuMRU;
  std::move_backward(items.begin(), items.begin() + index, items.begin() + index + 1);
  items[0] = std::move(top);
}

void AddMRUItem(RecentFiles& list, const std::string& path) {
  const std::int32_t listed = CheckForDuplicateMRU(list, path);
  if (listed >= 0)
    MoveMRUItemToTop(list, path, listed);
  else
    InsertMRUItem(list, path);
}

void RemoveMRUItem(RecentFiles& list, std::int32_t index) {
  if (index < 0 || index > list.MRULastIndex) return;
  auto& items = list.mnuMRU;
  std::move(items.begin() + index + 1, items.begin() + list.MRULastIndex + 1, items.begin() + index);
  items[static_cast<size_t>(list.MRULastIndex)] = {};
  --list.MRULastIndex;
}

void LoadMRUFileList(RecentFiles& list, const SettingsStore& store) {
  std::vector<std::string> stored;
  for (std::int32_t i = 0;; ++i) {
    std::string path = store.Get(kRecentFilesSection, ValueName(i));
    if (path.empty()) break;
    stored.push_back(std::move(path));
  }
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) AddMRUItem(list, *it);
}

Status SaveMRUFileList(const RecentFiles& list, SettingsStore& store) {
  {
    SettingsStore::Batch batch(store);
    for (std::int32_t i = 0; i <= list.MRULastIndex; ++i)
      batch.Save(kRecentFilesSection, ValueName(i), list.mnuMRU[static_cast<size_t>(i)].Tag);
    const auto listed = [&list](const std::string& key) {
      for (std::int32_t i = 0; i <= list.MRULastIndex; ++i)
        if (key == ValueName(i)) return true;
      return false;
    };
    for (const std::string& key : store.Keys(kRecentFilesSection))
      if (!listed(key)) batch.DeleteValue(kRecentFilesSection, key);
  }
  return store.LastWriteStatus();
}

void ListPortfolioObjects(const PortfolioState& portfolio, SelectorLists& selectors) {
  // The list is the group "Portfölj"'s, and the group selector says so: a chart window
  // opened on one of its entries keeps that group's position with the entry's, which name
  // the same object again when its tick refills the list from the group.
  selectors.ShowEntry(Selector::Group, GroupEntry::kPortfolio);
  selectors.Clear(Selector::Object);
  const auto count =
      std::min<size_t>(static_cast<size_t>(std::max(portfolio.PortfolioObjectCount, 0)),
                       portfolio.PortfolioObjects.empty() ? 0 : portfolio.PortfolioObjects.size() - 1);
  for (size_t i = 1; i <= count; ++i)
    selectors.AddItem(Selector::Object, std::string(TrimBlanks(portfolio.PortfolioObjects[i])));
}

void ShowPortfolioObjects(const PortfolioState& portfolio, SelectorLists& selectors) {
  ListPortfolioObjects(portfolio, selectors);
  if (selectors.Count(Selector::Object) > 0) selectors.SetPosition(Selector::Object, 0);
}

}  // namespace pk
