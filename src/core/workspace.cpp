// Reading, writing and synchronising the workspace file.
#include "core/workspace.h"

#include <algorithm>
#include <exception>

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

// The old record (1..m) of the object named `name` at catalogue position i, or 0.
std::int32_t FindOldRecord(const std::vector<WorkspaceRecord>& old, std::int32_t m, std::int32_t i,
                           const std::string& name) {
  auto matches = [&](std::int32_t k) { return TrimBlanks(old[static_cast<std::size_t>(k)].Name) == name; };
  for (std::int32_t k = std::max(1, i - kSearchWindow); k <= std::min(i + kSearchWindow, m); ++k)
    if (matches(k)) return k;
  for (std::int32_t k = 1; k <= m; ++k)
    if (matches(k)) return k;
  return 0;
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

fs::path WorkspaceFilePath(const FileSystem& files, const fs::path& program_folder) {
  return files.FindNoCase(program_folder, std::string(kWorkspaceFileName))
      .value_or(program_folder / kWorkspaceFileName);
}

Status ReadWorkspaceSettings(WorkspaceState& state, const FileSystem& files, const fs::path& program_folder,
                             const Messenger& messenger, WorkspaceReadKind kind) {
  const auto file = ReadRecordFile(files, WorkspaceFilePath(files, program_folder), kWorkspaceRecordSize);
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
  for (std::int32_t i = 1; i <= count; ++i) {
    PackWorkspaceRecord(state.Record(i), writer.Add());
    if (progress != nullptr) progress->SetProgress(static_cast<int>(std::int64_t{i} * 100 / count));
  }
  const Status written = writer.WriteTo(files, WorkspaceFilePath(files, program_folder));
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
    std::vector<WorkspaceRecord> table(1);
    table.reserve(display_names.size() + 1);
    if (state.WorkspaceCount() == 0) {
      step = 2;
      for (i = 1; i <= n; ++i) table.push_back(FreshWorkspaceRecord(display_names[i - 1]));
    } else {
      step = 3;
      const std::vector<WorkspaceRecord>& old = state.Workspace;
      const std::int32_t m = state.WorkspaceCount();
      unchanged = n == m;
      step = 4;
      for (i = 1; i <= n; ++i) {
        if (progress != nullptr) progress->SetProgress(RoundedPercent(i, n));
        const std::string name = ComparableName(display_names[i - 1]);
        const std::int32_t k = FindOldRecord(old, m, i, name);
        unchanged = unchanged && k == i;
        if (k > 0) {
          // The whole record, FishNet range included, so a saved range survives restarts.
          table.push_back(old[static_cast<std::size_t>(k)]);
        } else {
          table.push_back(FreshWorkspaceRecord(display_names[i - 1]));
          new_names.push_back(table.back().Name);
        }
      }
    }
    step = 5;
    if (progress != nullptr) progress->SetProgress(100);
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

}  // namespace pk
