// The sample folder's objects, groups and made-up prices, and writing them to a folder.
#include "sample_data/sample_data.h"

#include <algorithm>
#include <cmath>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/price_files.h"
#include "core/text_codec.h"
#include "sample_data/sample_writer.h"

namespace pk::sample {

// Seeds the engine directly, so the same seed always gives the same stream; this is what makes the
// sample bytes repeat on every run.
SampleRandom::SampleRandom(std::uint64_t seed) : engine_(seed) {}

double SampleRandom::Uniform() {
  // Keeps the top 53 bits of the 64-bit draw and scales them by 2^-53, so each result is an exact
  // double in [0, 1); the largest draw gives 1 - 2^-53.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double SampleRandom::Normal() {
  // Four uniforms sum to mean 2 and variance 1/3.
  const double sum = Uniform() + Uniform() + Uniform() + Uniform();
  // Multiplying by the square root of 3 turns the variance 1/3 into 1 around 0, with results
  // within about ±3.46; each call takes four draws from the engine.
  return (sum - 2.0) * 1.7320508075688772;
}

std::vector<double> TradingDays(double first, double last) {
  std::vector<double> days;
  // Steps one day number at a time, with both ends included.
  for (double d = first; d <= last; d += 1) {
    const int weekday = Weekday(d);
    // Skips weekday numbers 1 and 7, which leaves five days a week.
    if (weekday == 1 || weekday == 7) continue;
    const CalendarDate c = FromDayNumber(d);
    // Packs month and day into one number for the holiday test; 24 December gives 12 * 100 + 24 =
    // 1224.
    const int md = c.month * 100 + c.day;
    if (md == 101 || md == 106 || md == 501 || md == 606 || md == 1224 || md == 1225 || md == 1226 ||
        md == 1231)
      continue;
    days.push_back(d);
  }
  return days;
}

namespace {

double Cents(double price) {
  // Rounds to two decimals: 88.2137 becomes 8821.37, rounds to 8821 and comes back as 88.21.
  return std::round(price * 100.0) / 100.0;
}

}  // namespace

PriceSeries RandomWalk(std::uint64_t seed, const std::vector<double>& days, const WalkShape& shape) {
  SampleRandom random(seed);
  // Starts with one element so the walk's bars sit at elements 1..n, the numbering the price file
  // writer walks.
  PriceSeries series(1);
  series.reserve(days.size() + 1);
  double close = shape.start_price;
  for (double day : days) {
    // The open wanders from the previous close with a third of the day's sigma. The order of the
    // draws here and below fixes every later number, so adding or moving a draw changes all
    // following bars for that seed.
    const double open = close * (1.0 + 0.3 * shape.daily_sigma * random.Normal());
    // The close moves by the drift plus one sigma of noise. A close below 5% of the start price is
    // reset to between 5% and 10% of it: a start of 40.00 gives a floor of 2.00 and a new close in
    // [2.00, 4.00).
    double next = close * (1.0 + shape.drift + shape.daily_sigma * random.Normal());
    // Keep a falling walk well clear of zero.
    if (next < shape.start_price * 0.05) next = shape.start_price * 0.05 * (1.0 + random.Uniform());
    // Stretching the larger of open and close upward, and on the next line the smaller one
    // downward, keeps high at or above both and low at or below both.
    const double high = std::max(open, next) * (1.0 + 0.5 * shape.daily_sigma * std::abs(random.Normal()));
    const double low = std::min(open, next) * (1.0 - 0.5 * shape.daily_sigma * std::abs(random.Normal()));
    PriceBar bar;
    bar.Date = day;
    bar.Open = static_cast<float>(Cents(open));
    bar.Close = static_cast<float>(Cents(next));
    bar.High = static_cast<float>(Cents(high));
    // Holds the low at one cent or more, so no stored low is zero.
    bar.Low = static_cast<float>(std::max(Cents(low), 0.01));
    // Volume runs from 0.3 to 1.7 times the typical figure, plus one so that it is never zero; a
    // typical 200000 gives 60001 to 340001.
    bar.Volume = static_cast<float>(std::round(shape.volume * (0.3 + 1.4 * random.Uniform())) + 1.0);
    series.push_back(bar);
    // The unrounded close carries into the next day, so the cent rounding does not build up along
    // the walk.
    close = next;
  }
  return series;
}

namespace {

// Full uses every trading day, Late only the last kLateDays and TwoDays only the last two.
enum class History { Full, Late, TwoDays };

// One row of the table: the code and name for the catalogue, a group index into kGroups and the
// walk's shape.
struct SampleObject {
  const char* code;
  const char* name;
  int group;
  WalkShape shape;
  History history = History::Full;
};

// Group 3 has no object, so the reader blanks it.
const char* const kGroups[] = {"Industri", "Bank och försäkring", "Råvaror", "Fastigheter & bygg", "Index"};

// Each shape gives start price, daily sigma, drift and typical volume in that order; NORV starts
// at 142.50 with sigma 0.017. Seeds follow the position in this table, so inserting or reordering
// rows changes the prices of every row after it.
const SampleObject kObjects[] = {
    {"NORV", "Norrverk", 1, {142.50, 0.017, 0.0003, 350000}},
    {"ALSM", "Ålsten Maskin", 1, {88.20, 0.021, 0.0002, 120000}},
    {"BJST", "Björkdal Stål", 1, {54.75, 0.024, 0.0001, 410000}},
    {"KRHV", "Kronholm Verktyg", 1, {231.00, 0.015, 0.0003, 60000}},
    {"VTMO", "Vättern Motor", 1, {17.35, 0.026, 0.0000, 900000}},
    {"SAPA", "Sälgö Papper", 1, {96.40, 0.016, 0.0002, 150000}},
    {"HEKE", "Hedmark Kemi", 1, {310.00, 0.014, 0.0002, 45000}},
    {"OGEL", "Östergårds Elektro", 1, {64.10, 0.019, 0.0004, 200000}},
    {"LIPU", "Lindqvist Pump", 1, {122.80, 0.018, 0.0001, 80000}},
    {"TATR", "Tallbacka Trä", 1, {38.90, 0.022, 0.0001, 260000}},
    {"NYKO", "Nykomlingen", 1, {25.00, 0.030, 0.0000, 50000}, History::TwoDays},
    {"SJOB", "Sjöbank", 2, {118.30, 0.013, 0.0002, 1500000}},
    {"NOSP", "Norra Sparbanken", 2, {92.60, 0.014, 0.0002, 1100000}},
    {"HAFI", "Havsfond Invest", 2, {205.00, 0.016, 0.0003, 300000}},
    {"KUFO", "Kustförsäkring", 2, {71.45, 0.015, 0.0001, 500000}},
    {"EKKA", "Ekmark Kapital", 2, {12.80, 0.025, 0.0002, 700000}},
    {"FJBA", "Fjällbanken", 2, {158.00, 0.012, 0.0002, 650000}},
    {"BRFI", "Brogård Finans", 2, {44.30, 0.020, 0.0000, 230000}},
    {"STFA", "Stenhus Fastighet", 4, {186.00, 0.015, 0.0003, 180000}},
    {"ALBO", "Älvstad Bostäder", 4, {73.20, 0.017, 0.0002, 210000}},
    {"GRBY", "Granlid Bygg", 4, {49.95, 0.021, 0.0001, 330000}},
    {"AKFO", "Åkerö Förvaltning", 4, {265.50, 0.013, 0.0002, 40000}},
    {"HAKV", "Hamnkvarteren", 4, {33.40, 0.019, 0.0002, 280000}},
    {"SOHU", "Solberga Hus", 4, {102.10, 0.016, 0.0001, 95000}},
    {"KVLO", "Kvarnby Lokaler", 4, {58.60, 0.018, 0.0002, 140000}},
    {"NYBY", "Nyängen Bygg", 4, {40.00, 0.028, 0.0005, 600000}, History::Late},
    {"ORBY", "Örnsköld Bygg", 4, {77.70, 0.020, 0.0001, 170000}},
    {"ALLX", "Allmänt index", 5, {34250.00, 0.009, 0.0002, 5000000}},
    {"SMIX", "Småbolagsindex", 5, {1875.00, 0.011, 0.0003, 2000000}},
};

constexpr std::uint64_t kSeed = 0x5045'4C4D'4F52'4132ULL;
constexpr int kLateDays = 120;

}  // namespace

SampleData MakeSampleData() {
  // Fixed ends keep the day list, and with it every series, the same on each run.
  const std::vector<double> days = TradingDays(ToDayNumber(2015, 1, 2), ToDayNumber(2024, 12, 30));
  SampleData data;
  Catalogue& c = data.catalogue;
  for (const char* group : kGroups) c.GroupNames.push_back(group);
  // The count leaves out element 0, because the writers walk elements 1..count.
  c.GroupCount = static_cast<std::int32_t>(c.GroupNames.size()) - 1;
  // Element 0 of prices stays empty so that prices[k] lines up with catalogue entry k.
  data.prices.emplace_back();
  std::uint64_t k = 0;
  for (const SampleObject& object : kObjects) {
    // k is 1 for the first object, so each object gets its own seed.
    ++k;
    c.InvestmentArray.push_back(
        {FixedText(object.code, kFixedNameLength), FixedText(object.name, kFixedNameLength), object.group});
    std::vector<double> own = days;
    // Cutting from the front keeps the most recent days; a Late object keeps 120 of them and a
    // TwoDays object the last two.
    if (object.history == History::Late) own.erase(own.begin(), own.end() - kLateDays);
    if (object.history == History::TwoDays) own.erase(own.begin(), own.end() - 2);
    data.prices.push_back(RandomWalk(kSeed + k * 0x9E37'79B9'7F4A'7C15ULL, own, object.shape));
  }
  c.InvestmentCount = static_cast<std::int32_t>(c.InvestmentArray.size()) - 1;
  return data;
}

Status WriteSampleData(FileSystem& files, const fs::path& folder, bool overwrite) {
  // A missing folder is refused before anything is generated or written.
  if (!files.IsDirectory(folder)) return Status(ErrorCode::NotFound, "no such folder: " + folder.string());
  if (!overwrite && !files.List(folder).empty())
    return Status(ErrorCode::InvalidArgument,
                  "the folder is not empty: " + folder.string() + " (overwrite to replace)");
  const SampleData data = MakeSampleData();
  // The files are written one after another and the first failure returns at once, leaving the
  // files already written in place.
  if (Status s = WriteObjectInfoFile(files, folder / kObjectInfoFileName, data.catalogue); !s.ok()) return s;
  if (Status s = WriteGroupInfoFile(files, folder / kGroupInfoFileName, data.catalogue); !s.ok()) return s;
  for (size_t k = 1; k < data.prices.size(); ++k) {
    // The code is padded to kFixedNameLength in the catalogue, so blanks are trimmed before it
    // names the file: a padded "NORV" gives "NORV" plus kPriceFileExtension.
    const std::string code(TrimBlanks(data.catalogue.InvestmentArray[k].FileCode));
    if (Status s = WritePriceFile(files, folder / (code + kPriceFileExtension), data.prices[k]); !s.ok())
      return s;
  }
  return Status::Ok();
}

}  // namespace pk::sample
