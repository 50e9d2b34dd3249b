// Price files: the record layout, stored dates, ReadPriceFile in own-file mode, the
// MetaStock hand-over, the last-two-records reader and real price series round trips.
#include "core/price_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "core/day_numbers.h"
#include "core/price_file_lib.h"
#include "core/record_io.h"
#include "price_test_helpers.h"
#include "sample_data/sample_writer.h"
#include "support/testdata.h"

namespace pk {
namespace {

using test::Bar;
using test::Series;

// One record by hand: stored date, then open, close, high, low, volume, extra.
void PutRecord(Bytes& bytes, std::int32_t ymd, float open, float close, float high, float low, float volume,
               float extra = 0, std::uint32_t high_date_bytes = 0) {
  // Each record is 32 bytes: bytes 0 to 3 hold the date as yyyymmdd, such as 20240315, bytes 4 to
  // 7 the upper half of the 64-bit stored date, zero by default, and six floats follow at offsets
  // 8 to 28.
  const size_t at = bytes.size();
  bytes.resize(at + 32);
  const std::span<std::uint8_t> r(bytes.data() + at, 32);
  PutI32(r, 0, ymd);
  PutU32(r, 4, high_date_bytes);
  PutF32(r, 8, open);
  PutF32(r, 12, close);
  PutF32(r, 16, high);
  PutF32(r, 20, low);
  PutF32(r, 24, volume);
  PutF32(r, 28, extra);
}

class PriceFiles : public ::testing::Test {
 protected:
  // Comma operator: both assignments run, so reads go to the in-memory files under /data.
  PriceFiles() { store_.Files = &files_, store_.DataFolder = "/data"; }
  Status Read(std::string_view code) { return ReadPriceFile(store_, code, series_, messenger_); }

  MemoryFileSystem files_;
  PriceStore store_;
  RecordingPresenter presenter_;
  LanguageState language_;
  Messenger messenger_{&presenter_, &language_};
  // Starts with two old bars, so each test shows a read replaces them rather than keeping them.
  PriceSeries series_ = Series({Bar(2001, 1, 2, 9), Bar(2001, 1, 3, 9)});  // the previous object's prices
};

// Three records of 32 bytes plus 4 stray bytes make 100, and the partial record is dropped; the
// code padded with spaces still finds ABC.prc.
TEST_F(PriceFiles, HundredByteFileGivesThreeDaysWithCloseSecond) {
  Bytes bytes;
  PutRecord(bytes, 20240315, 1.5f, 2.5f, 3.5f, 0.5f, 1000, 7);
  PutRecord(bytes, 20240318, 2, 3, 4, 1, 2000);
  PutRecord(bytes, 20240319, 3, 4, 5, 2, 3000);
  bytes.insert(bytes.end(), {1, 2, 3, 4});
  files_.Put("/data/ABC.prc", bytes);

  ASSERT_TRUE(Read("ABC                 ").ok());
  ASSERT_EQ(BarCount(series_), 3);
  EXPECT_EQ(series_[0], PriceBar{});
  const PriceBar& first = series_[1];
  EXPECT_EQ(first.Date, ToDayNumber(2024, 3, 15));
  EXPECT_EQ(first.Open, 1.5f);
  // Close is the second float of the record, right after open.
  EXPECT_EQ(first.Close, 2.5f);
  EXPECT_EQ(first.High, 3.5f);
  EXPECT_EQ(first.Low, 0.5f);
  EXPECT_EQ(first.Volume, 1000);
  EXPECT_EQ(first.Extra, 7);
  EXPECT_EQ(series_[3].Date, ToDayNumber(2024, 3, 19));
  // A successful read shows no message.
  EXPECT_TRUE(presenter_.shown().empty());
}

TEST_F(PriceFiles, EmptyFileGivesElementZeroOnly) {
  files_.Put("/data/EMPTY.prc", Bytes{});
  ASSERT_TRUE(Read("EMPTY").ok());
  // An empty file is not an error: the series holds only element 0.
  EXPECT_EQ(series_, PriceSeries(1));
  EXPECT_TRUE(presenter_.shown().empty());
}

TEST_F(PriceFiles, CodeIsLookedUpWithoutRegardToLetterCase) {
  Bytes bytes;
  PutRecord(bytes, 20200102, 1, 2, 3, 1, 5);
  // Both the name and the extension differ in case from the code and ".prc".
  files_.Put("/data/abc.PRC", bytes);
  ASSERT_TRUE(Read("ABC").ok());
  EXPECT_EQ(BarCount(series_), 1);
}

// A missing, unreadable or refused file shows the message and leaves an empty series, not
// the previous object's prices.
TEST_F(PriceFiles, FailuresShowTheMessageAndLeaveAnEmptySeries) {
  files_.Put("/data/LOCKED.prc", Bytes(64, 0));
  files_.FailReadsOf("/data/LOCKED.prc");
  files_.Put("/x.prc", Bytes(64, 0));  // where "../x" would lead
  // Every kind of failure gives the same message and title; an empty or blank code, a
  // parent-directory step and either slash are refused with InvalidArgument, and the existing
  // /x.prc is not read.
  const std::pair<const char*, ErrorCode> rows[] = {
      {"MISSING", ErrorCode::NotFound},     {"LOCKED", ErrorCode::ReadFailed},
      {"", ErrorCode::InvalidArgument},     {"   ", ErrorCode::InvalidArgument},
      {"../x", ErrorCode::InvalidArgument}, {"a/x", ErrorCode::InvalidArgument},
      {"a\\x", ErrorCode::InvalidArgument}, {"..", ErrorCode::InvalidArgument},
  };
  for (const auto& [code, error] : rows) {
    // Reset to one old bar for each row, so each row proves the series comes back empty.
    series_ = Series({Bar(2001, 1, 2, 9)});
    presenter_.Clear();
    const Status s = Read(code);
    EXPECT_EQ(s.code(), error) << '"' << code << '"';
    EXPECT_EQ(series_, PriceSeries(1)) << code;
    ASSERT_EQ(presenter_.shown().size(), 1u) << code;
    EXPECT_EQ(presenter_.last().text, "Felaktig sökväg.");
    EXPECT_EQ(presenter_.last().title, "Felmeddelande");
  }
}

class FakeMetaStock final : public MetaStockPriceSource {
 public:
  // Records each key it is given and answers with one bar dated 4 May 2020.
  Status ReadDailyPrices(std::string_view key, PriceSeries& series) override {
    keys.emplace_back(key);
    series = Series({Bar(2020, 5, 4, 11)});
    return Status::Ok();
  }
  std::vector<std::string> keys;
};

TEST_F(PriceFiles, MetaStockModeHandsTheKeyToTheSource) {
  store_.MetaStockMode = true;
  // With MetaStock mode on but no source set, the read fails with InvalidArgument and shows no
  // message.
  const Status none = Read("/ms/A,,SEJ");
  EXPECT_EQ(none.code(), ErrorCode::InvalidArgument);
  EXPECT_EQ(series_, PriceSeries(1));
  EXPECT_TRUE(presenter_.shown().empty());  // errors go to the caller in this mode

  FakeMetaStock source;
  store_.MetaStock = &source;
  ASSERT_TRUE(Read("/ms/A,,SEJ").ok());
  // The code reaches the source unchanged, slashes and commas included, although own-file mode
  // refuses slashes.
  EXPECT_EQ(source.keys, std::vector<std::string>{"/ms/A,,SEJ"});
  EXPECT_EQ(series_, Series({Bar(2020, 5, 4, 11)}));
}

// Every day of two centuries, with impossible dates between them, through both the single
// conversion and the whole-array one.
TEST(StoredDate, RoundTripsEveryDayOfTwoCenturies) {
  std::vector<PriceBar> bars;
  std::vector<double> expected;
  auto add = [&](std::uint64_t stored, double day) {
    PriceBar bar;
    // The 64-bit stored value is copied bit for bit into Date, the form that decoded records have
    // before conversion.
    std::memcpy(&bar.Date, &stored, sizeof stored);
    bars.push_back(bar);
    expected.push_back(day);
  };
  for (double day = ToDayNumber(1900, 1, 1); day <= ToDayNumber(2100, 12, 31); day += 1) {
    const std::uint64_t stored = PriceFileLib::StoredDate(day);
    // The stored form is the plain yyyymmdd number, for example 20240315.
    ASSERT_EQ(static_cast<long>(stored), YmdFromDayNumber(day));
    ASSERT_EQ(PriceFileLib::DayNumberFromStoredDate(stored), day) << DateToIsoText(day);
    add(stored, day);
    const CalendarDate c = FromDayNumber(day);
    // On the 28th, adding 3 to the stored number names the 31st of that month: 20230128 becomes
    // 20230131, which is day + 3, while 20230228 becomes 20230231, which does not exist and must
    // give day 0.
    if (c.day == 28) add(stored + 3, IsValidDate(c.year, c.month, 31) ? day + 3 : 0);  // the 31st, or none
    // Bit 40 lies in bytes 4 to 7, so anything set in the upper half gives day 0.
    if (c.day == 15) add(stored | (1ull << 40), 0);
  }
  // The whole-array conversion must agree with the single one for every entry, valid and
  // impossible dates alike.
  PriceFileLib::ConvertDates(bars);
  for (size_t i = 0; i < bars.size(); ++i) ASSERT_EQ(bars[i].Date, expected[i]) << i;
}

TEST(StoredDate, ImpossibleDatesGiveDayZero) {
  // 29 February of a non-leap year, month 13, month 0, day 0, 32 April, zero and values with bits
  // above the low 32 all give day 0; the final check shows a real leap day is accepted.
  const std::uint64_t rows[] = {20230229,
                                20231301,
                                20230001,
                                20230100,
                                20230432,
                                0,
                                0xFFFFFFFFu,
                                20240229ull | (1ull << 32),
                                20240229ull | (0x80ull << 56)};
  for (std::uint64_t stored : rows) EXPECT_EQ(PriceFileLib::DayNumberFromStoredDate(stored), 0) << stored;
  EXPECT_EQ(PriceFileLib::DayNumberFromStoredDate(20240229), ToDayNumber(2024, 2, 29));
}

TEST(ConvertPriceDates, ConvertsElementsOneToTheUpperBoundOnly) {
  Bytes bytes;
  for (int k = 0; k < 3; ++k) PutRecord(bytes, 20240101 + k, 1, 1, 1, 1, 1);
  PriceSeries raw(1);
  for (int k = 0; k < 3; ++k) raw.push_back(PriceFileLib::DecodeRecord(std::span(bytes).subspan(32 * k, 32)));
  // Element 0, a copy of a decoded record, still carries a stored date, so any change to it would
  // show.
  raw[0] = raw[1];  // element 0 holding a stored date shows whether it was touched
  const double stored_form = raw[0].Date;
  // Decoded dates hold the stored integer's bits read as a double, a value below 1e-300 for these
  // dates.
  EXPECT_LT(stored_form, 1e-300);  // a forgotten conversion leaves dates near day 0

  PriceSeries only_zero(raw.begin(), raw.begin() + 1);
  // A series holding only element 0 has nothing to convert.
  ConvertPriceDates(only_zero);
  EXPECT_EQ(only_zero[0].Date, stored_form);

  ConvertPriceDates(raw);
  EXPECT_EQ(raw[0].Date, stored_form);
  EXPECT_EQ(raw[1].Date, ToDayNumber(2024, 1, 1));
  EXPECT_EQ(raw[3].Date, ToDayNumber(2024, 1, 3));
}

TEST(ReadLastTwo, DeliversTheLastTwoWholeRecords) {
  MemoryFileSystem files;
  struct Row {
    int records;
    size_t trailing;
    int expected;
  };
  for (const Row& row :
       {Row{0, 0, 0}, Row{0, 31, 0}, Row{1, 0, 1}, Row{2, 0, 2}, Row{2, 5, 2}, Row{500, 17, 2}}) {
    Bytes bytes;
    for (int k = 1; k <= row.records; ++k)
      PutRecord(bytes, 20000000 + 10000 * (k % 90 + 1) + 101, k, k + 0.5f, k + 1, k - 1, k * 10.0f);
    bytes.resize(bytes.size() + row.trailing, 0xEE);
    files.Put("/d/A.prc", bytes);
    // Every field starts at 1, so the expected zeros show that outputs without a record are
    // cleared.
    PriceBar last{1, 1, 1, 1, 1, 1, 1}, previous = last;
    ASSERT_EQ(PriceFileLib::ReadLastTwo(files, "/d/A.prc", last, previous), row.expected) << row.records;
    const float n = static_cast<float>(row.records);
    EXPECT_EQ(last.Close, row.records >= 1 ? n + 0.5f : 0) << row.records;
    EXPECT_EQ(previous.Close, row.records >= 2 ? n - 0.5f : 0) << row.records;
    if (row.records >= 2) {
      EXPECT_EQ(last.Date, ToDayNumber(2000 + row.records % 90 + 1, 1, 1));
      EXPECT_EQ(previous.Volume, (n - 1) * 10);
    }
  }
  PriceBar last, previous;
  // A missing file and a failed read both return -1.
  EXPECT_EQ(PriceFileLib::ReadLastTwo(files, "/d/missing.prc", last, previous), -1);
  files.FailReadsOf("/d/A.prc");
  EXPECT_EQ(PriceFileLib::ReadLastTwo(files, "/d/A.prc", last, previous), -1);
}

TEST(ReadLastTwo, ReadsOnlyTheTailOnDisk) {
  // The process id keeps this directory apart from that of another run.
  const fs::path dir = fs::temp_directory_path() / ("pk-last-two-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  PriceSeries series(1);
  for (int k = 0; k < 1000; ++k) {
    // Dates run 1 January 2000 plus k with close k; whole bars 1000 and 999 must come back
    // unchanged.
    series.push_back(test::Bar(2000, 1, 1, static_cast<float>(k)));
    series.back().Date += k;
  }
  ASSERT_TRUE(sample::WritePriceFile(DiskFileSystem(), dir / "B.prc", series).ok());
  PriceBar last, previous;
  EXPECT_EQ(PriceFileLib::ReadLastTwo(DiskFileSystem(), dir / "B.prc", last, previous), 2);
  EXPECT_EQ(last, series[1000]);
  EXPECT_EQ(previous, series[999]);
  fs::remove_all(dir);
}

// Real daily series written through our writer come back bar for bar.
TEST(PriceFilesRealData, CsvSeriesRoundTrip) {
  PK_REQUIRE_TESTDATA("prices");
  const char* files[] = {"prices/backtesting-py/GOOG.csv", "prices/backtrader/orcl-2003-2005.txt",
                         "prices/backtrader/2006-day-001.txt", "prices/talib-regtest/ref252.csv"};
  const std::pair<const char*, int> expected_counts[] = {
      {"GOOG", 2148}, {"orcl", 756}, {"2006", 255}, {"ref252", 252}};
  for (size_t f = 0; f < std::size(files); ++f) {
    const PriceSeries csv = test::ReadCsvPrices(test::TestDataDir() / files[f]);
    ASSERT_EQ(BarCount(csv), expected_counts[f].second) << files[f];
    MemoryFileSystem memory;
    ASSERT_TRUE(sample::WritePriceFile(memory, "/data/REAL.prc", csv).ok());
    // The file is exactly 32 bytes per bar with no header, and BarCount leaves out element 0.
    EXPECT_EQ(memory.Get("/data/REAL.prc")->size(), 32u * static_cast<size_t>(BarCount(csv)));
    PriceStore store{&memory, "/data"};
    RecordingPresenter presenter;
    LanguageState language;
    PriceSeries read;
    ASSERT_TRUE(ReadPriceFile(store, "REAL", read, {&presenter, &language}).ok()) << files[f];
    ASSERT_EQ(read.size(), csv.size()) << files[f];
    // Element 0 is compared too, so the read series must start with the same placeholder.
    for (size_t k = 0; k < csv.size(); ++k) ASSERT_EQ(read[k], csv[k]) << files[f] << " bar " << k;
  }
}

}  // namespace
}  // namespace pk
