// One workspace per data folder: which file of the program folder a folder's table lives
// in, how "wspset.dat" of an earlier version finds the folder it belongs to, and a look at
// another folder and back through the start-up load.
#include <gtest/gtest.h>

#include <optional>

#include "core/workspace.h"
#include "platform/message_presenter.h"

namespace pk {
namespace {

using Names = std::vector<std::string>;

const fs::path kFolder = "/prog";
const std::string kOwn = WorkspaceFolderKey(false, "/data/own/");
const std::string kOther = WorkspaceFolderKey(true, "/data/ms/");

Bytes FileOf(const std::vector<std::string>& names) {
  WorkspaceState state;
  for (const std::string& name : names) state.Workspace.push_back(FreshWorkspaceRecord(name));
  MemoryFileSystem files;
  (void)WriteWorkspaceSettings(state, files, kFolder, {});
  return *files.Get(kFolder / kWorkspaceFileName);
}

std::string Text(const Bytes* bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// The file chosen for the folder `key`, with the choice's writes made, as the start-up
// load makes them.
void Select(WorkspaceState& state, FileSystem& files, std::string_view key, const Names& catalogue) {
  TakeWorkspaceFile(state, files, kFolder, ChooseWorkspaceFile(files, kFolder, key, catalogue));
}

TEST(WorkspaceFolders, KeysAndNames) {
  // A folder typed with or without its last "/", or with "." parts, is one folder; the
  // storage mode makes another workspace.
  EXPECT_EQ(WorkspaceFolderKey(false, "/data/own"), "PK:/data/own/");
  EXPECT_EQ(WorkspaceFolderKey(false, "/data/./own//"), "PK:/data/own/");
  EXPECT_EQ(WorkspaceFolderKey(true, "/data/own/"), "MS:/data/own/");
  EXPECT_EQ(WorkspaceFileNameOf(kOwn), WorkspaceFileNameOf("PK:/data/own/"));
  EXPECT_NE(WorkspaceFileNameOf(kOwn), WorkspaceFileNameOf(WorkspaceFolderKey(true, "/data/own/")));
  EXPECT_EQ(WorkspaceFileNameOf(kOwn).size(), std::string("wspset-0123456789abcdef.dat").size());
}

TEST(WorkspaceFolders, EachFolderFindsItsOwnFile) {
  struct Row {
    const char* name;
    std::optional<std::string> owner;  // "wspset.folder"
    std::optional<Names> shared;       // the records of "wspset.dat"
    bool own_file;                     // the folder's hashed file exists
    Names catalogue;
    bool shared_chosen;
    const char* owner_after;
  };
  const Row rows[] = {
      {"a new program folder: claimed by the first catalogue",
       {},
       {},
       false,
       {"A", "B"},
       true,
       "PK:/data/own/\n"},
      {"claimed by this folder", kOwn + "\n", Names{"A"}, false, {"X"}, true, "PK:/data/own/\n"},
      {"claimed by another folder", kOther + "\n", Names{"A"}, false, {"A"}, false, "MS:/data/ms/\n"},
      {"an earlier version's file of this folder (an object added since)",
       {},
       Names{"A", "B", "C"},
       false,
       {"A", "B", "D", "E"},
       true,
       "PK:/data/own/\n"},
      {"an earlier version's file of another folder",
       {},
       Names{"A", "B", "C"},
       false,
       {"A", "X", "Y"},
       false,
       "<none>"},
      // The claim needs more than half of the records named: half is not enough.
      {"an earlier version's file, half of whose records this catalogue names",
       {},
       Names{"A", "B", "C", "D"},
       false,
       {"A", "B", "X"},
       false,
       "<none>"},
      {"an earlier version's file, one record past half of it named",
       {},
       Names{"A", "B", "C", "D", "E"},
       false,
       {"A", "B", "C", "X"},
       true,
       "PK:/data/own/\n"},
      {"an earlier version's empty file", {}, Names{}, false, {"X"}, true, "PK:/data/own/\n"},
      {"a catalogue without objects claims nothing", {}, {}, false, {}, false, "<none>"},
      {"the folder's own file comes first", {}, Names{"A"}, true, {"A"}, false, "<none>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem files;
    files.AddFolder(kFolder);
    if (row.owner) files.Put(kFolder / kWorkspaceOwnerFileName, *row.owner);
    if (row.shared) files.Put(kFolder / kWorkspaceFileName, FileOf(*row.shared));
    if (row.own_file) files.Put(kFolder / WorkspaceFileNameOf(kOwn), FileOf({"A"}));
    const Bytes* shared_before = files.Get(kFolder / kWorkspaceFileName);
    const Bytes kept = shared_before ? *shared_before : Bytes{};
    WorkspaceState state;
    Select(state, files, kOwn, row.catalogue);
    EXPECT_EQ(state.FileName,
              row.shared_chosen ? std::string(kWorkspaceFileName) : WorkspaceFileNameOf(kOwn));
    EXPECT_EQ(Text(files.Get(kFolder / kWorkspaceOwnerFileName)), row.owner_after);
    if (shared_before) {
      EXPECT_EQ(*files.Get(kFolder / kWorkspaceFileName), kept);
    }
  }
}

// An owner file that cannot be read gives no leave to claim "wspset.dat" again.
TEST(WorkspaceFolders, AnUnreadableOwnerFileIsNotReplaced) {
  MemoryFileSystem files;
  files.AddFolder(kFolder);
  files.Put(kFolder / kWorkspaceOwnerFileName, kOther + "\n");
  files.FailReadsOf(kFolder / kWorkspaceOwnerFileName);
  WorkspaceState state;
  Select(state, files, kOwn, {"A"});
  EXPECT_EQ(state.FileName, WorkspaceFileNameOf(kOwn));
  EXPECT_EQ(Text(files.Get(kFolder / kWorkspaceOwnerFileName)), kOther + "\n");
}

// A folder's hashed file that cannot take its canonical name is used where it is: a table
// read from the new name would find no file and start empty, and the folder's records,
// left under the old one, would be lost to it.
TEST(WorkspaceFolders, AHashedFileThatCannotBeRenamedIsUsedWhereItIs) {
  MemoryFileSystem files;
  files.AddFolder(kFolder);
  const std::string own = WorkspaceFileNameOf(kOwn);
  const fs::path spelt = kFolder / WorkspaceFileNameOf(WorkspaceFolderKey(false, "/data/link/"));
  files.Put(spelt, FileOf({"A"}));
  files.FailRenamesTo(kFolder / own);
  WorkspaceState state;
  TakeWorkspaceFile(state, files, kFolder, {own, std::nullopt, spelt});
  EXPECT_EQ(state.FileName, spelt.filename().string());
  EXPECT_EQ(*files.Get(spelt), FileOf({"A"}));
  EXPECT_EQ(files.Get(kFolder / own), nullptr);
}

// The start-up load over one folder, another and the first again: the first folder's
// records come back whole, and the other folder's namesake never had them.
TEST(WorkspaceFolders, ALookAtAnotherFolderDropsNothing) {
  MemoryFileSystem files;
  files.AddFolder(kFolder);
  RecordingPresenter presenter;
  LanguageState language;
  const Messenger messenger{&presenter, &language};
  const auto start = [&](const std::string& key, const std::vector<std::string>& catalogue) {
    WorkspaceState state;
    Select(state, files, key, catalogue);
    EXPECT_FALSE(LoadWorkspaceFile(state, files, kFolder, catalogue, messenger).has_value());
    return state;
  };
  const std::vector<std::string> own = {"Norrverk", "Sjöbank"};
  WorkspaceState first = start(kOwn, own);
  first.Record(2).Parameters.MAV1 = 33;
  first.Record(2).Lines.Line(1, 4).InUse = kFlagTrue;
  ASSERT_TRUE(WriteWorkspaceSettings(first, files, kFolder, messenger).ok());
  const Bytes stored = *files.Get(kFolder / kWorkspaceFileName);

  const WorkspaceState other = start(kOther, {"Sjöbank", "Vattenfors"});
  EXPECT_EQ(other.Record(1), FreshWorkspaceRecord("Sjöbank"));

  const WorkspaceState again = start(kOwn, own);
  EXPECT_EQ(*files.Get(kFolder / kWorkspaceFileName), stored);
  EXPECT_EQ(again.Record(2), first.Record(2));
  EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace pk
