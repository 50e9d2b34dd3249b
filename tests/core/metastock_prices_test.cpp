// Folders written by the MetaStock writer read back through the reader, the traps the
// writer can lay, damaged indexes, and the program's calls: rows, price series, last days.
#include "core/metastock_prices.h"

#include <gtest/gtest.h>

#include "core/day_numbers.h"
#include "core/metastock_folders.h"
#include "core/metastock_reader.h"
#include "core/price_files.h"
#include "metastock_writer/metastock_writer.h"

namespace pk {
namespace {

// Every fixture write in these tests goes to this one folder in memory.
const fs::path kFolder = "/data/ms";

// Days from 2 January 2020 on, with open, high, low and close all different.
std::vector<MetaStockFixtureBar> Days(int n, float base = 100.0f) {
  // Day i has date 2 January 2020 plus i, time 09:30:00 plus i minutes as HHMMSS, p = base + 0.25
  // i, open p, high p + 1.5, low p - 1.25, close p + 0.5, volume 1000 + i and a last field 7 + i;
  // for i = 4 that is 101, 102.5, 99.75, 101.5, 1004 and 11.
  std::vector<MetaStockFixtureBar> bars;
  for (int i = 0; i < n; ++i) {
    const float p = base + static_cast<float>(i) * 0.25f;
    bars.push_back({static_cast<std::int32_t>(YmdFromDayNumber(ToDayNumber(2020, 1, 2) + i)), 93000 + i * 100,
                    p, p + 1.5f, p - 1.25f, p + 0.5f, 1000.0f + static_cast<float>(i),
                    7.0f + static_cast<float>(i)});
  }
  return bars;
}

// Gives a long name of the symbol plus " Aktiebolag", the field count asked for and days bars from
// Days; other members keep the fixture's defaults.
MetaStockFixtureSecurity Security(int file_number, const std::string& symbol, int days, int fields = 7) {
  MetaStockFixtureSecurity s;
  s.file_number = file_number;
  s.symbol = symbol;
  s.name = symbol + " Aktiebolag";
  s.field_count = fields;
  s.bars = Days(days);
  return s;
}

class MetaStockWriterTest : public ::testing::Test {
 protected:
  // files_ is declared before reader_ and members are built in declaration order, so reader_ is
  // handed an already constructed file system; swapping the two would bind it to an unbuilt
  // object.
  MemoryFileSystem files_;
  MetaStockReader reader_{files_};

  // ASSERT in a void helper only returns from the helper, so after a failed write the test body
  // carries on.
  void Write(const std::vector<MetaStockFixtureSecurity>& list, const MetaStockWriteOptions& options = {}) {
    ASSERT_TRUE(WriteMetaStockFolder(files_, kFolder, list, options).ok());
  }
  // A failed listing is recorded as a failure and an empty listing returned, so callers can keep
  // checking without dereferencing an error.
  MetaStockListing List() {
    auto listing = reader_.ListSecurities(kFolder);
    EXPECT_TRUE(listing.ok()) << listing.status().message();
    return listing.ok() ? *listing : MetaStockListing{};
  }
  std::vector<std::string> Names() {
    auto names = reader_.ReadStockItem(kFolder);
    EXPECT_TRUE(names.ok()) << names.status().message();
    return names.ok() ? *names : std::vector<std::string>{};
  }
};

// ---- writer and reader together ----

struct Layout {
  // fields is the field count, period the bar-size letter, and file_number picks MASTER for 255 or
  // less and XMASTER above, per the check below.
  int fields;
  char period;
  int file_number;
};

class MetaStockRoundTrip : public MetaStockWriterTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(MetaStockRoundTrip, EveryFieldComesBack) {
  const Layout layout = GetParam();
  // A non-ASCII symbol and name check that text comes back unchanged.
  MetaStockFixtureSecurity s = Security(layout.file_number, "ÅBY", 4, layout.fields);
  s.period = layout.period;
  s.name = "Åby Kraft";
  s.bars[1].open = -3.75f;  // a negative value survives too
  Write({s});

  const MetaStockListing listing = List();
  ASSERT_EQ(listing.securities.size(), 1u);
  const MetaStockSecurity& got = listing.securities[0];
  // The expected bits come from the same count and period the writer used, and decide which
  // optional fields must be present.
  const std::uint8_t bits = FieldBitsFromCount(layout.fields, layout.period);
  EXPECT_EQ(got.symbol, "ÅBY");
  EXPECT_EQ(got.long_name, "Åby Kraft");
  EXPECT_EQ(got.period, layout.period);
  EXPECT_EQ(got.field_bits, bits);
  EXPECT_EQ(got.first_date, 20200102);
  // Four days from 2 January end on 5 January.
  EXPECT_EQ(got.last_date, 20200105);
  EXPECT_EQ(got.index, layout.file_number <= 255 ? MetaStockIndex::Master : MetaStockIndex::Xmaster);
  EXPECT_EQ(got.data_file_name, DataFileName(layout.file_number));
  EXPECT_TRUE(got.data_file_exists);

  auto bars = reader_.ReadBars(kFolder, got);
  ASSERT_TRUE(bars.ok()) << bars.status().message();
  ASSERT_EQ(bars->size(), s.bars.size());
  // A field whose bit is absent must read back as no value, not as zero.
  auto expect = [&](std::uint8_t bit, float want) -> std::optional<float> {
    if ((bits & bit) == 0) return std::nullopt;
    return want;
  };
  for (size_t i = 0; i < s.bars.size(); ++i) {
    const auto& w = s.bars[i];
    const auto& b = (*bars)[i];
    EXPECT_EQ(b.date, w.date);
    EXPECT_EQ(b.time, (bits & msfield::kTime) != 0 ? std::optional<std::int32_t>(w.time) : std::nullopt);
    EXPECT_EQ(b.open, expect(msfield::kOpen, w.open));
    // High, low, close and volume are compared straight against floats, so they must be present in
    // every layout tested.
    EXPECT_EQ(b.high, w.high);
    EXPECT_EQ(b.low, w.low);
    EXPECT_EQ(b.close, w.close);
    EXPECT_EQ(b.volume, w.volume);
    EXPECT_EQ(b.open_interest, expect(msfield::kOpenInterest, w.open_interest));
  }
}

// 255 and 256 straddle the switch from MASTER to XMASTER checked above; 5 to 8 fields are written
// here while 4 is refused in RefusesWhatTheFormatCannotHold.
INSTANTIATE_TEST_SUITE_P(FieldsAndIndexes, MetaStockRoundTrip,
                         ::testing::Values(Layout{5, 'D', 7}, Layout{6, 'D', 7}, Layout{7, 'D', 7},
                                           Layout{8, 'D', 7}, Layout{6, 'I', 7}, Layout{7, 'I', 255},
                                           Layout{5, 'D', 256}, Layout{6, 'D', 300}, Layout{7, 'D', 4000},
                                           Layout{8, 'D', 65535}, Layout{7, 'I', 999}));

TEST(MbfEncodeTest, RoundTripsAndTheZeroOfExponentTwo) {
  // Each value must decode to exactly the float encoded, from 1.0e-30 up to 1.0e38.
  for (float v : {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 1024.0f, 0.1f, -95.867f, 1131115.0f, 1.0e38f, 1.0e-30f}) {
    const auto bytes = EncodeMbf(v);
    EXPECT_EQ(DecodeMbf(bytes), v) << v;
  }
  // The encoder writes zero as four zero bytes, not in the exponent-2 form the reader also takes
  // as zero.
  EXPECT_EQ(EncodeMbf(0.0f), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(EncodeMbf(1.0f), (std::array<std::uint8_t, 4>{0, 0, 0, 0x81}));
  EXPECT_EQ(EncodeMbf(-10.0f), (std::array<std::uint8_t, 4>{0, 0, 0xA0, 0x84}));
  EXPECT_EQ(EncodeMbf(1.0e-40f), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));             // below the format
  // 3.0e38 lies above the largest value in the reader's MBF table, about 1.7e38, so it is clamped
  // to those same largest bytes.
  EXPECT_EQ(EncodeMbf(3.0e38f), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0x7F, 0xFF}));  // above it
}

TEST_F(MetaStockWriterTest, TrapsOfRealFolders) {
  MetaStockFixtureSecurity a = Security(1, "AAA", 3), b = Security(2, "BBB", 2), x = Security(300, "XXX", 2);
  // A zero volume is where zero_as_exponent_2 shows: its exponent byte is written as 2.
  a.bars[1].volume = 0.0f;
  b.name = "Bolaget med ett mycket långt namn";
  MetaStockWriteOptions options;
  options.lower_case_names = true;
  options.zero_as_exponent_2 = true;
  // 37 junk bytes are more than one 28-byte record, yet only the three real bars are read back.
  options.junk_tail_bytes = 37;
  options.mismatched_emaster = true;
  Write({a, b, x}, options);
  // With lower_case_names the index and data file names are lower case, and file 300 gets an .mwd
  // data file instead of .dat.
  ASSERT_NE(files_.Get(kFolder / "master"), nullptr);
  ASSERT_NE(files_.Get(kFolder / "f300.mwd"), nullptr);
  // Records are 28 bytes with the header in the first slot, so record 2, which holds a.bars[1],
  // starts at byte 56, and 56 + 23 is the last byte of its volume field.
  EXPECT_EQ((*files_.Get(kFolder / "f1.dat"))[28 * 2 + 23], 2);  // the zero volume's exponent

  const MetaStockListing listing = List();
  ASSERT_EQ(listing.securities.size(), 3u);
  EXPECT_EQ(listing.securities[1].long_name, "Bolaget med ett");  // MASTER's 16, not the stale EMASTER
  EXPECT_EQ(listing.securities[1].index, MetaStockIndex::Master);
  // The mismatch is reported once as a note and the listing still succeeds.
  EXPECT_EQ(listing.notes, std::vector<std::string>{"EMASTER does not match MASTER; its names are not used"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"AAA", "BBB", "XXX"}));

  auto bars = reader_.ReadBars(kFolder, listing.securities[0]);
  ASSERT_TRUE(bars.ok()) << bars.status().message();
  ASSERT_EQ(bars->size(), 3u);  // the junk tail is not read
  // The exponent-2 volume reads back as a plain zero.
  EXPECT_EQ(*(*bars)[1].volume, 0.0f);
}

TEST_F(MetaStockWriterTest, MatchingEmasterSuppliesLongNames) {
  MetaStockFixtureSecurity a = Security(1, "AAA", 1), b = Security(2, "BBB", 1);
  a.name = "Bolaget med ett mycket långt namn";
  MetaStockWriteOptions options;
  options.write_emaster = true;
  Write({a, b}, options);
  const MetaStockListing listing = List();
  ASSERT_EQ(listing.securities.size(), 2u);
  // With a matching EMASTER the full name replaces MASTER's shorter one, and no note is added.
  EXPECT_EQ(listing.securities[0].long_name, "Bolaget med ett mycket långt namn");
  EXPECT_EQ(listing.securities[0].index, MetaStockIndex::Emaster);
  EXPECT_TRUE(listing.notes.empty());

  // Without a usable MASTER, EMASTER alone lists the folder.
  files_.Put(kFolder / "MASTER", Bytes(20, 0));
  const MetaStockListing alone = List();
  ASSERT_EQ(alone.securities.size(), 2u);
  EXPECT_EQ(alone.securities[1].symbol, "BBB");
  EXPECT_EQ(alone.securities[1].index, MetaStockIndex::Emaster);
  // Dates and field bits come from EMASTER here too, not only names.
  EXPECT_EQ(alone.securities[1].first_date, 20200102);
  EXPECT_EQ(alone.securities[1].field_bits, 127);
}

TEST_F(MetaStockWriterTest, DamagedIndexesArePassedOver) {
  // File 400 is above 255, so XXX is listed only in XMASTER and AAA only in MASTER; each damage
  // case should leave just the other index's security.
  Write({Security(1, "AAA", 2), Security(400, "XXX", 2)});
  const Bytes master = *files_.Get(kFolder / "MASTER");
  const Bytes xmaster = *files_.Get(kFolder / "XMASTER");
  struct Case {
    const char* what;
    const char* file;
    Bytes bytes;
    std::vector<std::string> names;
  };
  Bytes bad_signature = xmaster;
  // Clearing byte 1 spoils the XMASTER signature.
  bad_signature[1] = 0;
  Bytes master_overcounted = master;
  master_overcounted[0] = 9;
  const Case cases[] = {
      {"XMASTER shorter than a record", "XMASTER", Bytes(xmaster.begin(), xmaster.begin() + 10), {"AAA"}},
      {"XMASTER with a wrong signature", "XMASTER", bad_signature, {"AAA"}},
      {"MASTER counts more than it holds", "MASTER", master_overcounted, {"XXX"}},
      {"MASTER shorter than a record", "MASTER", Bytes(master.begin(), master.begin() + 52), {"XXX"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both indexes are restored before each case, so only one file is damaged at a time.
    files_.Put(kFolder / "MASTER", master);
    files_.Put(kFolder / "XMASTER", xmaster);
    files_.Put(kFolder / c.file, c.bytes);
    auto listing = reader_.ListSecurities(kFolder);
    ASSERT_TRUE(listing.ok()) << listing.status().message();
    // Each damaged index leaves exactly one note and no error.
    EXPECT_EQ(listing->notes.size(), 1u);
    EXPECT_EQ(Names(), c.names);
  }
  // Nothing usable left is an error that says why.
  files_.Put(kFolder / "MASTER", Bytes(master.begin(), master.begin() + 52));
  files_.Put(kFolder / "XMASTER", bad_signature);
  auto broken = reader_.ListSecurities(kFolder);
  ASSERT_FALSE(broken.ok());
  // With neither index usable the listing fails as Corrupt.
  EXPECT_EQ(broken.status().code(), ErrorCode::Corrupt);
  EXPECT_NE(broken.status().message().find("MASTER is shorter than one record"), std::string::npos);
}

// ---- the program's calls ----

TEST_F(MetaStockWriterTest, ReadStockItemGivesExactlyTheDailySecuritiesWithData) {
  // Weekly, intraday, data-less and symbol-less securities are mixed with plain ones and written
  // out of file-number order.
  MetaStockFixtureSecurity weekly = Security(3, "WEEK", 2), intraday = Security(4, "INTRA", 2, 8),
                           no_data = Security(5, "GONE", 2), unnamed = Security(6, "", 1);
  weekly.period = 'W';
  intraday.period = 'I';
  no_data.write_data_file = false;
  unnamed.name = "Utan symbol";
  Write({Security(300, "LATE", 1), Security(2, "BBB", 1), weekly, intraday, no_data, unnamed,
         Security(1, "AAA", 0)});
  // Weekly, intraday and data-less ones are left out; AAA stays though it has no days, the unnamed
  // one is offered under its long name, and the order follows file number, not the order written.
  EXPECT_EQ(Names(), (std::vector<std::string>{"AAA", "BBB", "Utan symbol", "LATE"}));

  // An index written with no securities still lists as empty without error.
  files_.AddFolder("/data/empty-ms");
  ASSERT_TRUE(WriteMetaStockFolder(files_, "/data/empty-ms", {}).ok());
  auto empty = reader_.ReadStockItem("/data/empty-ms");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
}

TEST_F(MetaStockWriterTest, ReadDataRowsAndThePriceSeries) {
  Write({Security(1, "AAA", 5), Security(2, "NONE", 0)});
  MetaStockRows rows;
  auto n = reader_.ReadData(kFolder, "AAA", rows);
  ASSERT_TRUE(n.ok());
  EXPECT_EQ(*n, 5);
  ASSERT_EQ(rows.size(), 7u);  // copy, five days, terminator
  EXPECT_EQ(rows[0], rows[1]);
  // Rows hold date, open, high, low, close, volume and the last field as text; the time has no
  // place in a row.
  EXPECT_EQ(rows[1], (MetaStockRow{"2020-01-02", "100", "101.5", "98.75", "100.5", "1000", "7"}));
  EXPECT_EQ(rows[5][0], "2020-01-06");
  EXPECT_EQ(rows[6], MetaStockRow{});

  // Both key shapes, blanks around the parts.
  for (const std::string& key :
       {std::string("  /data/ms ,,  AAA "), MetaStockKeyFromEntry("/data/ms,AAA", "AAA") + " "}) {
    SCOPED_TRACE(key);
    PriceSeries series;
    // count starts at -1 to show the read sets it.
    std::int32_t count = -1;
    ASSERT_TRUE(ReadMetaStockPrices(reader_, key, series, count).ok());
    ASSERT_EQ(count, 5);
    ASSERT_EQ(BarCount(series), 5);
    EXPECT_EQ(series[0], series[1]);  // the copy in element 0
    EXPECT_EQ(series[1].Date, ToDayNumber(2020, 1, 2));
    // series[5] is day i = 4, so p = 101 gives the values checked below.
    EXPECT_EQ(series[5].Date, ToDayNumber(2020, 1, 6));
    // Close from the row's fifth field; high and low from the third and fourth.
    EXPECT_EQ(series[5].Open, 101.0f);
    EXPECT_EQ(series[5].High, 102.5f);
    EXPECT_EQ(series[5].Low, 99.75f);
    EXPECT_EQ(series[5].Close, 101.5f);
    EXPECT_EQ(series[5].Volume, 1004.0f);
    // Extra carries the record's last field, 7 + 4 = 11.
    EXPECT_EQ(series[5].Extra, 11.0f);
  }

  // No days: one empty row; the series is element 0 only.
  ASSERT_EQ(*reader_.ReadData(kFolder, "NONE", rows), 0);
  EXPECT_EQ(rows, MetaStockRows(1));
  // The series starts with four filled bars and count at 9 so the test shows both are replaced.
  PriceSeries series(4, PriceBar{1, 2, 3, 4, 5, 6, 7});
  std::int32_t count = 9;
  ASSERT_TRUE(ReadMetaStockPrices(reader_, "/data/ms,,NONE", series, count).ok());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(series, EmptyPriceSeries());
}

TEST_F(MetaStockWriterTest, ReadPriceFileInMetaStockModeGoesThroughTheReader) {
  Write({Security(1, "AAA", 5)});
  // Wrapping the reader as a source lets ReadPriceFile reach this folder through it.
  MetaStockReaderSource source(reader_);
  PriceStore store{&files_, "/data/", true, &source};
  RecordingPresenter presenter;
  const LanguageState language;
  const Messenger m{&presenter, &language};
  PriceSeries series;
  ASSERT_TRUE(ReadPriceFile(store, "/data/ms,,AAA", series, m).ok());
  EXPECT_EQ(BarCount(series), 5);
  EXPECT_EQ(series[5].Close, 101.5f);
  // A failed read leaves the series with no bars rather than the previous five.
  EXPECT_FALSE(ReadPriceFile(store, "/data/ms,,MISSING", series, m).ok());
  EXPECT_EQ(BarCount(series), 0);
  store.MetaStock = nullptr;  // MetaStock mode without a reader is an error, not a crash
  EXPECT_FALSE(ReadPriceFile(store, "/data/ms,,AAA", series, m).ok());
}

TEST_F(MetaStockWriterTest, LastTwoDays) {
  struct Case {
    int days;
    std::int32_t count;
    double day_before, newest;  // 0 = element stays zero
  };
  const double first = ToDayNumber(2020, 1, 2);
  // One day gives count 2 with element 0 left zero; from two days on element 0 is the day before
  // the newest and element 1 the newest, so 40 days give first + 38 and first + 39.
  const Case cases[] = {
      {0, 0, 0, 0}, {1, 2, 0, first}, {2, 2, first, first + 1}, {40, 2, first + 38, first + 39}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    Write({Security(1, "AAA", c.days)});
    MetaStockRows rows;
    auto n = reader_.ReadLast2(kFolder, "AAA", rows);
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, c.count);
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.count));

    PriceSeries series;
    std::int32_t count = -1;
    ASSERT_TRUE(ReadLastPrices(&reader_, "/data/ms,,AAA", series, count).ok());
    EXPECT_EQ(count, c.count);
    // The series holds count + 1 elements; the last, series[2], is an empty bar.
    ASSERT_EQ(series.size(), static_cast<size_t>(c.count) + 1);
    if (c.count == 0) continue;
    EXPECT_EQ(series[0].Date, c.day_before);
    // Close is p + 0.5 with p = 100 + 0.25 i, so the day before the newest, i = days - 2, closes
    // at 100.5 + 0.25 (days - 2); for 40 days that is 110.0.
    EXPECT_EQ(series[0].Close, c.day_before == 0 ? 0.0f : 100.5f + static_cast<float>(c.days - 2) * 0.25f);
    EXPECT_EQ(series[1].Date, c.newest);
    EXPECT_EQ(series[1].Close, 100.5f + static_cast<float>(c.days - 1) * 0.25f);
    EXPECT_EQ(series[2], PriceBar{});
  }

  // Own-file mode has no reader: nothing changes.
  PriceSeries untouched(3, PriceBar{1, 2, 3, 4, 5, 6, 7});
  std::int32_t count = 2;
  // A null reader returns success and leaves series and count as they were.
  EXPECT_TRUE(ReadLastPrices(nullptr, "/data/ms,,AAA", untouched, count).ok());
  EXPECT_EQ(count, 2);
  EXPECT_EQ(untouched, PriceSeries(3, PriceBar{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MetaStockWriterTest, ErrorsSayWhatFailed) {
  MetaStockFixtureSecurity gone = Security(2, "GONE", 3);
  gone.write_data_file = false;
  Write({Security(1, "AAA", 3), gone});
  struct Case {
    const char* key;
    ErrorCode code;
    const char* says;
  };
  // Each failure's message names what is missing: the quoted symbol, the data file or the folder.
  const Case cases[] = {
      {"/data/ms,,NOPE", ErrorCode::NotFound, "\"NOPE\""},
      {"/data/ms,,GONE", ErrorCode::NotFound, "F2.DAT"},
      {"/data/missing,,AAA", ErrorCode::NotFound, "/data/missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PriceSeries series(3);
    std::int32_t count = 2;
    const Status s = ReadMetaStockPrices(reader_, c.key, series, count);
    EXPECT_EQ(s.code(), c.code);
    EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
    // Whatever the failure, the series is reset to the empty series and count to 0, and
    // ReadLastPrices reports the same code.
    EXPECT_EQ(series, EmptyPriceSeries());
    EXPECT_EQ(count, 0);
    count = 2;
    EXPECT_EQ(ReadLastPrices(&reader_, c.key, series, count).code(), c.code);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(MetaStockWriterTest, DataFileShorterThanItsHeaderGivesItsCompleteRecords) {
  Write({Security(1, "AAA", 6)});
  Bytes data = *files_.Get(kFolder / "F1.DAT");
  // Six records of 28 bytes follow the header; cutting 38 bytes drops record 6 and ten bytes of
  // record 5, leaving four complete records.
  data.resize(data.size() - 28 - 10);  // the last record and part of the one before
  files_.Put(kFolder / "F1.DAT", data);
  MetaStockRows rows;
  auto n = reader_.ReadData(kFolder, "AAA", rows);
  ASSERT_TRUE(n.ok());
  EXPECT_EQ(*n, 4);
  // rows[4] is the fourth day, i = 3, 5 January.
  EXPECT_EQ(rows[4][0], "2020-01-05");

  // A date that is no date is a clear error naming file and record.
  data[28 * 2 + 3] = 0x70;  // exponent of record 2's date
  files_.Put(kFolder / "F1.DAT", data);
  auto bad = reader_.ReadData(kFolder, "AAA", rows);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.status().code(), ErrorCode::Corrupt);
  EXPECT_NE(bad.status().message().find("F1.DAT"), std::string::npos) << bad.status().message();
  // The record number in the message counts from 1, as the byte offset 28 * 2 does.
  EXPECT_NE(bad.status().message().find("record 2"), std::string::npos) << bad.status().message();
}

TEST_F(MetaStockWriterTest, ChangedIndexIsReadAgain) {
  Write({Security(1, "AAA", 1)});
  EXPECT_EQ(Names(), std::vector<std::string>{"AAA"});
  // The same reader_ lists again after the rewrite, so it does not keep the first MASTER's
  // contents.
  Write({Security(1, "AAA", 1), Security(2, "BBB", 1)});
  EXPECT_EQ(Names(), (std::vector<std::string>{"AAA", "BBB"}));
  MetaStockRows rows;
  EXPECT_TRUE(reader_.ReadData(kFolder, "BBB", rows).ok());
}

TEST(MetaStockWriterCheck, RefusesWhatTheFormatCannotHold) {
  MemoryFileSystem files;
  // A 15-character symbol, a field count of 4 and file number 0 are each refused.
  MetaStockFixtureSecurity long_symbol = Security(1, "FIFTEEN-LETTERS", 1),
                           no_layout = Security(2, "A", 1, 4), zero = Security(0, "Z", 1);
  for (const auto& s : {long_symbol, no_layout, zero}) {
    EXPECT_EQ(WriteMetaStockFolder(files, kFolder, {s}).code(), ErrorCode::InvalidArgument) << s.symbol;
    // A refused write leaves no MASTER behind.
    EXPECT_EQ(files.Get(kFolder / "MASTER"), nullptr);
  }
}

}  // namespace
}  // namespace pk
