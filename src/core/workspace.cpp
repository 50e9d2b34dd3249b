// Reading, writing and synchronising the workspace file.
#include "core/workspace.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/basic_conversions.h"
#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {

namespace {

constexpr std::string_view kReadFailedText = "Felaktig sökväg.";
constexpr std::string_view kWriteFailedText =
    "Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg.";
constexpr std::string_view kSynchronisingText = "Synkroniserar...";
constexpr std::int32_t kSearchWindow = 10;

// i / count x 100 rounded half to even, worked out exactly.
int RoundedPercent(std::int64_t i, std::int64_t count) {
  const std::int64_t q = i * 100 / count;
  const std::int64_t twice_remainder = 2 * (i * 100 % count);
  if (twice_remainder > count || (twice_remainder == count && q % 2 != 0)) return static_cast<int>(q + 1);
  return static_cast<int>(q);
}

// The name as the catalogue's fixed 20-character field holds it, trimmed for comparing.
std::string ComparableName(std::string_view name) {
  return std::string(TrimBlanks(FixedText(name, kWorkspaceNameSize)));
}

// Finds the old record (1..m) of the object named `name` at catalogue position i, or 0:
// the first match within kSearchWindow places of i, else the first in the table. The
// table-wide search goes through an index of first positions, built at the first miss,
// so that a catalogue whose objects all moved (or all new) stays linear.
class OldRecordFinder {
 public:
  explicit OldRecordFinder(const std::vector<WorkspaceRecord>& old)
      : old_(old), m_(static_cast<std::int32_t>(old.size()) - 1) {}

  std::int32_t Find(std::int32_t i, const std::string& name) {
    for (std::int32_t k = std::max(1, i - kSearchWindow); k <= std::min(i + kSearchWindow, m_); ++k)
      if (NameOf(k) == name) return k;
    if (first_.empty()) {
      first_.reserve(static_cast<std::size_t>(m_));
      for (std::int32_t k = 1; k <= m_; ++k) first_.try_emplace(NameOf(k), k);
    }
    const auto found = first_.find(name);
    return found == first_.end() ? 0 : found->second;
  }

 private:
  std::string_view NameOf(std::int32_t k) const { return TrimBlanks(old_[static_cast<std::size_t>(k)].Name); }

  const std::vector<WorkspaceRecord>& old_;
  std::int32_t m_;
  std::unordered_map<std::string_view, std::int32_t> first_;  // views into old_'s names
};

// Rearranges `table` (records 1..m) into records 1..n, record i taken from old position
// source[i] (each at most once, in increasing order) or, where source[i] is 0, the next
// of `fresh`. Works in place: records that move to lower places are moved first, from
// the front, then those that move to higher places, from the back, so that no record is
// overwritten before it has moved; fresh records go in last. Only the first step may
// throw (a larger table), before anything has changed.
void RearrangeInPlace(std::vector<WorkspaceRecord>& table, const std::vector<std::int32_t>& source,
                      std::vector<WorkspaceRecord>& fresh) {
  const auto n = static_cast<std::int32_t>(source.size()) - 1;
  if (n + 1 > static_cast<std::int32_t>(table.size())) {
    table.reserve(static_cast<std::size_t>(n) + 1);  // exactly: resize alone would double the table
    table.resize(static_cast<std::size_t>(n) + 1);
  }
  auto at = [&table](std::int32_t k) -> WorkspaceRecord& { return table[static_cast<std::size_t>(k)]; };
  for (std::int32_t i = 1; i <= n; ++i)
    if (source[static_cast<std::size_t>(i)] > i) at(i) = std::move(at(source[static_cast<std::size_t>(i)]));
  for (std::int32_t i = n; i >= 1; --i) {
    const std::int32_t k = source[static_cast<std::size_t>(i)];
    if (k > 0 && k < i) at(i) = std::move(at(k));
  }
  std::size_t next_fresh = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (source[static_cast<std::size_t>(i)] == 0) at(i) = std::move(fresh[next_fresh++]);
  table.resize(static_cast<std::size_t>(n) + 1);
  table.front() = WorkspaceRecord{};  // element 0 holds no object, as in a new table
}

}  // namespace

WorkspaceRecord FreshWorkspaceRecord(std::string_view display_name) {
  WorkspaceRecord record;
  record.Name = FixedText(display_name, kWorkspaceNameSize);
  record.Parameters = InitParameterDefaults();
  return record;
}

void PackWorkspaceRecord(const WorkspaceRecord& record, std::span<std::uint8_t> out) {
  WriteFixedText(out, kWorkspaceNameAt, kWorkspaceNameSize, record.Name);
  PackParameterSet(record.Parameters, out.subspan(kWorkspaceParametersAt, kParameterSetSize));
  PutI32(out, kWorkspaceFishLongestAt, record.FishLongest);
  PutI32(out, kWorkspaceFishShortestAt, record.FishShortest);
  PutI32(out, kWorkspaceFishStepAt, record.FishStep);
  for (int s = 1; s <= kTrendLineSlots; ++s)
    for (int p = 1; p <= kTrendLinePeriods; ++p)
      PackTrendLine(record.Lines.Line(p, s), out.subspan(WorkspaceLineOffset(p, s), kTrendLineSize));
}

WorkspaceRecord UnpackWorkspaceRecord(std::span<const std::uint8_t> in) {
  WorkspaceRecord record;
  record.Name = ReadFixedText(in, kWorkspaceNameAt, kWorkspaceNameSize);
  record.Parameters = UnpackParameterSet(in.subspan(kWorkspaceParametersAt, kParameterSetSize));
  record.FishLongest = GetI32(in, kWorkspaceFishLongestAt);
  record.FishShortest = GetI32(in, kWorkspaceFishShortestAt);
  record.FishStep = GetI32(in, kWorkspaceFishStepAt);
  for (int s = 1; s <= kTrendLineSlots; ++s)
    for (int p = 1; p <= kTrendLinePeriods; ++p)
      record.Lines.Line(p, s) = UnpackTrendLine(in.subspan(WorkspaceLineOffset(p, s), kTrendLineSize));
  return record;
}

fs::path WorkspaceFilePath(const FileSystem& files, const fs::path& program_folder, std::string_view name) {
  return files.FindNoCase(program_folder, std::string(name)).value_or(program_folder / name);
}

std::string WorkspaceFolderKey(bool metastock_mode, std::string_view data_folder) {
  std::string folder = fs::path(data_folder).lexically_normal().generic_string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return (metastock_mode ? "MS:" : "PK:") + folder;
}

std::string CanonicalWorkspaceFolderKey(const FileSystem& files, std::string_view folder_key) {
  constexpr std::size_t kPrefix = 3;  // "PK:" or "MS:"
  const std::string_view prefix = folder_key.substr(0, kPrefix);
  if (folder_key.size() <= kPrefix || (prefix != "PK:" && prefix != "MS:")) return std::string(folder_key);
  const fs::path folder(folder_key.substr(kPrefix));
  return WorkspaceFolderKey(prefix == "MS:", files.Canonical(folder).generic_string());
}

std::string WorkspaceFileNameOf(std::string_view folder_key) {
  // FNV-1a: stable across runs and machines, so a folder finds its file again.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : folder_key) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int k = 15; k >= 0; --k, hash >>= 4) hex[static_cast<size_t>(k)] = kDigits[hash & 0xF];
  return "wspset-" + hex + ".dat";
}

namespace {

// The folder key "wspset.folder" names; nothing when there is no such file.
std::optional<std::string> WorkspaceOwner(const FileSystem& files, const fs::path& program_folder) {
  const auto bytes = files.ReadAll(program_folder / kWorkspaceOwnerFileName);
  if (!bytes.ok()) return std::nullopt;
  std::string key(bytes->begin(), bytes->end());
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  return key;
}

// An unclaimed "wspset.dat" was last brought in line with this catalogue: more than half
// of its records name objects of it. An empty file holds nothing to lose.
bool LastSynchronisedWith(const FileSystem& files, const fs::path& path,
                          std::span<const std::string> display_names) {
  const auto file = ReadRecordFile(files, path, kWorkspaceRecordSize);
  if (!file.ok()) return false;
  const RecordView view = file->view();
  if (view.count() == 0) return true;
  std::unordered_set<std::string> catalogue;
  for (const std::string& name : display_names) catalogue.insert(ComparableName(name));
  size_t named = 0;
  for (size_t k = 1; k <= view.count(); ++k)
    named += catalogue.contains(
                 ComparableName(ReadFixedText(view.record(k), kWorkspaceNameAt, kWorkspaceNameSize)))
                 ? 1
                 : 0;
  return named * 2 > view.count();
}

}  // namespace

Status ClaimWorkspaceFile(FileSystem& files, const fs::path& program_folder, std::string_view folder_key) {
  const std::string text = std::string(folder_key) + "\n";
  return files.WriteAtomic(program_folder / kWorkspaceOwnerFileName,
                           std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

WorkspaceFileChoice ChooseWorkspaceFile(const FileSystem& files, const fs::path& program_folder,
                                        std::string_view folder_key,
                                        std::span<const std::string> display_names) {
  WorkspaceFileChoice choice;
  const std::string key = CanonicalWorkspaceFolderKey(files, folder_key);
  const std::optional<std::string> owner = WorkspaceOwner(files, program_folder);
  if (owner && (*owner == key || CanonicalWorkspaceFolderKey(files, *owner) == key)) {
    // The same folder claimed under another spelling: the claim is kept in the spelling
    // that does not depend on the other one's links.
    if (*owner != key) choice.Claim = key;
    return choice;
  }
  const std::string own = WorkspaceFileNameOf(key);
  choice.FileName = own;
  if (!files.FindNoCase(program_folder, own)) {
    // The folder's file named after today's spelling takes the canonical name, which every
    // spelling finds.
    const std::string spelt = WorkspaceFileNameOf(folder_key);
    if (spelt != own)
      if (const auto old = files.FindNoCase(program_folder, spelt)) {
        choice.RenameFrom = *old;
        return choice;
      }
  }
  // A claim stands for good; an owner file that cannot be read is no leave to claim again.
  if (owner || files.Exists(program_folder / kWorkspaceOwnerFileName) || display_names.empty() ||
      files.FindNoCase(program_folder, own))
    return choice;
  const auto shared = files.FindNoCase(program_folder, std::string(kWorkspaceFileName));
  if (shared && !LastSynchronisedWith(files, *shared, display_names)) return choice;
  choice.Claim = key;
  choice.FileName = std::string(kWorkspaceFileName);
  return choice;
}

void TakeWorkspaceFile(WorkspaceState& state, FileSystem& files, const fs::path& program_folder,
                       const WorkspaceFileChoice& choice) {
  state.FileName = choice.FileName;
  // A claim that cannot be written keeps the old one, or none.
  if (choice.Claim) (void)ClaimWorkspaceFile(files, program_folder, *choice.Claim);
  if (choice.RenameFrom && !files.Rename(*choice.RenameFrom, program_folder / choice.FileName).ok())
    state.FileName = choice.RenameFrom->filename().string();
}

Status ReadWorkspaceSettings(WorkspaceState& state, const FileSystem& files, const fs::path& program_folder,
                             const Messenger& messenger, WorkspaceReadKind kind) {
  const auto file =
      ReadRecordFile(files, WorkspaceFilePath(files, program_folder, state.FileName), kWorkspaceRecordSize);
  if (!file.ok()) {
    if (kind == WorkspaceReadKind::StartUp && file.status().code() == ErrorCode::NotFound) {
      state.Workspace.assign(1, WorkspaceRecord{});
      state.FileInStep = false;  // the first start's empty table has no file yet
      return Status::Ok();
    }
    ShowErrorMessage(messenger, kReadFailedText);
    state.FileInStep = false;
    return file.status();
  }
  const RecordView view = file->view();
  std::vector<WorkspaceRecord> table(1);
  table.reserve(view.count() + 1);
  for (size_t k = 1; k <= view.count(); ++k) table.push_back(UnpackWorkspaceRecord(view.record(k)));
  state.Workspace = std::move(table);
  state.FileInStep = true;
  return Status::Ok();
}

Status WriteWorkspaceSettings(const WorkspaceState& state, FileSystem& files, const fs::path& program_folder,
                              const Messenger& messenger, SplashProgress* progress) {
  const std::int32_t count = state.WorkspaceCount();
  RecordWriter writer(kWorkspaceRecordSize);
  writer.Reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 1; i <= count; ++i) {
    PackWorkspaceRecord(state.Record(i), writer.Add());
    if (progress != nullptr) progress->SetProgress(static_cast<int>(std::int64_t{i} * 100 / count));
  }
  const Status written = writer.WriteTo(files, WorkspaceFilePath(files, program_folder, state.FileName));
  if (!written.ok()) ShowErrorMessage(messenger, kWriteFailedText);
  state.FileInStep = written.ok();
  return written;
}

std::string FixAddRemoveErrorText(const FixAddRemoveError& error) {
  return "FixAddRemove Error - " + std::to_string(error.step) + " , i - " + std::to_string(error.i);
}

std::optional<FixAddRemoveError> FixAddRemove(WorkspaceState& state,
                                              std::span<const std::string> display_names,
                                              SplashProgress* progress) {
  // The table is unchanged when every object kept its own record in its own place.
  bool unchanged = false;
  int step = 1;
  std::int32_t i = 0;
  try {
    std::vector<std::string> new_names = {""};
    if (progress != nullptr) progress->SetStatus(kSynchronisingText);

    const auto n = static_cast<std::int32_t>(display_names.size());
    std::vector<WorkspaceRecord> table;  // a new table, when the old one is not rearranged in place
    std::vector<std::int32_t> source(static_cast<std::size_t>(n) + 1, 0);  // old record of entry i, or 0
    std::vector<WorkspaceRecord> fresh;  // the new objects' records, in catalogue order
    bool in_place = false;
    if (state.WorkspaceCount() == 0) {
      step = 2;
      table.reserve(display_names.size() + 1);
      table.emplace_back();
      for (i = 1; i <= n; ++i) table.push_back(FreshWorkspaceRecord(display_names[i - 1]));
    } else {
      step = 3;
      const std::int32_t m = state.WorkspaceCount();
      OldRecordFinder finder(state.Workspace);
      unchanged = n == m;
      bool in_order = true;  // every old record used once, in the old order
      std::int32_t last_found = 0;
      step = 4;
      for (i = 1; i <= n; ++i) {
        if (progress != nullptr) progress->SetProgress(RoundedPercent(i, n));
        const std::string name = ComparableName(display_names[i - 1]);
        const std::int32_t k = finder.Find(i, name);
        source[static_cast<std::size_t>(i)] = k;
        unchanged = unchanged && k == i;
        if (k > 0) {
          in_order = in_order && k > last_found;
          last_found = k;
        } else {
          fresh.push_back(FreshWorkspaceRecord(display_names[i - 1]));
          new_names.push_back(fresh.back().Name);
        }
      }
      // A found object keeps its whole record, FishNet range included, so a saved range
      // survives restarts. An object found twice takes a copy each time.
      in_place = in_order && !unchanged;
      if (!in_order) {
        table.reserve(display_names.size() + 1);
        table.emplace_back();
        std::size_t next_fresh = 0;
        for (i = 1; i <= n; ++i) {
          const std::int32_t k = source[static_cast<std::size_t>(i)];
          if (k > 0)
            table.push_back(state.Workspace[static_cast<std::size_t>(k)]);
          else
            table.push_back(std::move(fresh[next_fresh++]));
        }
      }
    }
    step = 5;
    if (progress != nullptr) progress->SetProgress(100);
    if (in_place)
      RearrangeInPlace(state.Workspace, source, fresh);
    else if (!unchanged)
      state.Workspace = std::move(table);
    state.NewObjectNames = std::move(new_names);
    state.FileInStep = state.FileInStep && unchanged;
    return std::nullopt;
  } catch (const std::exception&) {
    return FixAddRemoveError{step, i};
  }
}

std::optional<FixAddRemoveError> LoadWorkspaceFile(WorkspaceState& state, FileSystem& files,
                                                   const fs::path& program_folder,
                                                   std::span<const std::string> display_names,
                                                   const Messenger& messenger, SplashProgress* progress) {
  const Status read =
      ReadWorkspaceSettings(state, files, program_folder, messenger, WorkspaceReadKind::StartUp);
  if (!display_names.empty()) {
    if (auto error = FixAddRemove(state, display_names, progress)) return error;
  }
  // A file that exists but could not be read is not replaced by fresh records here: the
  // objects' saved parameters and lines in it would be lost for good. A file that already
  // holds these records is left alone.
  if (read.ok() && !state.FileInStep)
    (void)WriteWorkspaceSettings(state, files, program_folder, messenger, progress);
  return std::nullopt;
}

std::int32_t WorkspaceIndexOf(const WorkspaceState& workspace, const Catalogue& catalogue,
                              std::int32_t object_index) {
  if (!workspace.HasRecord(object_index) || object_index > catalogue.InvestmentCount ||
      object_index >= static_cast<std::int32_t>(catalogue.InvestmentArray.size()))
    return 0;
  const std::string& name = catalogue.InvestmentArray[static_cast<size_t>(object_index)].DisplayName;
  return TrimBlanks(workspace.Record(object_index).Name) == TrimBlanks(name) ? object_index : 0;
}

}  // namespace pk
