// The per-object workspace: each object's own indicator parameters, FishNet range and
// stored chart lines, mirrored in a workspace file in the program folder ("wspset.dat" for
// the first data folder), and its start-up synchronisation with the catalogue.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/messages.h"
#include "core/parameter_set.h"
#include "core/trend_line.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

inline constexpr std::string_view kWorkspaceFileName = "wspset.dat";
// Names the data folder (and storage mode) that "wspset.dat" belongs to.
inline constexpr std::string_view kWorkspaceOwnerFileName = "wspset.folder";

// "wspset.dat": no header; slot i (from 1) of 3310 bytes at 3310 * (i - 1); the count is
// the file length div 3310. Little-endian, packed.
inline constexpr std::size_t kWorkspaceRecordSize = 3310;
inline constexpr std::size_t kWorkspaceNameAt = 0;  // 20 bytes, Windows-1252, blank-padded
inline constexpr std::size_t kWorkspaceNameSize = 20;
inline constexpr std::size_t kWorkspaceParametersAt = 20;     // 218 bytes, packed ParameterSet
inline constexpr std::size_t kWorkspaceFishLongestAt = 238;   // int32
inline constexpr std::size_t kWorkspaceFishShortestAt = 242;  // int32
inline constexpr std::size_t kWorkspaceFishStepAt = 246;      // int32
inline constexpr std::size_t kWorkspaceLinesAt = 250;         // 90 x 34-byte TrendLine, period fastest
static_assert(kWorkspaceParametersAt + kParameterSetSize == kWorkspaceFishLongestAt);
static_assert(kWorkspaceLinesAt + kStoredTrendLineCount * kTrendLineSize == kWorkspaceRecordSize);

// Byte offset of stored line (period, slot) inside a slot of the file.
constexpr std::size_t WorkspaceLineOffset(int period, int slot) {
  return kWorkspaceLinesAt + kTrendLineSize * StoredTrendLines::IndexOf(period, slot);
}

struct WorkspaceRecord {
  std::string Name;  // the object's display name as its fixed 20-character text; compared trimmed
  ParameterSet Parameters = ZeroParameterSet();
  std::int32_t FishLongest = 0;
  std::int32_t FishShortest = 0;
  std::int32_t FishStep = 0;
  StoredTrendLines Lines;

  bool operator==(const WorkspaceRecord&) const = default;
};

// A new object's record: its name, the new-object parameters, no lines, FishNet 0, 0, 0.
WorkspaceRecord FreshWorkspaceRecord(std::string_view display_name);

// `out` / `in` hold at least kWorkspaceRecordSize bytes.
void PackWorkspaceRecord(const WorkspaceRecord& record, std::span<std::uint8_t> out);
WorkspaceRecord UnpackWorkspaceRecord(std::span<const std::uint8_t> in);

// The workspace table of a running program, 1-based like the catalogue it mirrors.
struct WorkspaceState {
  // Records 1..WorkspaceCount(); element 0 holds no object.
  std::vector<WorkspaceRecord> Workspace = std::vector<WorkspaceRecord>(1);
  // Element 0 is empty; from 1 the 20-character names of objects that the last
  // synchronisation gave a fresh record while an old table existed.
  std::vector<std::string> NewObjectNames = {""};
  // True while the records equal the file's: after a good read or write, until the
  // synchronisation changes the table or a write fails. A file in step is neither
  // rewritten with the same records nor read back. Bookkeeping about the file, not part
  // of the records, hence kept up to date by the (const) write as well.
  mutable bool FileInStep = false;
  // The file in the program folder that mirrors this table: the workspace of the data
  // folder in force (ChooseWorkspaceFile).
  std::string FileName = std::string(kWorkspaceFileName);

  std::int32_t WorkspaceCount() const { return static_cast<std::int32_t>(Workspace.size()) - 1; }
  bool HasRecord(std::int32_t i) const { return i >= 1 && i <= WorkspaceCount(); }
  WorkspaceRecord& Record(std::int32_t i) { return Workspace.at(static_cast<std::size_t>(i)); }
  const WorkspaceRecord& Record(std::int32_t i) const { return Workspace.at(static_cast<std::size_t>(i)); }
};

// The workspace record of catalogue entry `object_index`: the index itself when the table has
// that record and it belongs to the same object (trimmed names equal), else 0.
std::int32_t WorkspaceIndexOf(const WorkspaceState& workspace, const Catalogue& catalogue,
                              std::int32_t object_index);

// The start-up window's status line and progress bar. Texts arrive untranslated; the
// window shows them through the text table like every caption.
class SplashProgress {
 public:
  virtual ~SplashProgress() = default;
  virtual void SetStatus(std::string_view text) = 0;
  virtual void SetProgress(int percent) = 0;  // 0..100
};

// The file `name` in `program_folder`, or an existing file of that name in another letter
// case.
fs::path WorkspaceFilePath(const FileSystem& files, const fs::path& program_folder, std::string_view name);

// One workspace per data folder and storage mode: the synchronisation brings a table in
// line with its own folder's catalogue only, so a look at another folder drops no record
// of this one, and objects of two folders that share a name never share a record.
//
// The folder and mode as one text ("PK:" or "MS:" and the folder, ending in "/"), the
// folder as it is spelt.
std::string WorkspaceFolderKey(bool metastock_mode, std::string_view data_folder);
// The key of the folder itself: `folder_key` with its folder's canonical path, so that
// every spelling of one folder (through a symbolic link, with ".." or a link among its
// parents) gives one key. A text that is no key comes back as it is.
std::string CanonicalWorkspaceFolderKey(const FileSystem& files, std::string_view folder_key);
// "wspset-<16 hex digits>.dat": the file of a folder other than the one "wspset.dat"
// belongs to, named by a hash of its key.
std::string WorkspaceFileNameOf(std::string_view folder_key);
// Writes the claim of "wspset.dat" for the folder `folder_key`: the key and a line end in
// "wspset.folder".
Status ClaimWorkspaceFile(FileSystem& files, const fs::path& program_folder, std::string_view folder_key);
// The workspace file a folder's table lives in, and the writes in the program folder that
// the choice asks for before the table is read.
struct WorkspaceFileChoice {
  // The file, when the writes are made.
  std::string FileName = std::string(kWorkspaceFileName);
  // The folder key to write in "wspset.folder": a first claim of "wspset.dat", or a claim
  // in another spelling written again in the canonical one. One that cannot be written
  // changes nothing else: a first claim is made again at the next start by the same rule.
  std::optional<std::string> Claim;
  // The folder's hashed file named after today's spelling, to be renamed to FileName, the
  // canonical name; when it cannot be renamed it is used where it is.
  std::optional<fs::path> RenameFrom;
};

// Chooses the workspace file of the folder `folder_key` (as spelt today), whose catalogue
// holds `display_names`; it only reads, and names in the choice the writes that
// TakeWorkspaceFile makes. The folder is known by its canonical key: "wspset.dat" when
// "wspset.folder" names that folder under any spelling (a claim in another spelling asks
// for a Claim in the canonical one, so that it outlives the spelling), else the folder's
// own hashed file when it exists; when it does not, a hashed file named after today's
// spelling, from before keys were canonical, is named in RenameFrom, to take the canonical
// name. A "wspset.dat" that no folder has claimed yet (a new program folder, or one of an
// earlier version, which kept a single workspace) goes, with a Claim, to a catalogue with
// objects that names more than half of its records (it was last brought in line with that
// folder), or to any such catalogue when there is no "wspset.dat" at all. Any other folder
// gets its hashed file.
WorkspaceFileChoice ChooseWorkspaceFile(const FileSystem& files, const fs::path& program_folder,
                                        std::string_view folder_key,
                                        std::span<const std::string> display_names);

// Makes the choice's writes and puts the file it leads to in `state`.
void TakeWorkspaceFile(WorkspaceState& state, FileSystem& files, const fs::path& program_folder,
                       const WorkspaceFileChoice& choice);

enum class WorkspaceReadKind {
  StartUp,         // a missing file is the first start: an empty table, no message
  NewChartWindow,  // a missing file is a failure like any other
};

// Replaces the table by the file's records (and marks it in step). A file that cannot be
// read shows
// "Felaktig sökväg." and leaves the table as it was; the error comes back.
Status ReadWorkspaceSettings(WorkspaceState& state, const FileSystem& files, const fs::path& program_folder,
                             const Messenger& messenger, WorkspaceReadKind kind);

// Replaces the file by records 1..WorkspaceCount() (exactly 3310 x count bytes) through a
// temporary file and rename. On failure the old file stays and "Sökvägen är felaktig.
// Välj spara igen och ange en giltig sökväg." is shown. Progress: the whole part of
// i / count x 100 after each record.
Status WriteWorkspaceSettings(const WorkspaceState& state, FileSystem& files, const fs::path& program_folder,
                              const Messenger& messenger, SplashProgress* progress = nullptr);

// Where the synchronisation failed: its step (1..5) and the catalogue index reached.
struct FixAddRemoveError {
  int step = 0;
  std::int32_t i = 0;
};
// "FixAddRemove Error - <step> , i - <i>": shown with the application title, untranslated;
// the program then ends.
std::string FixAddRemoveErrorText(const FixAddRemoveError& error);

// Brings the table in line with the catalogue. `display_names[k - 1]` is the display name
// of catalogue entry k (k = 1..InvestmentCount), in catalogue order. An object is found by
// its trimmed name (case-sensitive) first within 10 places of its position, then anywhere;
// a found object keeps its whole record (name, parameters, FishNet range, lines), a new
// one gets a fresh record and, when an old table existed, its name in NewObjectNames.
// On failure the table stays as it was.
std::optional<FixAddRemoveError> FixAddRemove(WorkspaceState& state,
                                              std::span<const std::string> display_names,
                                              SplashProgress* progress = nullptr);

// The start-up sequence: read (a missing file is the first start), synchronise when the
// catalogue has objects, write when that created or changed records. An existing file
// that could not be read is not overwritten at start-up. A synchronisation failure comes back for the shell
// to show and end; read and write failures have shown their messages.
std::optional<FixAddRemoveError> LoadWorkspaceFile(WorkspaceState& state, FileSystem& files,
                                                   const fs::path& program_folder,
                                                   std::span<const std::string> display_names,
                                                   const Messenger& messenger,
                                                   SplashProgress* progress = nullptr);

}  // namespace pk
