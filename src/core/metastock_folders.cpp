// MetaStock folders below the data folder, entry texts and price keys.
#include "core/metastock_folders.h"

#include <algorithm>

#include "core/basic_conversions.h"
#include "core/text_codec.h"

namespace pk {

namespace {

std::vector<std::string> SortedNoCase(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Both strings are lowercased on each comparison. The raw comparison breaks ties, so "ABC"
    // sorts before "abc" and the order is fixed.
    const std::string la = AsciiLower(a), lb = AsciiLower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

bool HoldsMasterFile(const FileSystem& files, const fs::path& folder) {
  for (const std::string& name : files.List(folder)) {
    const std::string lower = AsciiLower(name);
    // Only a file counts; a subfolder named MASTER does not mark its parent.
    if ((lower == "master" || lower == "emaster") && !files.IsDirectory(folder / name)) return true;
  }
  return false;
}

}  // namespace

void ScanFolderForMetaStock(const FileSystem& files, const fs::path& folder, std::vector<fs::path>& found) {
  for (const std::string& name : SortedNoCase(files.List(folder))) {
    const fs::path sub = folder / name;
    // Links are skipped before anything else, so a linked folder is neither reported nor entered.
    if (files.IsSymlink(sub) || !files.IsDirectory(sub)) continue;
    // A folder is appended before its subfolders are scanned, which gives the parent-first order.
    if (HoldsMasterFile(files, sub)) found.push_back(sub);
    ScanFolderForMetaStock(files, sub, found);
  }
}

std::vector<fs::path> FindMetaStockFolders(const FileSystem& files, const fs::path& data_folder) {
  std::vector<fs::path> found;
  // The data folder itself is only the starting point; its own MASTER is never looked for.
  if (files.IsDirectory(data_folder)) ScanFolderForMetaStock(files, data_folder, found);
  return found;
}

std::string MetaStockEntryText(const std::string& folder, const std::string& name) {
  return folder + "," + name;
}

namespace {

// The whole entry: the folder, its comma, the name; commas in either part are text.
bool EntryIs(std::string_view entry, std::string_view folder, std::string_view trimmed_name) {
  // Checking the size first keeps entry[folder.size()] in range. For example, with folder "C:\a",
  // the entry "C:\a,X,Y" holds the name "X,Y".
  return entry.size() > folder.size() && entry.starts_with(folder) && entry[folder.size()] == ',' &&
         TrimBlanks(entry.substr(folder.size() + 1)) == trimmed_name;
}

// Entry i's own folder by its catalogue group number, when the catalogue has one for it.
const fs::path* FolderOfEntry(const Catalogue* catalogue, std::span<const fs::path> folders, size_t i) {
  // An index beyond the catalogue gives no folder, and the caller then tries every folder.
  if (catalogue == nullptr || i >= catalogue->InvestmentArray.size()) return nullptr;
  const std::int32_t g = catalogue->InvestmentArray[i].GroupNumber;
  // Group g maps to folders[g - 1]; group 0 or a group past the list has no folder.
  return g >= 1 && static_cast<size_t>(g) <= folders.size() ? &folders[static_cast<size_t>(g) - 1] : nullptr;
}

// Entry i as the security `wanted` (trimmed, not empty), or no match.
MetaStockEntryMatch MatchEntry(std::span<const std::string> entries, std::span<const fs::path> folders,
                               std::string_view wanted, const Catalogue* catalogue, size_t i) {
  const std::string_view entry = entries[i];
  // Cheap rejection: an entry that lacks the name as a substring cannot match.
  if (entry.find(wanted) == std::string_view::npos) return {};  // cheap rejection
  if (const fs::path* own = FolderOfEntry(catalogue, folders, i)) {
    std::string folder = own->string();
    if (EntryIs(entry, folder, wanted)) return {static_cast<std::int32_t>(i), std::move(folder)};
    // With a known folder, a mismatch is final; no other folder is tried.
    return {};
  }
  // Folders are tried in list order, so the first one that fits wins.
  for (const fs::path& folder_path : folders) {
    std::string folder = folder_path.string();
    if (EntryIs(entry, folder, wanted)) return {static_cast<std::int32_t>(i), std::move(folder)};
  }
  return {};
}

}  // namespace

MetaStockEntryMatch FindMetaStockEntry(std::span<const std::string> entries,
                                       std::span<const fs::path> folders, std::string_view name,
                                       const Catalogue* catalogue, int occurrence) {
  const std::string_view wanted = TrimBlanks(name);
  if (wanted.empty()) return {};
  // Element 0 is unused, so the search starts at 1.
  for (size_t i = 1; i < entries.size(); ++i) {
    MetaStockEntryMatch match = MatchEntry(entries, folders, wanted, catalogue, i);
    // occurrence counts down only on matches: with 1, the first match is passed over and the
    // second is returned.
    if (match.index >= 1 && occurrence-- == 0) return match;
  }
  return {};
}

std::string MetaStockKey(const std::string& folder, const std::string& name) {
  return folder + ",," + name;
}

std::string MetaStockKeyFromEntry(std::string_view entry, std::string_view name) {
  std::string_view folder_part = entry;
  // For example, entry "C:\a,X" with name "X" leaves "C:\a,", giving "C:\a,,,X".
  if (!name.empty() && folder_part.size() >= name.size() &&
      folder_part.substr(folder_part.size() - name.size()) == name)
    folder_part.remove_suffix(name.size());
  return std::string(folder_part) + ",," + std::string(name);
}

std::string MetaStockKeyOfEntry(std::string_view entry, const std::string& folder) {
  const std::string prefix = folder + ",";
  // The whole rest after "folder," is the name. For example, folder "C:\a" and entry "C:\a,X,Y"
  // give "C:\a,,X,Y".
  if (entry.size() >= prefix.size() && entry.substr(0, prefix.size()) == prefix)
    return MetaStockKey(folder, std::string(entry.substr(prefix.size())));
  const size_t comma = entry.rfind(',');
  // An entry without a comma becomes all folder, giving "entry,,".
  if (comma == std::string_view::npos) return MetaStockKey(std::string(entry), {});
  return MetaStockKey(std::string(entry.substr(0, comma)), std::string(entry.substr(comma + 1)));
}

std::string MetaStockObjectKey(const ObjectState& objects, std::span<const fs::path> folders,
                               std::int32_t index) {
  if (index < 1 || static_cast<size_t>(index) >= objects.MetaStockEntries.size()) return {};
  const std::string& entry = objects.MetaStockEntries[static_cast<size_t>(index)];
  // Without an own folder, the entry text itself serves as the key.
  if (const fs::path* own = FolderOfEntry(&objects.Objects, folders, static_cast<size_t>(index)))
    return MetaStockKeyOfEntry(entry, own->string());
  return entry;
}

std::string MetaStockFolderName(const std::string& folder) {
  // A path with no separator is returned whole.
  const size_t at = folder.find_last_of("/\\");
  return at == std::string::npos ? folder : folder.substr(at + 1);
}

MetaStockKeyParts SplitMetaStockKey(std::string_view key) {
  // ",,," is looked for first because splitting "C:\a,,,X" at ",," would leave ",X" as the name.
  const std::string_view separator = key.find(",,,") != std::string_view::npos ? ",,," : ",,";
  const size_t at = key.find(separator);
  if (at == std::string_view::npos) return {std::string(TrimBlanks(key)), {}};
  return {std::string(TrimBlanks(key.substr(0, at))),
          std::string(TrimBlanks(key.substr(at + separator.size())))};
}

Result<std::vector<MetaStockEntry>> ListMetaStockEntries(const MetaStockReader& reader,
                                                         const std::vector<fs::path>& folders) {
  std::vector<MetaStockEntry> entries;
  for (size_t g = 0; g < folders.size(); ++g) {
    // A folder that has gone is skipped, but g still advances, so later folders keep their list
    // positions as group numbers.
    if (!reader.files().IsDirectory(folders[g])) continue;
    auto names = reader.ReadStockItem(folders[g]);
    // The first folder that cannot be read ends the listing with its error.
    if (!names.ok()) return names.status();
    const std::string folder = folders[g].string();
    for (const std::string& name : *names)
      entries.push_back({static_cast<int>(g + 1), folder, name, MetaStockEntryText(folder, name)});
  }
  return entries;
}

void SetMetaStockCatalogue(ObjectState& objects, const std::vector<MetaStockEntry>& listed) {
  // Both tables start with element 0 so that entry k and catalogue index k name the same security.
  std::vector<std::string> entries = {""};
  std::vector<InvestInfo> array(1);
  for (const MetaStockEntry& e : listed) {
    entries.push_back(e.text);
    // The catalogue fields are cut or padded to 20 characters, while the entry text keeps the full
    // folder and name.
    array.push_back({FixedText(e.folder, kFixedNameLength), FixedText(e.name, kFixedNameLength), e.group});
  }
  objects.Objects.InvestmentArray = std::move(array);
  objects.Objects.InvestmentCount = static_cast<std::int32_t>(listed.size());
  objects.MetaStockEntries = std::move(entries);
}

}  // namespace pk
