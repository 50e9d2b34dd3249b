// One data folder reached by two spellings (a symbolic link and the folder itself) has one
// workspace: the key is the folder's canonical path, and a claim or a hashed file stored
// under today's spelling of the folder is still found. On disk, in a fresh folder.
#include <gtest/gtest.h>

#include "core/workspace.h"
#include "support/temp_folder.h"

namespace pk {
namespace {

std::string Text(const FileSystem& files, const fs::path& path) {
  const auto bytes = files.ReadAll(path);
  return bytes.ok() ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// A program folder, a data folder and a link to the data folder.
struct Folders {
  test::TempFolder temp{"pk-workspace-spellings"};
  fs::path program = temp.path() / "program";
  fs::path data = temp.path() / "data";
  fs::path link = temp.path() / "link";
  FileSystem& files = DiskFileSystem();
  const std::vector<std::string> catalogue = {"Norrverk", "Sjöbank"};

  Folders() {
    fs::create_directories(program);
    fs::create_directories(data);
    fs::create_directory_symlink(data, link);
  }
  std::string Key(const fs::path& folder) const { return WorkspaceFolderKey(false, folder.string()); }
  std::string Select(const fs::path& folder) {
    WorkspaceState state;
    TakeWorkspaceFile(state, files, program, ChooseWorkspaceFile(files, program, Key(folder), catalogue));
    return state.FileName;
  }
};

TEST(WorkspaceFolderSpellings, AKeyNamesTheFolderItself) {
  Folders f;
  const std::string key = CanonicalWorkspaceFolderKey(f.files, f.Key(f.data));
  EXPECT_EQ(CanonicalWorkspaceFolderKey(f.files, f.Key(f.link)), key);
  EXPECT_EQ(CanonicalWorkspaceFolderKey(f.files, f.Key(f.link / ".." / "link" / ".")), key);
  EXPECT_EQ(CanonicalWorkspaceFolderKey(f.files, WorkspaceFolderKey(true, f.link.string())),
            "MS:" + key.substr(3));
  EXPECT_EQ(key.substr(0, 3), "PK:");
  EXPECT_EQ(key.back(), '/');
  EXPECT_EQ(CanonicalWorkspaceFolderKey(f.files, "no key"), "no key");
}

// The first start claims "wspset.dat" with the canonical key; the other spelling finds it.
TEST(WorkspaceFolderSpellings, EitherSpellingFindsTheClaimOfTheOther) {
  for (const bool link_first : {false, true}) {
    SCOPED_TRACE(link_first ? "link first" : "folder first");
    Folders f;
    const fs::path first = link_first ? f.link : f.data;
    const fs::path second = link_first ? f.data : f.link;
    EXPECT_EQ(f.Select(first), "wspset.dat");
    const std::string claim = Text(f.files, f.program / kWorkspaceOwnerFileName);
    EXPECT_EQ(claim, CanonicalWorkspaceFolderKey(f.files, f.Key(f.data)) + "\n");
    EXPECT_EQ(f.Select(second), "wspset.dat");
    EXPECT_EQ(Text(f.files, f.program / kWorkspaceOwnerFileName), claim);
  }
}

// A program folder of the lexical keys: "wspset.folder" names the folder as spelt through
// the link. The folder itself finds it, and the claim is spelt canonically from then on, so
// it outlives the link.
TEST(WorkspaceFolderSpellings, AClaimUnderTodaysSpellingIsStillFound) {
  Folders f;
  ASSERT_TRUE(ClaimWorkspaceFile(f.files, f.program, f.Key(f.link)).ok());
  EXPECT_EQ(Text(f.files, f.program / kWorkspaceOwnerFileName), f.Key(f.link) + "\n");
  EXPECT_EQ(f.Select(f.data), "wspset.dat");
  const std::string key = CanonicalWorkspaceFolderKey(f.files, f.Key(f.data));
  EXPECT_EQ(Text(f.files, f.program / kWorkspaceOwnerFileName), key + "\n");
  fs::remove(f.link);
  EXPECT_EQ(f.Select(f.data), "wspset.dat");
}

// "wspset.dat" belongs to another folder; this one's hashed file was named after the
// link's spelling. The next start through the link renames it to the canonical name, which
// both spellings find from then on, with its bytes.
TEST(WorkspaceFolderSpellings, AHashedFileUnderTodaysSpellingIsStillFound) {
  Folders f;
  ASSERT_TRUE(ClaimWorkspaceFile(f.files, f.program, WorkspaceFolderKey(true, "/elsewhere/")).ok());
  const std::string spelt = WorkspaceFileNameOf(f.Key(f.link));
  const std::string own = WorkspaceFileNameOf(CanonicalWorkspaceFolderKey(f.files, f.Key(f.data)));
  ASSERT_NE(spelt, own);
  const std::string records = "records of the folder";
  ASSERT_TRUE(
      f.files
          .WriteAtomic(f.program / spelt,
                       std::span(reinterpret_cast<const std::uint8_t*>(records.data()), records.size()))
          .ok());
  EXPECT_EQ(f.Select(f.link), own);
  EXPECT_EQ(Text(f.files, f.program / own), records);
  EXPECT_FALSE(f.files.Exists(f.program / spelt));
  EXPECT_EQ(f.Select(f.data), own);
  EXPECT_EQ(Text(f.files, f.program / own), records);
}

}  // namespace
}  // namespace pk
