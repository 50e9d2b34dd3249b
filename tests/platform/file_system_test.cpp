// The disk seam: atomic writes and case-insensitive lookups on a real folder.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace pk {
namespace {

// Each test works in its own folder under the system temp directory, named from the process id and
// the test name, so parallel runs and reruns do not share files.
class DiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pk-fs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same pid and test name left, so the List checks
    // start from an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Owner permissions are put back before removal because FailedWriteKeepsTheOldFile takes the
    // write bit away; if that test stops before restoring it, remove_all could not delete the
    // folder's entries.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // Reads the bytes straight from disk rather than through RealFileSystem, so the contents are
  // checked independently of the code under test.
  static std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
  RealFileSystem disk_;
};

TEST_F(DiskTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  const Bytes first{'o', 'l', 'd'}, second{'n', 'e', 'w', '!'};
  ASSERT_TRUE(disk_.WriteAtomic(dir_ / "a.dat", first).ok());
  ASSERT_TRUE(disk_.WriteAtomic(dir_ / "a.dat", second).ok());
  EXPECT_EQ(Text(dir_ / "a.dat"), "new!");
  // A listing of just "a.dat" shows that the two atomic writes left no temporary beside the file.
  EXPECT_EQ(disk_.List(dir_), std::vector<std::string>{"a.dat"});
  auto read = disk_.ReadAll(dir_ / "a.dat");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, second);
}

TEST_F(DiskTest, FailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(disk_.WriteAtomic(dir_ / "a.dat", Bytes{'o', 'l', 'd'}).ok());
  // Root ignores permission bits, so the non-root branch could not make the write fail for root.
  if (::geteuid() == 0) {
    // root ignores folder permissions: make the rename impossible instead.
    fs::create_directories(dir_ / "b.dat" / "inner");
    const Status s = disk_.WriteAtomic(dir_ / "b.dat", Bytes{'x'});
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.code(), ErrorCode::WriteFailed);
    EXPECT_TRUE(fs::is_directory(dir_ / "b.dat" / "inner"));
  } else {
    // Without the write bit on the folder, no new entry can be created in it or renamed into it;
    // the bit is put back right after so the checks below and TearDown still work.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(disk_.WriteAtomic(dir_ / "a.dat", Bytes{'n', 'e', 'w'}).ok());
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(Text(dir_ / "a.dat"), "old");
  // Any name containing ".tmp" would count as a temporary left behind by the failed write.
  for (const auto& name : disk_.List(dir_)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(DiskTest, MissingFileAndFolder) {
  EXPECT_EQ(disk_.ReadAll(dir_ / "none").status().code(), ErrorCode::NotFound);
  EXPECT_FALSE(disk_.WriteAtomic(dir_ / "no-folder" / "x", Bytes{1}).ok());
  // A missing folder lists as empty rather than reporting an error.
  EXPECT_TRUE(disk_.List(dir_ / "no-folder").empty());
}

TEST_F(DiskTest, FindNoCaseTriesExactNameFirst) {
  ASSERT_TRUE(disk_.WriteAtomic(dir_ / "MASTER", Bytes{1}).ok());
  EXPECT_EQ(disk_.FindNoCase(dir_, "MASTER"), dir_ / "MASTER");
  EXPECT_EQ(disk_.FindNoCase(dir_, "master"), dir_ / "MASTER");
  // "EMASTER" only contains the stored name, and it gives no match: the whole name has to match.
  EXPECT_EQ(disk_.FindNoCase(dir_, "EMASTER"), std::nullopt);
}

TEST_F(DiskTest, SizeRangesAndCaseInsensitivePaths) {
  ASSERT_TRUE(disk_.WriteAtomic(dir_ / "Prices.PRC", Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}).ok());
  EXPECT_EQ(*disk_.FileSize(dir_ / "Prices.PRC"), 10u);
  EXPECT_EQ(*disk_.ReadRange(dir_ / "Prices.PRC", 6, 3), (Bytes{6, 7, 8}));
  EXPECT_EQ(*disk_.ReadRange(dir_ / "Prices.PRC", 8, 5), (Bytes{8, 9}));  // cut at the end
  // An offset past the end gives an empty range rather than an error.
  EXPECT_TRUE(disk_.ReadRange(dir_ / "Prices.PRC", 20, 4)->empty());
  EXPECT_EQ(disk_.FileSize(dir_ / "none").status().code(), ErrorCode::NotFound);
  EXPECT_EQ(disk_.ReadRange(dir_ / "none", 0, 1).status().code(), ErrorCode::NotFound);
  // A folder that exists gives ReadFailed, not NotFound.
  EXPECT_EQ(disk_.FileSize(dir_).status().code(), ErrorCode::ReadFailed);  // a folder
  EXPECT_EQ(disk_.ReadAll(dir_).status().code(), ErrorCode::ReadFailed);
  EXPECT_EQ(disk_.ResolveNoCase(dir_ / "prices.prc"), dir_ / "Prices.PRC");
  EXPECT_EQ(disk_.ResolveNoCase(dir_ / "Prices.PRC"), dir_ / "Prices.PRC");
  // Where no entry matches, ResolveNoCase returns the path exactly as given.
  EXPECT_EQ(disk_.ResolveNoCase(dir_ / "other.prc"), dir_ / "other.prc");
}

TEST_F(DiskTest, WriteTogetherReplacesBothOrNeither) {
  ASSERT_TRUE(disk_.WriteAtomic(dir_ / "a.prt", Bytes{'o', 'l', 'd'}).ok());
  const Bytes a{'A'}, b{'B'};
  // The second file's folder does not exist: nothing is replaced and no temporary stays.
  const PendingWrite broken[] = {{dir_ / "a.prt", a}, {dir_ / "missing" / "a.trn", b}};
  const std::vector<Status> failed = WriteTogether(disk_, broken);
  // WriteTogether returns one Status per pending write, in order; the first reports ok, yet its
  // file still holds "old" because the group failed as a whole.
  EXPECT_TRUE(failed[0].ok());
  EXPECT_EQ(failed[1].code(), ErrorCode::WriteFailed);
  EXPECT_EQ(Text(dir_ / "a.prt"), "old");
  EXPECT_EQ(disk_.List(dir_), (std::vector<std::string>{"a.prt"}));

  const PendingWrite good[] = {{dir_ / "a.prt", a}, {dir_ / "a.trn", b}};
  for (const Status& s : WriteTogether(disk_, good)) EXPECT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(Text(dir_ / "a.prt"), "A");
  EXPECT_EQ(Text(dir_ / "a.trn"), "B");
  EXPECT_EQ(disk_.List(dir_).size(), 2u);
}

TEST_F(DiskTest, CreateFolderMakesOneLevel) {
  EXPECT_TRUE(disk_.CreateFolder(dir_ / "new").ok());
  EXPECT_TRUE(disk_.IsDirectory(dir_ / "new"));
  EXPECT_TRUE(disk_.CreateFolder(dir_ / "new").ok());  // there already
  // CreateFolder makes no missing parents: it fails and leaves "a" uncreated.
  EXPECT_EQ(disk_.CreateFolder(dir_ / "a" / "b").code(), ErrorCode::WriteFailed);
  EXPECT_FALSE(disk_.Exists(dir_ / "a"));
}

// a.prt is already replaced when the rename of a.trn fails, so WriteTogether has to restore "old
// prt" and drop the new a.trn.
TEST(MemoryFileSystem, WriteTogetherPutsBackWhatAFailedRenameReplaced) {
  MemoryFileSystem files;
  files.Put("/p/a.prt", "old prt");
  files.FailRenamesTo("/p/a.trn");  // no old transaction file: the new one must not stay
  const Bytes a{'A'}, b{'B'};
  const PendingWrite writes[] = {{"/p/a.prt", a}, {"/p/a.trn", b}};
  const std::vector<Status> result = WriteTogether(files, writes);
  EXPECT_TRUE(result[0].ok());
  EXPECT_EQ(result[1].code(), ErrorCode::WriteFailed);
  // Only a.prt remains, so neither the new a.trn nor any temporary survived.
  EXPECT_EQ(files.Paths(), (std::vector<std::string>{"/p/a.prt"}));
  EXPECT_EQ(*files.Get("/p/a.prt"), (Bytes{'o', 'l', 'd', ' ', 'p', 'r', 't'}));
}

TEST(MemoryFileSystem, FoldersAndInjectedFailures) {
  MemoryFileSystem files;
  files.Put("/data/a/F1.DAT", "x");
  files.AddFolder("/data/empty");
  EXPECT_TRUE(files.IsDirectory("/data"));
  EXPECT_TRUE(files.IsDirectory("/data/empty"));
  // A folder implied only by a stored file's path lists alongside a folder added on its own.
  EXPECT_EQ(files.List("/data"), (std::vector<std::string>{"a", "empty"}));
  EXPECT_EQ(files.FindNoCase("/data/a", "f1.dat"), fs::path("/data/a/F1.DAT"));
  files.FailWritesOf("/data/a/F1.DAT");
  // An injected write failure leaves the stored bytes as they were.
  EXPECT_FALSE(files.WriteAtomic("/data/a/F1.DAT", Bytes{}).ok());
  EXPECT_EQ(*files.Get("/data/a/F1.DAT"), (Bytes{'x'}));
  // Sizes and ranges go through ReadAll, so injected read failures reach them too.
  EXPECT_EQ(*files.FileSize("/data/a/F1.DAT"), 1u);
  EXPECT_EQ(*files.ReadRange("/data/a/F1.DAT", 0, 9), (Bytes{'x'}));
  files.FailReadsOf("/data/a/F1.DAT");
  EXPECT_EQ(files.FileSize("/data/a/F1.DAT").status().code(), ErrorCode::ReadFailed);
  EXPECT_EQ(files.ReadRange("/data/a/F1.DAT", 0, 1).status().code(), ErrorCode::ReadFailed);
  EXPECT_TRUE(files.CreateFolder("/data/made").ok());
  EXPECT_TRUE(files.IsDirectory("/data/made"));
  // FailWritesOf also refuses CreateFolder on that path, and no folder appears.
  files.FailWritesOf("/data/refused");
  EXPECT_FALSE(files.CreateFolder("/data/refused").ok());
  EXPECT_FALSE(files.IsDirectory("/data/refused"));
}

}  // namespace
}  // namespace pk
