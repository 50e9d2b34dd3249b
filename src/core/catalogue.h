// The object catalogue ("InvInfo.dat", stored scrambled) and the group names
// ("Category.dat"), and the two lookups that map names back to them.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// A fixed text of 20 characters, blank-padded (UTF-8 in memory, Windows-1252 on disk).
using FixedName = std::string;
inline constexpr size_t kFixedNameLength = 20;

// One catalogue entry.
struct InvestInfo {
  std::string FileCode;          // 20 characters: the price-file code (MetaStock: the folder path)
  std::string DisplayName;       // 20 characters: the object's identity everywhere; compare trimmed
  std::int32_t GroupNumber = 0;  // index into GroupNames (MetaStock: the folder's position)
  bool operator==(const InvestInfo&) const = default;
};

// "InvInfo.dat": 41-byte records, no header.
//   0  20  FileCode      Windows-1252, blank-padded
//  20  20  DisplayName   Windows-1252, blank-padded
//  40   1  GroupNumber   unsigned byte (widened to 32 bits in memory)
// Byte j of record k is stored as plain ^ ObjectInfoKey[j] ^ ((k - 1) mod 256).
inline constexpr size_t kObjectInfoRecordSize = 41;
inline constexpr char kObjectInfoFileName[] = "InvInfo.dat";
// "Category.dat": record g is the name of group g, 20 bytes, blank-padded.
inline constexpr size_t kGroupRecordSize = 20;
inline constexpr char kGroupInfoFileName[] = "Category.dat";

// The scrambling key the catalogue's producer and this reader share. An obfuscation
// constant, not a secret.
extern const std::array<std::uint8_t, kObjectInfoRecordSize> ObjectInfoKey;

// Scrambles or unscrambles (the same operation) the 41 stored bytes of record k (1-based).
void ScrambleObjectInfoRecord(std::span<std::uint8_t, kObjectInfoRecordSize> record, std::int64_t k);

// The catalogue and the groups. Both tables are 1-based: element 0 holds nothing.
struct Catalogue {
  std::vector<InvestInfo> InvestmentArray = std::vector<InvestInfo>(1);
  std::int32_t InvestmentCount = 0;
  std::vector<FixedName> GroupNames = std::vector<FixedName>(1);
  std::int32_t GroupCount = 0;
};

// Replaces InvestmentArray with the n = length / 41 stored records, still scrambled: each
// text field then holds its 20 raw bytes (one char per byte) and GroupNumber the raw byte,
// until DescrambleObjectInfo runs. A file that cannot be opened shows
// "Kan ej hitta filen med objektinformation.", leaves the tables as they were and returns
// the error. The name is looked up exactly, then without regard to letter case.
Status ReadObjectInfoFile(const FileSystem& files, const fs::path& path, Catalogue& catalogue,
                          const Messenger& m);

// Unscrambles entries 1..InvestmentCount in place: the code trimmed and padded again to 20
// characters, the name as stored (blanks included), the group byte widened.
void DescrambleObjectInfo(Catalogue& catalogue);

// Replaces GroupNames with the n = length / 20 names, trimmed. A file that cannot be opened
// shows "Kan ej hitta filen med gruppinformation", leaves the tables as they were and
// returns the error.
Status ReadGroupInfoFile(const FileSystem& files, const fs::path& path, Catalogue& catalogue,
                         const Messenger& m);

// Trims every group name and gives the groups no catalogue entry uses a blank name of 20
// characters; groups keep their numbers. Group numbers outside 1..upper bound are passed over.
void BlankUnusedGroups(Catalogue& catalogue);

// Own-file mode: the first catalogue index 1..InvestmentCount whose trimmed display name
// equals the trimmed name (letter case counts); -1 when none.
std::int32_t FindObjectIndex(const Catalogue& catalogue, std::string_view name);

// The first group 1..GroupCount whose trimmed name equals the trimmed text (letter case
// counts); 0 when none.
std::int32_t GroupIndexFromName(const Catalogue& catalogue, std::string_view name);

}  // namespace pk
