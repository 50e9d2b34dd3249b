// The program's side of MetaStock folders: finding them below the data folder, the
// entry texts "folder,name" of their securities and the price keys "folder,,name".
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/metastock_reader.h"
#include "core/object_state.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// Follows the count in the tool tip of a list of MetaStock securities.
inline constexpr std::string_view kItemsFoundSuffix = " items found";

// Every folder below `data_folder` (at any depth, the data folder itself excluded) that
// holds a file named MASTER or EMASTER in any letter case. A folder comes before the
// folders below it; siblings in name order without regard to case. Symbolic links are not
// followed, and a folder that cannot be read is passed over silently.
std::vector<fs::path> FindMetaStockFolders(const FileSystem& files, const fs::path& data_folder);
// The recursive scan behind FindMetaStockFolders: appends the MetaStock folders below
// `folder` to `found`, in the same order and with the same rules.
void ScanFolderForMetaStock(const FileSystem& files, const fs::path& folder, std::vector<fs::path>& found);

// An entry of the MetaStock entry list: the folder's full path, "," and the name.
std::string MetaStockEntryText(const std::string& folder, const std::string& name);
// The entry of a security named `name` in the MetaStock entry list (1..N, element 0 unused):
// the first entry that is one of `folders`, ",", and the name (trimmed on both sides).
// Commas in folder paths and in names are plain text. With the catalogue built beside the
// entries (entry k's GroupNumber is its folder's position 1.. in `folders`), entry k is
// only that folder's, so "Y" of folder "a,X" is never taken for "X,Y" of folder "a".
// Index -1 and no folder when none. The one lookup of a security by name.
struct MetaStockEntryMatch {
  std::int32_t index = -1;
  std::string folder;
};
MetaStockEntryMatch FindMetaStockEntry(std::span<const std::string> entries,
                                       std::span<const fs::path> folders, std::string_view name,
                                       const Catalogue* catalogue = nullptr, int occurrence = 0);
// (`occurrence` n > 0 takes the name's (n + 1)-th security instead of its first: a list
// that shows every entry, its namesakes in entry order, picks the row's own security.)
// The price key of a security: the folder, ",," and the name.
std::string MetaStockKey(const std::string& folder, const std::string& name);
// The key made from an entry: the entry without its name at the end, then ",," and the
// name, which puts ",,," between folder and name. Only the trailing name is removed, so a
// folder whose path contains the name keeps it.
std::string MetaStockKeyFromEntry(std::string_view entry, std::string_view name);

// The price key of catalogue entry text `entry` whose securities live in `folder` (its
// full path): the folder and the whole name after "folder,", so names holding "," or
// longer than a catalogue field still resolve. An entry of another folder falls back to
// the part after its last ",".
std::string MetaStockKeyOfEntry(std::string_view entry, const std::string& folder);

// What a security's own stored things (its text labels) are kept under: the price key of
// catalogue entry `index` (its own folder by its group number, else the entry's text), so
// one name in two folders gives two keys. Empty for an index without an entry.
std::string MetaStockObjectKey(const ObjectState& objects, std::span<const fs::path> folders,
                               std::int32_t index);

// A folder's own name: the part of its path after the last separator ("/" or "\").
std::string MetaStockFolderName(const std::string& folder);

struct MetaStockKeyParts {
  std::string folder;
  std::string name;
};
// Splits a price key at the first ",,," when it holds one, else at the first ",,"; both
// parts trimmed of blanks. A key without a separator is all folder and no name.
MetaStockKeyParts SplitMetaStockKey(std::string_view key);

// One security of the MetaStock entry list.
struct MetaStockEntry {
  int group = 0;       // 1-based position of its folder in the folder list
  std::string folder;  // full path
  std::string name;    // as ReadStockItem gives it
  std::string text;    // MetaStockEntryText(folder, name)
};
// The securities of every folder that still exists, folder by folder; a folder that has
// gone keeps its group number unused. Callers number the entries 1..N.
Result<std::vector<MetaStockEntry>> ListMetaStockEntries(const MetaStockReader& reader,
                                                         const std::vector<fs::path>& folders);
// Makes the catalogue and MetaStockEntries the listing, numbered 1..N in listing order, so
// that catalogue entry k and entry k name the same security (as at start-up).
void SetMetaStockCatalogue(ObjectState& objects, const std::vector<MetaStockEntry>& listed);

}  // namespace pk
