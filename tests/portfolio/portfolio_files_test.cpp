// The object and transaction files: golden records, round trips, damaged and foreign
// files, and saves that must replace both files or neither.
#include "portfolio/portfolio_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "portfolio_test_helpers.h"
#include "support/temp_folder.h"

namespace pk {
namespace {

using test::Buy;
using test::Cash;
using test::Enter;
using test::WithObjects;

// Bytes from text: "\xNN" escapes stay bytes (the files are Windows-1252).
Bytes B(std::string_view text) {
  // Each char is stored as one byte, so escapes such as "\xE4" stay single Windows-1252 bytes
  // rather than becoming multi-byte text.
  return Bytes(text.begin(), text.end());
}
// Bytes from hexadecimal pairs; blanks between them are for the reader.
Bytes Hex(std::string_view hex) {
  // Reads two hex digits at each non-blank position and then skips past the second one. Blanks are
  // allowed only between pairs, never inside one.
  Bytes out;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] == ' ') continue;
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    ++i;
  }
  return out;
}
// Joins the parts in order, so a record can be written as the sequence of its fields.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A 20-byte field of zero bytes, used for an empty name or kind. It is not the same as a field of
// blanks.
const Bytes kZeros(20, 0);

// Three records worked out by hand: a buy of 100 ABJ at 10,50 with commission 50 on
// 2024-02-01 (day 45323), a deposit of 5000 the next day, and a dividend of "0,1" (the
// float 0.1 widened) on the day after.
// Each record: ObjectName, KindText, then TradeDate, Price, Courtage, Volume | Amount and
// the three flags.
// clang-format off
const Bytes kGoldenTransactions = Cat({
    B("ABJ                 "), kZeros,
    Hex("00 00 00 00 60 21 e6 40  00 00 28 41  00 00 48 42  00 00 c8 42"),
    Hex("00 00 00 00 00 00 00 00  ff ff  ff ff  00 00"),
    kZeros, B("Ins\xE4ttning          "),
    Hex("00 00 00 00 80 21 e6 40  00 00 00 00  00 00 00 00  00 00 00 00"),
    Hex("00 00 00 00 00 88 b3 40  00 00  00 00  ff ff"),
    B("Volby B             "), B("Utdelning           "),
    Hex("00 00 00 00 a0 21 e6 40  00 00 00 00  00 00 00 00  00 00 00 00"),
    Hex("00 00 00 a0 99 99 b9 3f  00 00  00 00  ff ff"),
});
// clang-format on

PortfolioState GoldenPortfolio() {
  // The three entries become Transactions[1] to [3] in this order. Slot 0 is unused, as the size
  // check in TransactionFileLength shows.
  PortfolioState p = WithObjects({"ABJ", "Volby B"});
  Enter(p, {Buy("ABJ", 45323, 100, 10.5f, 50), Cash("Insättning", 45324, 5000, true),
            Cash("Utdelning", 45325, static_cast<double>(0.1f), true, "Volby B")});
  return p;
}

TEST(PortfolioFiles, GoldenRecordsOfBothFiles) {
  const PortfolioState p = GoldenPortfolio();
  // Three records of 74 bytes each, with no header, so the transaction file is exactly 222 bytes.
  EXPECT_EQ(EncodeTransactionFile(p), kGoldenTransactions);
  // The object file is a 20-byte header followed by each object name padded with blanks to 20
  // bytes. The second argument only chooses which header is written.
  EXPECT_EQ(EncodePortfolioFile(p, false), B("Selvinmark PortfolioABJ                 Volby B             "));
  EXPECT_EQ(EncodePortfolioFile(p, true), B("Pelmora Kastrin PortABJ                 Volby B             "));
}

TEST(PortfolioFiles, ReadThenWriteGivesTheSameBytes) {
  MemoryFileSystem files;
  // The second name holds raw Windows-1252 bytes and a double blank, so the round trip must keep
  // both exactly.
  const Bytes objects = B("Selvinmark Portfolio\xD6stra  \xE5ker         ABJ                 ");
  files.Put("/p/Min.prt", objects);
  files.Put("/p/Min.trn", kGoldenTransactions);
  PortfolioState p;
  // The read returns a status carrying a flag, and dereferencing it gives whether the file was
  // accepted.
  ASSERT_TRUE(*ReadPortfolioFile(files, p, "/p/Min.prt", false));
  ASSERT_TRUE(ReadTransactionFile(files, p, "/p/Min.trn").ok());
  EXPECT_EQ(p.PortfolioObjects[1], ToFixedName("Östra  åker"));
  // A zero-filled field reads back as 20 NULs rather than being trimmed or turned into blanks,
  // which is what lets the bytes be written back unchanged.
  EXPECT_EQ(p.Transactions[1].KindText, std::string(20, '\0'));
  EXPECT_EQ(p.Transactions[2].ObjectName, std::string(20, '\0'));
  // The stored double is the float 0.1 widened, not the double 0.1, so the comparison must use the
  // same widening.
  EXPECT_EQ(p.Transactions[3].Amount, static_cast<double>(0.1f));

  // The transaction file's path comes from the object file's path, so Copy.prt also produces
  // Copy.trn.
  ASSERT_TRUE(SavePortfolioFiles(files, p, "/q/Copy.prt", false).ok());
  EXPECT_EQ(*files.Get("/q/Copy.prt"), objects);
  EXPECT_EQ(*files.Get("/q/Copy.trn"), kGoldenTransactions);
}

struct ObjectFileCase {
  const char* name;
  Bytes bytes;
  bool metastock_mode;
  bool valid;
  std::vector<std::string> objects;  // after the read; the list held ["Old"] before
};

class ObjectFile : public ::testing::TestWithParam<ObjectFileCase> {};

// Each case starts from a list holding only "Old", so a refused file shows up as that list left
// unchanged.
TEST_P(ObjectFile, Reads) {
  const ObjectFileCase& c = GetParam();
  MemoryFileSystem files;
  files.Put("/p/x.prt", c.bytes);
  PortfolioState p = WithObjects({"Old"});
  auto valid = ReadPortfolioFile(files, p, "/p/x.prt", c.metastock_mode);
  // A well-formed but foreign or miscased header is a successful read whose flag is false. Only
  // I/O and truncation problems make the status itself fail.
  ASSERT_TRUE(valid.ok());
  EXPECT_EQ(*valid, c.valid);
  std::vector<std::string> objects;
  // Objects are counted from 1 to PortfolioObjectCount. The names are trimmed only here, for
  // comparison.
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k)
    objects.emplace_back(TrimBlanks(p.PortfolioObjects[k]));
  EXPECT_EQ(objects, c.objects);
}

const std::string kOwnHeader = "Selvinmark Portfolio";
const std::string kMsHeader = "Pelmora Kastrin Port";

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectFile,
    ::testing::Values(
        ObjectFileCase{"HeaderOnlyIsAValidEmptyPortfolio", B(kOwnHeader), false, true, {}},
        ObjectFileCase{"EmptyFileIsRefused", {}, false, false, {"Old"}},
        ObjectFileCase{
            "TwoRecordsHoldOneObject", B(kOwnHeader + "ABJ                 "), false, true, {"ABJ"}},
        ObjectFileCase{"HeaderDifferingInCaseIsRefused",
                       B("selvinmark portfolioABJ                 "),
                       false,
                       false,
                       {"Old"}},
        ObjectFileCase{"OwnHeaderRefusedInMetaStockMode", B(kOwnHeader), true, false, {"Old"}},
        ObjectFileCase{"MetaStockHeaderRefusedInOwnMode", B(kMsHeader), false, false, {"Old"}},
        ObjectFileCase{
            "MetaStockHeaderAccepted", B(kMsHeader + "ABJ                 "), true, true, {"ABJ"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TransactionFileCase {
  const char* name;
  size_t length;
  std::int32_t count;  // -1: refused as cut, the list as it was
};
class TransactionFileLength : public ::testing::TestWithParam<TransactionFileCase> {};
TEST_P(TransactionFileLength, ReadsWholeRecordsAndRefusesACutOne) {
  MemoryFileSystem files;
  // Each case keeps only the first length bytes of the golden file. For example, 148 is two whole
  // records, 75 is one record and a byte, and 221 is one byte short of three records.
  files.Put("/p/x.trn", Bytes(kGoldenTransactions.begin(), kGoldenTransactions.begin() + GetParam().length));
  // The golden portfolio already holds three transactions, so a refused read can be checked to
  // leave them in place.
  PortfolioState p = GoldenPortfolio();
  const std::vector<Transaction> before = p.Transactions;
  const Status read = ReadTransactionFile(files, p, "/p/x.trn");
  if (GetParam().count < 0) {
    EXPECT_EQ(read.code(), ErrorCode::Truncated);
    EXPECT_EQ(p.Transactions, before);
    EXPECT_EQ(p.TransactionCount, 3);
    return;
  }
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(p.TransactionCount, GetParam().count);
  // One more than the count, because slot 0 is unused.
  EXPECT_EQ(p.Transactions.size(), static_cast<size_t>(GetParam().count) + 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, TransactionFileLength,
                         ::testing::Values(TransactionFileCase{"Empty", 0, 0},
                                           TransactionFileCase{"Two", 148, 2},
                                           TransactionFileCase{"AByte", 1, -1},
                                           TransactionFileCase{"OneAndAByte", 75, -1},
                                           TransactionFileCase{"TwoAndAHalf", 185, -1},
                                           TransactionFileCase{"AByteShortOfThree", 221, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An object file cut inside a record is refused, not read as the records that fit.
TEST(PortfolioFiles, AnObjectFileCutInsideARecordIsRefused) {
  // The first file is 19 bytes, one short of the header. The second is a header, one record and a
  // 10-byte fragment.
  for (const Bytes& bytes :
       {B("Selvinmark Portfoli"), B(kOwnHeader + "ABJ                 " + "0123456789")}) {
    MemoryFileSystem files;
    files.Put("/p/x.prt", bytes);
    PortfolioState p = WithObjects({"Old"});
    EXPECT_EQ(ReadPortfolioFile(files, p, "/p/x.prt", false).status().code(), ErrorCode::Truncated);
    EXPECT_EQ(test::ObjectNames(p), std::vector<std::string>{"Old"});
  }
}

TEST(PortfolioFiles, MetaStockSaveReadsBackInThatMode) {
  MemoryFileSystem files;
  ASSERT_TRUE(SavePortfolioFiles(files, GoldenPortfolio(), "/p/ms.prt", true).ok());
  // Only the first 20 bytes, the header, are checked to be the MetaStock one.
  EXPECT_EQ(Bytes(files.Get("/p/ms.prt")->begin(), files.Get("/p/ms.prt")->begin() + 20), B(kMsHeader));
  PortfolioState p;
  EXPECT_TRUE(*ReadPortfolioFile(files, p, "/p/ms.prt", true));
  EXPECT_EQ(p.PortfolioObjectCount, 2);
  // The whole vector is compared, slot 0 included, not just the names.
  EXPECT_EQ(p.PortfolioObjects, GoldenPortfolio().PortfolioObjects);
}

TEST(PortfolioFiles, MissingAndUnreadableFilesAreToldApartAndChangeNothing) {
  MemoryFileSystem files;
  files.Put("/p/bad.prt", B(kOwnHeader));
  files.Put("/p/bad.trn", kGoldenTransactions);
  files.FailReadsOf("/p/bad.prt");
  files.FailReadsOf("/p/bad.trn");
  const PortfolioState before = GoldenPortfolio();
  PortfolioState p = before;
  // A missing file and a failing read give different codes, and neither may touch the objects or
  // the transactions.
  EXPECT_EQ(ReadPortfolioFile(files, p, "/p/gone.prt", false).status().code(), ErrorCode::NotFound);
  EXPECT_EQ(ReadTransactionFile(files, p, "/p/gone.trn").code(), ErrorCode::NotFound);
  EXPECT_EQ(ReadPortfolioFile(files, p, "/p/bad.prt", false).status().code(), ErrorCode::ReadFailed);
  EXPECT_EQ(ReadTransactionFile(files, p, "/p/bad.trn").code(), ErrorCode::ReadFailed);
  EXPECT_EQ(p.PortfolioObjects, before.PortfolioObjects);
  EXPECT_EQ(p.Transactions, before.Transactions);
}

TEST(PortfolioFiles, TransactionPathReplacesTheLastThreeCharacters) {
  EXPECT_EQ(TransactionFilePath("/p/Min.prt"), "/p/Min.trn");
  // Whatever the last three characters are, they are replaced. There is no check for a dot or for
  // the case of the extension.
  EXPECT_EQ(TransactionFilePath("y.txt"), "y.trn");
  EXPECT_EQ(TransactionFilePath("/p/Mitt.PRT"), "/p/Mitt.trn");
  // The expected result drops all of "åäö", so the three replaced characters here are these
  // letters.
  EXPECT_EQ(TransactionFilePath("/p/xåäö"), "/p/xtrn");
}

// A failure anywhere in a save leaves both old files byte for byte and reports which file.
TEST(PortfolioFiles, FailedSaveLeavesBothOldFiles) {
  const Bytes old_prt = B(kOwnHeader + "Old                 ");
  // One 74-byte record filled with 7s. Its content does not matter as long as any change to it can
  // be seen.
  const Bytes old_trn(74, 7);
  // Each fault gets its own file system, so failures cannot leak from one case into the next.
  const auto fresh = [&] {
    MemoryFileSystem files;
    files.Put("/p/Min.prt", old_prt);
    files.Put("/p/Min.trn", old_trn);
    return files;
  };
  // Even indexes fail the object file and odd ones fail the transaction file, first at the write
  // and then at the rename.
  const std::function<void(MemoryFileSystem&)> faults[] = {
      [](MemoryFileSystem& f) { f.FailWritesOf("/p/Min.prt"); },
      [](MemoryFileSystem& f) { f.FailWritesOf("/p/Min.trn"); },
      [](MemoryFileSystem& f) { f.FailRenamesTo("/p/Min.prt"); },
      [](MemoryFileSystem& f) { f.FailRenamesTo("/p/Min.trn"); },
  };
  for (size_t i = 0; i < std::size(faults); ++i) {
    MemoryFileSystem files = fresh();
    faults[i](files);
    const PortfolioFileWrites saved = SavePortfolioFiles(files, GoldenPortfolio(), "/p/Min.prt", false);
    EXPECT_FALSE(saved.ok()) << i;
    // Only the file that was hit is reported as failed, so ObjectFile is ok exactly for the odd
    // indexes.
    EXPECT_EQ(saved.ObjectFile.ok(), i % 2 == 1) << i;
    EXPECT_EQ(saved.TransactionFile.ok(), i % 2 == 0) << i;
    EXPECT_EQ(*files.Get("/p/Min.prt"), old_prt) << i;
    EXPECT_EQ(*files.Get("/p/Min.trn"), old_trn) << i;
    // No temporary or half-written file may remain next to the two originals.
    EXPECT_EQ(files.Paths(), (std::vector<std::string>{"/p/Min.prt", "/p/Min.trn"})) << i;
  }
}

TEST(PortfolioFiles, SaveToAMissingFolderReportsBothFilesAndWritesNothing) {
  test::TempFolder dir("pk-portfolio");
  RealFileSystem disk;
  const PortfolioFileWrites saved =
      SavePortfolioFiles(disk, GoldenPortfolio(), dir.path() / "no" / "Min.prt", false);
  EXPECT_FALSE(saved.ObjectFile.ok());
  EXPECT_FALSE(saved.TransactionFile.ok());
  // Nothing at all appears in the temporary folder, so both writes failed before creating any
  // file.
  EXPECT_TRUE(disk.List(dir.path()).empty());
}

TEST(PortfolioFiles, EmptyTransactionListWritesAnEmptyFile) {
  MemoryFileSystem files;
  ASSERT_TRUE(SavePortfolioFiles(files, WithObjects({"ABJ"}), "/p/a.prt", false).ok());
  // No transactions means a zero-length file, which reads back as an empty list, as the "Empty"
  // length case shows.
  EXPECT_TRUE(files.Get("/p/a.trn")->empty());
}

}  // namespace
}  // namespace pk
