// The recent-files list of the File menu: up to ten portfolio paths, the most recent
// first, kept in the main window's variables and in the settings section "MRUFiles".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

class SelectorLists;
struct PortfolioState;

inline constexpr std::int32_t kMaxRecentFiles = 10;
inline constexpr std::string_view kRecentFilesSection = "MRUFiles";

// One element of the menu: the full path and the caption shown for it.
struct MRUItem {
  std::string Tag;
  std::string Caption;
  bool operator==(const MRUItem&) const = default;
};

// Elements 0..MRULastIndex of the list are in use; MRULastIndex is -1 when it is empty.
struct RecentFiles {
  std::array<MRUItem, kMaxRecentFiles> mnuMRU;
  std::int32_t MRULastIndex = -1;
};

// The caption for a path: the text after its last "/" or "\" (paths written on Windows);
// the whole path when it has neither; "" when it ends in one.
std::string FileNameFromPath(std::string_view path);

// The first entry whose path equals `path`, both upper-cased; -1 when none.
std::int32_t CheckForDuplicateMRU(const RecentFiles& list, std::string_view path);
// A new path on top; every entry moves down one, a full list drops its bottom entry.
void InsertMRUItem(RecentFiles& list, const std::string& path);
// The entry at `index` to the top with `path` (its letter case as now given); entries
// above it move down one, entries below keep their places.
void MoveMRUItemToTop(RecentFiles& list, const std::string& path, std::int32_t index);
// A listed path (letter case ignored) moves to the top, a new one is inserted.
void AddMRUItem(RecentFiles& list, const std::string& path);
// Takes the entry at `index` out; the entries below move up.
void RemoveMRUItem(RecentFiles& list, std::int32_t index);

// Reads "0", "1", ... until the first empty or missing value and lists them in their
// stored order ("0" on top); a path stored twice is listed once, at its upper place.
void LoadMRUFileList(RecentFiles& list, const SettingsStore& store);
// Writes "0".."MRULastIndex" and deletes every other stored value of the section, so a
// shorter list never brings old entries back.
Status SaveMRUFileList(const RecentFiles& list, SettingsStore& store);

// ID_Object emptied and filled with the trimmed names of the portfolio's objects, under the
// group "Portfölj" (shown without its click); nothing is selected.
void ListPortfolioObjects(const PortfolioState& portfolio, SelectorLists& selectors);
// After a portfolio opened: ID_Object holds the trimmed names of its objects, and the
// first entry, when there is one, is selected with its click.
void ShowPortfolioObjects(const PortfolioState& portfolio, SelectorLists& selectors);

}  // namespace pk
