// The MetaStock reader against the real folders in the shared test data: listings and
// bars compared with the expected CSVs, the traps of each folder, and the MBF decoding.
#include "core/metastock_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include "support/testdata.h"

namespace pk {
namespace {

// Relative to the shared test data folder.
const fs::path kMetaStock = "metastock";

// Blank lines are skipped and the first remaining line is dropped as the header; a file that
// cannot be opened gives an empty list.
std::vector<std::string> CsvLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  if (!lines.empty()) lines.erase(lines.begin());  // header
  return lines;
}

// A real folder copied into memory, leaving out the named files.
MemoryFileSystem InMemory(const fs::path& folder, const fs::path& to,
                          const std::set<std::string>& leave_out = {}) {
  MemoryFileSystem memory;
  RealFileSystem disk;
  for (const auto& name : disk.List(folder))
    if (leave_out.count(name) == 0) memory.Put(to / name, *disk.ReadAll(folder / name));
  return memory;
}

// The expected CSVs' forms: symbol,long_name,barsize,from,to,file_number,file_name,bits,record,kind
std::vector<std::string> SymbolLines(const MetaStockListing& listing) {
  std::vector<std::string> lines;
  for (const auto& s : listing.securities) {
    // Fields follow the header order above; the index kind is written as the character its
    // enumerator holds.
    lines.push_back(s.symbol + "," + s.long_name + "," + s.period + "," + RowDateText(s.first_date) + "," +
                    RowDateText(s.last_date) + "," + std::to_string(s.file_number) + "," + s.data_file_name +
                    "," + std::to_string(s.field_bits) + "," + std::to_string(s.record_number) + "," +
                    static_cast<char>(s.index));
  }
  return lines;
}

std::string Price(const std::optional<float>& v) {
  // A missing field prints as "-0"; a present one always carries five decimals.
  if (!v) return "-0";
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", static_cast<double>(*v));
  return text;
}
std::string Whole(const std::optional<float>& v) {
  if (!v) return "-0";
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(*v));
  return text;
}

// symbol,date,time,open,high,low,close,volume,openint for every bar of every security.
std::vector<std::string> DataLines(const MetaStockReader& reader, const fs::path& folder) {
  std::vector<std::string> lines;
  auto listing = reader.ListSecurities(folder);
  EXPECT_TRUE(listing.ok()) << listing.status().message();
  if (!listing.ok()) return lines;
  for (const auto& s : listing->securities) {
    // Securities without a data file are skipped rather than failing the comparison.
    if (!s.data_file_exists) continue;
    auto bars = reader.ReadBars(folder, s);
    EXPECT_TRUE(bars.ok()) << bars.status().message();
    // A failed read is recorded and the next security is still compared.
    if (!bars.ok()) continue;
    for (const auto& b : *bars) {
      // A bar without time prints as 00:00:00; 93000 splits into 09:30:00.
      const int t = b.time.value_or(0);
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", t / 10000, t / 100 % 100, t % 100);
      lines.push_back(s.symbol + "," + RowDateText(b.date) + "," + time + "," + Price(b.open) + "," +
                      Price(b.high) + "," + Price(b.low) + "," + Price(b.close) + "," + Whole(b.volume) +
                      "," + Whole(b.open_interest));
    }
  }
  return lines;
}

bool HasNote(const MetaStockListing& listing, const std::string& part) {
  for (const auto& note : listing.notes)
    if (note.find(part) != std::string::npos) return true;
  return false;
}

// ---- MBF ----

TEST(MbfTest, DecodesTheTable) {
  struct Row {
    std::array<std::uint8_t, 4> bytes;
    float value;
  };
  const Row rows[] = {
      {{0x00, 0x00, 0x00, 0x00}, 0.0f},  // exponent 0
      {{0x12, 0x34, 0x56, 0x00}, 0.0f},  // exponent 0 whatever the mantissa
      {{0x00, 0x00, 0x00, 0x02}, 0.0f},  // the "zero" of some writers, 2^-127
      {{0x00, 0x00, 0x00, 0x01}, 0.0f},
      {{0x00, 0x00, 0x00, 0x81}, 1.0f},
      {{0x00, 0x00, 0x80, 0x81}, -1.0f},
      {{0x00, 0x00, 0x00, 0x80}, 0.5f},
      {{0x00, 0x00, 0x00, 0x82}, 2.0f},
      {{0x00, 0x00, 0x00, 0x98}, 8388608.0f},  // 2^23
      {{0x00, 0x00, 0x20, 0x84}, 10.0f},
      {{0x00, 0x00, 0xA0, 0x84}, -10.0f},
      {{0x30, 0x0B, 0x57, 0x94}, 880819.0f},  // 1988-08-19 as YYMMDD, from atem-equis-b F2.DAT
      {{0xFF, 0xFF, 0x7F, 0xFF}, std::ldexp(2.0f - std::ldexp(1.0f, -23), 126)},  // the largest
  };
  for (const auto& row : rows) {
    const float got = DecodeMbf(row.bytes);
    EXPECT_EQ(got, row.value) << int(row.bytes[0]) << " " << int(row.bytes[1]) << " " << int(row.bytes[2])
                              << " " << int(row.bytes[3]);
    // No row may decode to negative zero, not even those with exponent 0 and a non-zero mantissa.
    EXPECT_FALSE(std::signbit(got) && got == 0.0f);
  }
}

TEST(MbfTest, RowNumberTextReadsBackAsTheSameFloat) {
  // Each value, tiny, huge or with many digits, must print to text that strtof reads back as the
  // identical float.
  for (float v : {0.1f, 1.0f / 3.0f, 95.867f, 7718.84f, 20033882.0f, 1.5733f, 3.0e38f, 1.2e-20f, -2.5f}) {
    const std::string text = RowNumberText(v);
    // The text may hold no comma, whether as decimal or grouping mark.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
  // Negative zero prints without its sign.
  EXPECT_EQ(RowNumberText(-0.0f), "0");
  EXPECT_EQ(RowDateText(20130115), "2013-01-15");
}

// ---- atem-equis-b: MASTER, EMASTER and XMASTER in agreement ----

TEST(MetaStockRealFolders, EquisBListingWithAndWithoutEmaster) {
  PK_REQUIRE_TESTDATA(kMetaStock / "atem-equis-b");
  const fs::path folder = pk::test::TestDataDir() / kMetaStock / "atem-equis-b";
  const fs::path expected = pk::test::TestDataDir() / kMetaStock / "expected";
  MetaStockReader reader;
  auto listing = reader.ListSecurities(folder);
  ASSERT_TRUE(listing.ok()) << listing.status().message();
  EXPECT_EQ(SymbolLines(*listing), CsvLines(expected / "atem-equis-b.symbols.csv"));
  // With all three indexes in agreement the listing carries no notes.
  EXPECT_TRUE(listing->notes.empty());

  // EMASTER is left out of the copy, so everything must come from MASTER and XMASTER alone.
  const MemoryFileSystem memory = InMemory(folder, "/ms/equis-b", {"EMASTER"});
  auto without = MetaStockReader(memory).ListSecurities("/ms/equis-b");
  ASSERT_TRUE(without.ok()) << without.status().message();
  EXPECT_EQ(SymbolLines(*without), CsvLines(expected / "atem-equis-b.symbols-without-emaster.csv"));
  // Every data file is still found without EMASTER.
  for (const auto& s : without->securities) EXPECT_TRUE(s.data_file_exists) << s.symbol;
}

TEST(MetaStockRealFolders, BarsReproduceTheExpectedRows) {
  // Every bar of each folder, formatted by DataLines, must equal its expected data CSV line for
  // line.
  for (const std::string name : {"atem-equis-b", "atem-bbfinance", "atem-stooq"}) {
    SCOPED_TRACE(name);
    PK_REQUIRE_TESTDATA(kMetaStock / name);
    MetaStockReader reader;
    EXPECT_EQ(DataLines(reader, pk::test::TestDataDir() / kMetaStock / name),
              CsvLines(pk::test::TestDataDir() / kMetaStock / "expected" / (name + ".data.csv")));
  }
}

// ---- atem-bbfinance: a stale EMASTER and a broken XMASTER ----

TEST(MetaStockRealFolders, BbfinanceIgnoresTheStaleEmasterAndTheBrokenXmaster) {
  PK_REQUIRE_TESTDATA(kMetaStock / "atem-bbfinance");
  const fs::path folder = pk::test::TestDataDir() / kMetaStock / "atem-bbfinance";
  MetaStockReader reader;
  auto listing = reader.ListSecurities(folder);
  ASSERT_TRUE(listing.ok()) << listing.status().message();
  EXPECT_EQ(SymbolLines(*listing), CsvLines(pk::test::TestDataDir() / kMetaStock / "expected" /
                                            "atem-bbfinance.symbols-master-only.csv"));
  // The stale EMASTER and the broken XMASTER each leave a note while the listing succeeds from
  // MASTER.
  EXPECT_TRUE(HasNote(*listing, "EMASTER does not match MASTER"));
  EXPECT_TRUE(HasNote(*listing, "XMASTER"));
  for (const auto& s : listing->securities) EXPECT_NE(s.file_number, 16);

  auto names = reader.ReadStockItem(folder);
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names->size(), 40u);
  EXPECT_EQ(names->front(), "EXO");
  EXPECT_EQ(names->back(), "TODI");
}

// ---- atem-stooq: one intraday security ----

TEST(MetaStockRealFolders, StooqIntradayIsListedButNotOffered) {
  PK_REQUIRE_TESTDATA(kMetaStock / "atem-stooq");
  const fs::path folder = pk::test::TestDataDir() / kMetaStock / "atem-stooq";
  MetaStockReader reader;
  auto listing = reader.ListSecurities(folder);
  ASSERT_TRUE(listing.ok()) << listing.status().message();
  EXPECT_EQ(SymbolLines(*listing),
            CsvLines(pk::test::TestDataDir() / kMetaStock / "expected" / "atem-stooq.symbols.csv"));
  auto names = reader.ReadStockItem(folder);
  ASSERT_TRUE(names.ok());
  // The intraday security is listed, yet ReadStockItem offers nothing and ReadData refuses it as
  // InvalidArgument rather than NotFound.
  EXPECT_TRUE(names->empty());
  MetaStockRows rows;
  EXPECT_EQ(reader.ReadData(folder, "2HR.DE", rows).status().code(), ErrorCode::InvalidArgument);
}

// ---- metastock2pd-futures: lower-case names, a mismatched EMASTER, zero as exponent 2 ----

TEST(MetaStockRealFolders, FuturesFolder) {
  PK_REQUIRE_TESTDATA(kMetaStock / "metastock2pd-futures");
  const fs::path folder = pk::test::TestDataDir() / kMetaStock / "metastock2pd-futures";
  MetaStockReader reader;
  auto listing = reader.ListSecurities(folder);
  ASSERT_TRUE(listing.ok()) << listing.status().message();
  // Counts where each security's record came from; none may come from EMASTER, since it does not
  // match MASTER.
  int from_master = 0, from_xmaster = 0;
  const MetaStockSecurity* f1 = nullptr;
  const MetaStockSecurity* f548 = nullptr;
  for (const auto& s : listing->securities) {
    EXPECT_NE(s.index, MetaStockIndex::Emaster) << s.symbol;
    (s.index == MetaStockIndex::Xmaster ? from_xmaster : from_master)++;
    if (s.file_number == 1) f1 = &s;
    if (s.file_number == 548) f548 = &s;
  }
  // 128 from MASTER and 294 from XMASTER, 422 in all.
  EXPECT_EQ(from_master, 128);
  EXPECT_EQ(from_xmaster, 294);
  EXPECT_TRUE(HasNote(*listing, "EMASTER does not match MASTER"));
  ASSERT_NE(f1, nullptr);
  ASSERT_NE(f548, nullptr);
  EXPECT_EQ(f1->symbol, "TU2__1990U");
  EXPECT_TRUE(f1->data_file_exists);
  // data_file keeps the name as found on disk, with its own letter case and extension.
  EXPECT_EQ(f1->data_file.filename(), "F1.dat");
  EXPECT_EQ(f548->data_file.filename(), "F548.mwd");

  auto bars = reader.ReadBars(folder, *f1);
  ASSERT_TRUE(bars.ok()) << bars.status().message();
  ASSERT_EQ(bars->size(), 62u);
  struct Expect {
    std::int32_t date;
    float open, high, low, close, volume, oi;
  };
  // Prices are compared within 5e-4, as the expected values have three decimals; volume and open
  // interest must match exactly.
  auto check = [](const MetaStockBar& b, const Expect& e) {
    EXPECT_EQ(b.date, e.date);
    EXPECT_NEAR(*b.open, e.open, 5e-4);
    EXPECT_NEAR(*b.high, e.high, 5e-4);
    EXPECT_NEAR(*b.low, e.low, 5e-4);
    EXPECT_NEAR(*b.close, e.close, 5e-4);
    EXPECT_EQ(*b.volume, e.volume);
    // value_or(-1) turns a missing open interest into a plain mismatch.
    EXPECT_EQ(b.open_interest.value_or(-1), e.oi);
  };
  check(bars->front(), {19900622, 95.867f, 95.867f, 95.852f, 95.852f, 3367, 845});
  check(bars->back(), {19900919, 96.570f, 96.570f, 96.422f, 96.438f, 663, 1546});

  auto mwd = reader.ReadBars(folder, *f548);
  ASSERT_TRUE(mwd.ok()) << mwd.status().message();
  ASSERT_EQ(mwd->size(), 251u);
  EXPECT_EQ(mwd->front().date, 20201130);
  EXPECT_EQ(mwd->back().date, 20211126);
  EXPECT_NEAR(*mwd->front().close, 1.5733f, 5e-5);
  EXPECT_NEAR(*mwd->back().close, 1.9265f, 5e-5);
  // Volumes stored as exponent 2, mantissa 0 (2^-127) read as 0. Records: D O H L C V OI.
  const Bytes raw = *RealFileSystem().ReadAll(folder / "F548.mwd");
  int exponent_two = 0;
  // Record k starts at byte 28 k, after the header in the first 28, and byte 23 within it ends the
  // volume field in the D O H L C V OI order; bar k - 1 is that record.
  for (size_t k = 1; k <= mwd->size(); ++k) {
    if (raw[28 * k + 23] != 2) continue;
    ++exponent_two;
    EXPECT_EQ((*mwd)[k - 1].volume.value_or(-1), 0.0f) << (*mwd)[k - 1].date;
  }
  // More than 100 such volumes make sure the exponent-2 form is really exercised.
  EXPECT_GT(exponent_two, 100);

  auto names = reader.ReadStockItem(folder);
  ASSERT_TRUE(names.ok());
  // Only F1 and F548 are offered, in that order.
  EXPECT_EQ(*names, (std::vector<std::string>{f1->symbol, f548->symbol}));
  MetaStockRows rows;
  // ReadData counts all 251 days of the .mwd file.
  auto n = reader.ReadData(folder, f548->symbol, rows);
  ASSERT_TRUE(n.ok()) << n.status().message();
  EXPECT_EQ(*n, 251);
}

// ---- atem-equis-a: the large folder, unpacked into the build tree ----

TEST(MetaStockRealFolders, EquisAListsAndDecodesEverything) {
#ifdef PK_EQUIS_A_DIR
  // The folder comes from the build; without the macro the path is empty and MASTER is never
  // found.
  const fs::path folder = PK_EQUIS_A_DIR;
#else
  const fs::path folder;
#endif
  if (!fs::exists(folder / "MASTER")) {
    // In CI a missing folder fails the test; elsewhere it is skipped.
    if (pk::test::RunningInCi()) FAIL() << "atem-equis-a was not unpacked into " << folder;
    GTEST_SKIP() << "atem-equis-a was not unpacked (no " << (folder / "MASTER") << ")";
  }
  MetaStockReader reader;
  auto listing = reader.ListSecurities(folder);
  ASSERT_TRUE(listing.ok()) << listing.status().message();
  int from_master = 0, from_xmaster = 0;
  std::set<std::string> symbols;
  size_t bars = 0;
  for (const auto& s : listing->securities) {
    (s.index == MetaStockIndex::Xmaster ? from_xmaster : from_master)++;
    // Every symbol must be unique across MASTER and XMASTER.
    EXPECT_TRUE(symbols.insert(s.symbol).second) << "repeated symbol " << s.symbol;
    ASSERT_TRUE(s.data_file_exists) << s.data_file_name;
    auto read = reader.ReadBars(folder, s);
    ASSERT_TRUE(read.ok()) << read.status().message();
    bars += read->size();  // a few files hold only their header
  }
  // 255 from MASTER plus 2591 from XMASTER make the 2846 names offered below.
  EXPECT_EQ(from_master, 255);
  EXPECT_EQ(from_xmaster, 2591);
  EXPECT_GT(bars, 2846u);
  auto names = reader.ReadStockItem(folder);
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names->size(), 2846u);
}

}  // namespace
}  // namespace pk
