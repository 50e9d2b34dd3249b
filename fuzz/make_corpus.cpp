// Writes the fuzz targets' seed inputs with the program's own writers, one folder per
// target below the folder given: make_fuzz_corpus <folder>.
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>

#include "backtest/backtest_settings.h"
#include "backtest/optimizer.h"
#include "chart/label_library.h"
#include "chart/label_store.h"
#include "core/day_numbers.h"
#include "core/text_codec.h"
#include "core/trigger_file.h"
#include "core/workspace.h"
#include "fuzz_input.h"
#include "indicators/parameter_stores.h"
#include "metastock_writer/metastock_writer.h"
#include "monitoring/stock_list_settings.h"
#include "options/option_calculator.h"
#include "platform/message_presenter.h"
#include "portfolio/portfolio_files.h"
#include "sample_data/sample_writer.h"
#include "screening/search_criteria.h"
#include "shell/last_state.h"
#include "shell/recent_files.h"
#include "shell/toolbar_layouts.h"
#include "support/chart_session.h"
#include "support/price_walk.h"

namespace pk::fuzz {
namespace {

// Seeds are written to root/target/name and dictionaries to root/target.dict. A failed write
// anywhere sets a flag that stays set, and main turns that flag into exit code 1.
class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}
  void Add(const std::string& target, const std::string& name, const Bytes& bytes) {
    // This runs on each call, and it does not fail when the folder already exists.
    fs::create_directories(root_ / target);
    std::ofstream out(root_ / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state after the write shows whether opening or writing the file failed.
    if (!out) failed_ = true;
  }
  // The target's dictionary: each word once, quoted and escaped as libFuzzer reads it.
  void Dictionary(const std::string& target, const std::vector<std::string>& words) {
    // The dictionary is written beside the target folders, not inside them.
    fs::create_directories(root_);
    std::ofstream out(root_ / (target + ".dict"), std::ios::binary | std::ios::trunc);
    std::set<std::string> seen;
    for (const std::string& word : words) {
      // Empty words and repeats are skipped. Words are written in their first order of appearance,
      // and the set is used only to spot repeats.
      if (word.empty() || !seen.insert(word).second) continue;
      out << '"';
      for (const unsigned char c : word) {
        // Quotes and backslashes get a backslash in front so the quoted word stays whole.
        if (c == '"' || c == '\\') {
          out << '\\' << c;
        } else if (c >= 0x20 && c < 0x7F) {
          out << c;
        } else {
          // Every other byte is written as two hex digits. For example, newline 0x0A gives c>>4 =
          // 0 and c&15 = 10, so it is written as "\x0A".
          static const char* hex = "0123456789ABCDEF";
          out << "\\x" << hex[c >> 4] << hex[c & 15];
        }
      }
      out << "\"\n";
    }
    if (!out) failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  fs::path root_;
  bool failed_ = false;
};

// The text's bytes are copied as they are, with no terminator added.
Bytes TextBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Every file of a memory folder, packed.
Bytes PackFolder(const MemoryFileSystem& files, const fs::path& folder) {
  std::vector<PackedFile> packed;
  for (const std::string& name : files.List(folder))
    if (const Bytes* bytes = files.Get(folder / name)) packed.emplace_back(name, *bytes);
  return PackFiles(packed);
}

// Every seed built from bars uses the same call with the same second argument. Callers read the
// bars from index 1 up to count, as MetaStock below does.
PriceSeries Bars(int count) {
  return test::RandomWalkBars(count, 7);
}

// The three sizes go down to a single bar.
void PriceFiles(Corpus& corpus) {
  corpus.Add("price_file", "walk-60", sample::EncodePriceFile(Bars(60)));
  corpus.Add("price_file", "two-days", sample::EncodePriceFile(Bars(2)));
  corpus.Add("price_file", "one-day", sample::EncodePriceFile(Bars(1)));
}

void MetaStock(Corpus& corpus) {
  // Each bar's day number is turned into a YYYYMMDD-style integer with YmdFromDayNumber. Bars are
  // taken from index 1 up to days.
  const auto security = [](int file_number, const std::string& symbol, int field_count, int days) {
    MetaStockFixtureSecurity s;
    s.file_number = file_number;
    s.symbol = symbol;
    s.name = symbol + " AB";
    s.field_count = field_count;
    const PriceSeries bars = Bars(days);
    for (int i = 1; i <= days; ++i) {
      const PriceBar& b = bars[static_cast<std::size_t>(i)];
      s.bars.push_back({static_cast<std::int32_t>(YmdFromDayNumber(b.Date)), 0, b.Open, b.High, b.Low,
                        b.Close, b.Volume, 0});
    }
    return s;
  };
  // Each row becomes its own folder, written into a fresh memory file system with its own write
  // options.
  const struct {
    const char* name;
    std::vector<MetaStockFixtureSecurity> securities;
    MetaStockWriteOptions options;
  } folders[] = {
      {"master", {security(1, "ABJ", 7, 40), security(2, "ERIK", 5, 3)}, {}},
      {"emaster", {security(1, "VOLB", 6, 30)}, {false, true, false, true, 7}},
      {"xmaster", {security(256, "INDEX", 8, 25)}, {true, false, false, false, 0}},
  };
  for (const auto& f : folders) {
    MemoryFileSystem files;
    files.AddFolder("/ms");
    // A failed write is only reported on stderr, and the seed is still added from whatever the
    // folder holds.
    if (!WriteMetaStockFolder(files, "/ms", f.securities, f.options).ok())
      std::cerr << f.name << ": not written\n";
    corpus.Add("metastock", f.name, PackFolder(files, "/ms"));
  }
}

void Catalogue(Corpus& corpus) {
  pk::Catalogue catalogue;
  // Slot 0 of both arrays is left empty and is not counted. The fuzz target looks objects up from
  // 1, and the group numbers 1 and 2 index GroupNames directly.
  catalogue.InvestmentArray = {{}, {"ABJ", "ABJ Ltd", 1}, {"ERIK", "Eriksvik B", 2}, {"OMX", "OMX index", 1}};
  catalogue.InvestmentCount = 3;
  catalogue.GroupNames = {"", "Verkstad", "Teknik"};
  catalogue.GroupCount = 2;
  const Result<Bytes> info = sample::EncodeObjectInfoFile(catalogue);
  // No seed is added when the object file cannot be encoded. The price file is packed only for
  // ABJ.
  if (!info.ok()) return;
  corpus.Add("catalogue", "three-objects",
             PackFiles({{kObjectInfoFileName, *info},
                        {kGroupInfoFileName, sample::EncodeGroupInfoFile(catalogue)},
                        {"ABJ.prc", sample::EncodePriceFile(Bars(5))}}));
}

void Workspace(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/p");
  WorkspaceState workspace;
  // Record 1 gets lines in slots 1 and 2 for periods 1 to 3. The same bytes then seed both the
  // workspace target and the trend_lines target.
  workspace.Workspace.push_back(FreshWorkspaceRecord("ABJ"));
  workspace.Workspace.push_back(FreshWorkspaceRecord("ERIK"));
  const PriceSeries bars = Bars(120);
  for (int period = 1; period <= 3; ++period) {
    TrendLine& line = workspace.Record(1).Lines.Line(period, 1);
    // The line runs from bar 10's low to bar 100's high, and the level stays flat at bar 50's
    // close up to bar 119.
    line = {-1, bars[10].Date, bars[100].Date, bars[10].Low, bars[100].High, 0, 1, 0, 0x0000FF};
    TrendLine& level = workspace.Record(1).Lines.Line(period, 2);
    level = {-1, bars[50].Date, bars[119].Date, bars[50].Close, bars[50].Close, -1, 2, 0, 0x00FF00};
  }
  RecordingPresenter presenter;
  const LanguageState language;
  if (WriteWorkspaceSettings(workspace, files, "/p/", {&presenter, &language}).ok())
    for (const char* target : {"workspace", "trend_lines"})
      corpus.Add(target, "two-objects", *files.Get(fs::path("/p") / kWorkspaceFileName));
}

void Alerts(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/p");
  const TriggerTable table = {
      {}, {"ABJ", 45000, 120.5f, 95.25f, 1, 101}, {"ERIK", 45001.5, 80, 60, -2, 70.75f}};
  const fs::path path = fs::path("/p") / kTriggerFileName;
  if (WriteTriggerFile(files, path, table).ok()) corpus.Add("alerts", "two-alerts", *files.Get(path));
}

// The settings of a chart with everything shown and of the indicators, as the program saves them.
void Settings(Corpus& corpus) {
  // The second argument to EverythingShownChart is true only for period 3, so the two seeds differ
  // in more than the period.
  for (const std::int32_t period : {1, 3}) {
    MemoryFileSystem files;
    files.AddFolder("/c");
    SettingsStore store("/c/settings.ini", files);
    // The batch stays alive for the whole loop body, and the file is fetched only after the
    // explicit Flush.
    SettingsStore::Batch batch(store);
    ChartSettingsState charts;
    InitChartTable(charts);
    ActiveChart(charts) = test::EverythingShownChart(period, period == 3);
    ActiveChart(charts).Indicator1 = "MACD";
    ActiveChart(charts).Indicator2 = "Stochastic";
    (void)SaveGraphSettings(store, charts);
    ParameterState parameters;
    parameters.CurrentParameters = RegistryDefaultParameters();
    (void)SaveIndicatorSettings(parameters, store);
    (void)SaveFishSettings(parameters, store);
    (void)store.Flush();
    // This gives the seeds chart-period-1 and chart-period-3.
    corpus.Add("settings", "chart-period-" + std::to_string(period), *files.Get("/c/settings.ini"));
  }
}

// There are two label sets for ABJ. The labels include one half a day after a bar, one with a tab
// in its text and one at a price far from any bar, and a line that is not a label is passed to
// FormatLabelStore as well.
void Labels(Corpus& corpus) {
  const PriceSeries bars = Bars(120);
  const std::vector<StoredLabel> labels = {
      {LabelSetKey("ABJ", 1), bars[20].Date, bars[20].High, 255, "Topp"},
      {LabelSetKey("ABJ", 1), bars[90].Date + 0.5, bars[90].Low, 0xFF0000, "Botten\tmed tab"},
      {LabelSetKey("ABJ", 2), bars[60].Date, 1e20f, 0, "Långt bort"},
  };
  corpus.Add("labels", "three-labels",
             TextBytes(FormatLabelStore(labels, {"en rad som inte är en etikett"})));
}

void ToolbarLayouts(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/c");
  // Three layouts go to slots 1 to 3 and are written into one settings file, with no batch or
  // flush around them.
  SettingsStore store("/c/settings.ini", files);
  (void)SaveToolbarLayout(store, 1,
                          {ToolbarArea::Top, true, false, std::nullopt, {3, 1, 2, 7}, std::nullopt, {9}});
  (void)SaveToolbarLayout(store, 2,
                          {ToolbarArea::Left, true, true, std::pair{120, -40}, {9, 8}, std::nullopt, {}});
  (void)SaveToolbarLayout(store, 3,
                          {ToolbarArea::Right, false, false, std::nullopt, {1}, ToolbarArea::Left, {}});
  corpus.Add("toolbar_layouts", "three-toolbars", *files.Get("/c/settings.ini"));
  // A value whose buttons field stands twice once read a repeated button twice.
  corpus.Add("toolbar_layouts", "buttons-twice",
             TextBytes("[Nembra Uplink]\nTL1=area=top;buttons=1,2;buttons=2,3\n"));
}

// ---- extreme values ----

constexpr float kFloatMax = std::numeric_limits<float>::max();
// These limits and NaNs are shared by the extreme seeds and by the binary dictionary words.
constexpr double kDoubleMax = std::numeric_limits<double>::max();
const float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
const double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();

// Texts a damaged or hand-edited file may hold where a number belongs.
const std::vector<std::string>& ExtremeTexts() {
  // The list holds 34 texts: integer limits of several widths, float and double limits, NaN and
  // infinity spellings, blanks, boolean spellings, hex and comma decimals, and eight-digit
  // date-like numbers. It is built once and then shared.
  static const std::vector<std::string> texts = {
      "2147483647",
      "-2147483648",
      "2147483648",
      "4294967296",
      "9223372036854775807",
      "-1",
      "0",
      "32767",
      "-32768",
      "65536",
      "1e308",
      "-1e308",
      "1e309",
      "1.7976931348623157e308",
      "4.9e-324",
      "3.4028235e38",
      "-3.4028235e38",
      "NaN",
      "nan",
      "inf",
      "-inf",
      "Infinity",
      "",
      " ",
      "True",
      "False",
      "TRUE",
      "-0",
      "0x7fffffff",
      "1,5",
      "1.5",
      "99991231",
      "00000000",
      "10000101",
  };
  return texts;
}

// Every "key=value" line of an INI text with its value replaced by `value`.
std::string WithEveryValue(const std::string& ini, const std::string& value) {
  // Section headers and lines without '=' are copied unchanged. For example, "Lang=1" with "NaN"
  // becomes "Lang=NaN". A trailing '\r' on a key line is replaced along with the value, and every
  // output line ends in '\n'.
  std::istringstream in(ini);
  std::string out, line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    out += (eq == std::string::npos || line.starts_with('[') ? line : line.substr(0, eq + 1) + value) + "\n";
  }
  return out;
}

// Seeds from an INI seed: every value at each extreme, an empty file and a truncated one.
void AddIniExtremes(Corpus& corpus, const std::string& target, const std::string& ini) {
  // The seeds are an empty file, the first half of the text, and every-value-0 to every-value-33
  // in ExtremeTexts order. The name "empty" is also used by AddTruncated, which writes the same
  // empty bytes.
  corpus.Add(target, "empty", {});
  corpus.Add(target, "truncated", TextBytes(ini.substr(0, ini.size() / 2)));
  int n = 0;
  for (const std::string& value : ExtremeTexts())
    corpus.Add(target, "every-value-" + std::to_string(n++), TextBytes(WithEveryValue(ini, value)));
}

// The keys of an INI text ("[Section]" and "Key=") for a dictionary.
std::vector<std::string> IniWords(const std::string& ini) {
  // The words are the extreme texts, each "[Section]" line whole, and each key up to and including
  // '='. For example, "Lang=1" gives "Lang=".
  std::vector<std::string> words = ExtremeTexts();
  std::istringstream in(ini);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with('[')) words.push_back(line);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos && !line.starts_with('[')) words.push_back(line.substr(0, eq + 1));
  }
  words.insert(words.end(), {"[", "]", "=", "\n", "\r\n", ";"});
  return words;
}

template <class T>
std::string RawBytes(T value) {
  // The value's bytes are copied in the host's byte order.
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Binary words: the extreme floats and doubles and integers, little-endian.
std::vector<std::string> BinaryWords() {
  // There are 23 words: 7 floats, 8 doubles, 5 32-bit integers and 3 16-bit integers.
  std::vector<std::string> words;
  for (const float f : {kFloatMax, -kFloatMax, kFloatNaN, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::denorm_min(), 0.0f, -1.0f})
    words.push_back(RawBytes(f));
  for (const double d : {kDoubleMax, -kDoubleMax, kDoubleNaN, 1e300, -1.2e183, 2958465.0, -657434.0, 45000.0})
    words.push_back(RawBytes(d));
  for (const std::int32_t i : {std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min(), -1, 99991231, 19000101})
    words.push_back(RawBytes(i));
  for (const std::int16_t i : {std::int16_t{-1}, std::int16_t{32767}, std::int16_t{-32768}})
    words.push_back(RawBytes(i));
  return words;
}

// A seed cut short in its last record, and one cut to nothing.
void AddTruncated(Corpus& corpus, const std::string& target, const std::string& name, const Bytes& bytes) {
  // Only the last byte is dropped. A seed of one byte or less gives only the "empty" seed.
  if (bytes.size() > 1) corpus.Add(target, name + "-truncated", Bytes(bytes.begin(), bytes.end() - 1));
  corpus.Add(target, "empty", {});
}

PriceSeries ExtremeBars() {
  // The series has six bars on consecutive days starting at 45000. Each bar's prices and volume
  // are all set to one of the values.
  PriceSeries bars = EmptyPriceSeries();
  const float values[] = {kFloatMax, -kFloatMax, kFloatNaN, 0.0f, std::numeric_limits<float>::denorm_min(),
                          1e-30f};
  double day = 45000;
  for (const float v : values) {
    PriceBar b;
    b.Date = day++;
    b.Open = b.High = b.Low = b.Close = v;
    b.Volume = v;
    bars.push_back(b);
  }
  return bars;
}

void PriceFileExtremes(Corpus& corpus) {
  const Bytes extreme = sample::EncodePriceFile(ExtremeBars());
  corpus.Add("price_file", "extreme-values", extreme);
  // The truncated price file is cut from the 60-bar walk, not from the extreme bars.
  AddTruncated(corpus, "price_file", "walk-60", sample::EncodePriceFile(Bars(60)));
  corpus.Dictionary("price_file", BinaryWords());
}

void MetaStockExtremes(Corpus& corpus) {
  MetaStockFixtureSecurity s;
  s.file_number = 1;
  // The symbol and the name both hold a comma. Four bars are dated 99991231 and one is dated 0.
  s.symbol = "X,Y";
  s.name = "X,Y";
  s.field_count = 7;
  for (const float v : {kFloatMax, -kFloatMax, kFloatNaN, 0.0f})
    s.bars.push_back({99991231, 0, v, v, v, v, v, 0});
  s.bars.push_back({0, 0, 1, 1, 1, 1, 1, 0});
  MemoryFileSystem files;
  files.AddFolder("/ms");
  if (WriteMetaStockFolder(files, "/ms", {s}, {}).ok()) {
    const Bytes packed = PackFolder(files, "/ms");
    corpus.Add("metastock", "extreme-values", packed);
    AddTruncated(corpus, "metastock", "extreme-values", packed);
  }
  std::vector<std::string> words = BinaryWords();
  for (const char* name :
       {"MASTER", "EMASTER", "XMASTER", "F1.DAT", "F1.MWD", "F255.DAT", "F256.MWD", "master"})
    words.push_back(std::string(1, static_cast<char>(std::string(name).size())) + name);
  corpus.Dictionary("metastock", words);
}

void CatalogueExtremes(Corpus& corpus) {
  pk::Catalogue catalogue;
  // The group numbers 255 and -1 fall outside GroupNames, which has three entries, and 0 is the
  // empty slot. GroupNames slot 1 is also empty.
  catalogue.InvestmentArray = {{}, {"..", "X,Y", 255}, {"A/B", "", 0}, {"ABJ", "ABJ", -1}};
  catalogue.InvestmentCount = 3;
  catalogue.GroupNames = {"", "", "Verkstad"};
  catalogue.GroupCount = 2;
  if (const Result<Bytes> info = sample::EncodeObjectInfoFile(catalogue); info.ok()) {
    const Bytes packed = PackFiles({{kObjectInfoFileName, *info},
                                    {kGroupInfoFileName, sample::EncodeGroupInfoFile(catalogue)},
                                    {"ABJ.prc", sample::EncodePriceFile(ExtremeBars())}});
    corpus.Add("catalogue", "extreme-values", packed);
    AddTruncated(corpus, "catalogue", "extreme-values", packed);
  }
  std::vector<std::string> words = BinaryWords();
  for (const char* name : {kObjectInfoFileName, kGroupInfoFileName, "ABJ.prc"})
    words.push_back(std::string(1, static_cast<char>(std::string(name).size())) + name);
  corpus.Dictionary("catalogue", words);
}

Bytes ExtremeWorkspace() {
  MemoryFileSystem files;
  files.AddFolder("/p");
  WorkspaceState workspace;
  workspace.Workspace.push_back(FreshWorkspaceRecord("ABJ"));
  workspace.Workspace.push_back(FreshWorkspaceRecord("X,Y"));
  // There are 15 lines, 3 periods by 5 slots. The end date index is (slot+period)%5, so period 1
  // slot 4 runs from dates[3] to dates[0], with prices[3] to prices[0]. Even slots get the flag
  // -1.
  const double dates[] = {1e300, -1.2e183, kDoubleNaN, 2958466.0, 0.0};
  const float prices[] = {kFloatMax, -kFloatMax, kFloatNaN, 0.0f, 1e-30f};
  for (int period = 1; period <= 3; ++period)
    for (int slot = 1; slot <= 5; ++slot) {
      TrendLine& line = workspace.Record(1).Lines.Line(period, slot);
      line = {-1,
              dates[slot - 1],
              dates[(slot + period) % 5],
              prices[slot - 1],
              prices[(slot + 1) % 5],
              static_cast<Flag16>(slot % 2 == 0 ? -1 : 0),
              static_cast<std::uint8_t>(slot),
              0,
              0xFFFFFFFF};
    }
  RecordingPresenter presenter;
  const LanguageState language;
  // A failed write returns no bytes. WorkspaceExtremes then adds an empty seed, and AddTruncated
  // adds only "empty".
  if (!WriteWorkspaceSettings(workspace, files, "/p/", {&presenter, &language}).ok()) return {};
  return *files.Get(fs::path("/p") / kWorkspaceFileName);
}

void WorkspaceExtremes(Corpus& corpus) {
  // The same bytes and dictionary go to both the workspace target and the trend_lines target.
  const Bytes extreme = ExtremeWorkspace();
  for (const char* target : {"workspace", "trend_lines"}) {
    corpus.Add(target, "extreme-lines", extreme);
    AddTruncated(corpus, target, "extreme-lines", extreme);
    corpus.Dictionary(target, BinaryWords());
  }
}

void AlertExtremes(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/p");
  // The rows after the empty slot 0 mix extreme dates, prices and counts, and one row has an empty
  // name.
  const TriggerTable table = {{},
                              {"ABJ", 1e300, kFloatMax, -kFloatMax, 1, kFloatNaN},
                              {"X,Y", kDoubleNaN, kFloatNaN, 0, -32768, 0},
                              {"", -1.2e183, 0, 0, 32767, kFloatMax}};
  const fs::path path = fs::path("/p") / kTriggerFileName;
  if (WriteTriggerFile(files, path, table).ok()) {
    corpus.Add("alerts", "extreme-values", *files.Get(path));
    // The file is fetched again here; the file system is not changed between the two fetches.
    AddTruncated(corpus, "alerts", "extreme-values", *files.Get(path));
  }
  corpus.Dictionary("alerts", BinaryWords());
}

void LabelExtremes(Corpus& corpus) {
  // The keys include an empty object name and a path with commas. The texts include an empty one
  // and one of 300 characters.
  const std::vector<StoredLabel> labels = {
      {LabelSetKey("ABJ", 1), 1e300, kFloatMax, 0x00FFFFFF, "Långt bort"},
      {LabelSetKey("/data/A,,X,Y", 3), kDoubleNaN, kFloatNaN, 0, ""},
      {LabelSetKey("", 2), -1.2e183, -kFloatMax, 1, std::string(300, 'x')},
  };
  const std::string text = FormatLabelStore(labels, {});
  corpus.Add("labels", "extreme-values", TextBytes(text));
  // The cut is at half the text's length, so it can fall inside any line.
  corpus.Add("labels", "truncated", TextBytes(text.substr(0, text.size() / 2)));
  corpus.Add("labels", "empty", {});
  std::vector<std::string> words = ExtremeTexts();
  words.insert(words.end(), {"PK2 TextLabels 1\n", "PK2 TextLabels 9\n", "-Dag", "-Vecka", "-Månad", "\t",
                             "\n", "\\t", "\\n", "\\\\"});
  corpus.Dictionary("labels", words);
}

// The settings-file targets: the seeds so far, each value at each extreme.
void SettingsExtremes(Corpus& corpus, const std::string& target, const std::string& seed) {
  // The seeds and the dictionary are both built from the same INI text.
  AddIniExtremes(corpus, target, seed);
  corpus.Dictionary(target, IniWords(seed));
}

// This builds the same chart and indicator settings as the period-1 seed in Settings, but without
// a batch or flush. It returns an empty string when no file was written.
std::string SettingsSeedText() {
  MemoryFileSystem files;
  files.AddFolder("/c");
  SettingsStore store("/c/settings.ini", files);
  ChartSettingsState charts;
  InitChartTable(charts);
  ActiveChart(charts) = test::EverythingShownChart(1, false);
  (void)SaveGraphSettings(store, charts);
  ParameterState parameters;
  parameters.CurrentParameters = RegistryDefaultParameters();
  (void)SaveIndicatorSettings(parameters, store);
  (void)SaveFishSettings(parameters, store);
  const Bytes* bytes = files.Get("/c/settings.ini");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

Bytes PortfolioSeed(bool extreme) {
  PortfolioState p;
  // Slot 0 of both arrays is left empty and is not counted. Names are given as FixedText of width
  // 20.
  p.PortfolioObjects = {"", FixedText("ABJ", 20), FixedText("X,Y", 20)};
  p.PortfolioObjectCount = 2;
  Transaction deposit;
  deposit.KindText = FixedText("Insättning", 20);
  deposit.TradeDate = extreme ? -1.2e183 : 45000;
  deposit.Amount = extreme ? kDoubleMax : 10000;
  deposit.IsInflow = kFlagTrue;
  Transaction buy;
  buy.ObjectName = FixedText("ABJ", 20);
  buy.KindText = FixedText("Köp", 20);
  buy.TradeDate = extreme ? kDoubleNaN : 45001;
  buy.Price = extreme ? kFloatMax : 100;
  buy.Volume = extreme ? kFloatNaN : 10;
  buy.Courtage = extreme ? -kFloatMax : 10;
  buy.IsTrade = buy.IsBuy = kFlagTrue;
  // The sale starts as a copy of the buy, so it keeps the buy's name, price and courtage, and only
  // the date, direction and volume change.
  Transaction sale = buy;
  sale.TradeDate = extreme ? 1e300 : 45002;
  sale.IsBuy = kFlagFalse;
  sale.Volume = extreme ? kFloatMax : 5;
  p.Transactions = {Transaction{}, deposit, buy, sale};
  p.TransactionCount = 3;
  return PackFiles({{"p.prt", EncodePortfolioFile(p, false)}, {"p.trn", EncodeTransactionFile(p)}});
}

void Portfolio(Corpus& corpus) {
  corpus.Add("portfolio", "three-records", PortfolioSeed(false));
  corpus.Add("portfolio", "extreme-values", PortfolioSeed(true));
  AddTruncated(corpus, "portfolio", "extreme-values", PortfolioSeed(true));
  std::vector<std::string> words = BinaryWords();
  // '\5' is the length of "p.prt" and of "p.trn", so each word matches a packed-file record's name
  // field.
  for (const char* name : {"p.prt", "p.trn"}) words.push_back(std::string(1, '\5') + name);
  words.insert(words.end(), {"Selvinmark Portfolio", "Insättning", "Uttag", "Köp", "Sälj", "Utdelning"});
  corpus.Dictionary("portfolio", words);
}

void LastState(Corpus& corpus) {
  corpus.Add("last_state", "two-windows",
             TextBytes(LastStateFileText("1 ## ABJ ## Verkstad##9##21##F14##,2 ## SEJ A ## Banker##")));
  corpus.Add(
      "last_state", "extreme-values",
      TextBytes("2147483647 , ABJ , Verkstad,2147483647,-1,F14\r\n-2147483648,SEJ A,Banker\r\nNaN,Volby "
                "B,Alla,11,15\r\n1e300,ABJ,Portfolio,,,\r\n\r\n3,ABJ,Verkstad\r\n"));
  // The text is cut in the middle of a field.
  corpus.Add("last_state", "truncated", TextBytes("1 , ABJ , Verk"));
  corpus.Add("last_state", "empty", {});
  std::vector<std::string> words = ExtremeTexts();
  words.insert(words.end(), {",", "\r\n", "F14", "##", "Alla", "Portfölj", "Sökresultat", "All", "Portfolio",
                             "Search Results", "Verkstad", "Banker", "ABJ", "SEJ A", "Volby B", "9", "21"});
  corpus.Dictionary("last_state", words);
}

void RecentFilesSeeds(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/config");
  SettingsStore store("/config/settings.ini", files);
  RecentFiles list;
  // Two of the paths differ only in case, one uses backslashes and one holds a comma.
  for (const char* path : {"/p/Min.prt", "C:\\Portf\\A.prt", "/p/min.PRT", "/p/x,y.prt"})
    AddMRUItem(list, path);
  (void)SaveMRUFileList(list, store);
  const Bytes* bytes = files.Get("/config/settings.ini");
  const std::string ini = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  corpus.Add("recent_files", "four-paths", TextBytes(ini));
  corpus.Add(
      "recent_files", "eleven-and-a-gap",
      TextBytes("[MRUFiles]\n0=/a\n1=/b\n2=/a\n3=\n4=/c\n5=/d\n6=/e\n7=/f\n8=/g\n9=/h\n10=/i\n11=/j\n"));
  // The last entry moved to the top once took the path of the entry shifted into its place,
  // leaving one path twice: the saved list read back shorter.
  corpus.Add("recent_files", "last-entry-moved-up",
             TextBytes("[MRUFiles]\n0=\t\n1=/P/NY PORTF\xc3\x96LJ.PRT\n2=7"));
  // The extreme seeds are built from the list as it was saved, not from the hand-written texts.
  SettingsExtremes(corpus, "recent_files", ini);
}

void PreferencesSeeds(Corpus& corpus) {
  const std::string ini =
      "[Indicator]\nUseGeneralIndicatorParameters=False\nCycleLenth=40\nShowGraphAtStartup=1\n"
      "[ErrorHandling]\nShowIndicatorErrorMessage=True\n[Misc]\nUseSavedToolbarSettings=False\nLang=1\n"
      "[Directories]\nDataPath=/data/\n";
  // The hand-written keys are used exactly as spelled.
  corpus.Add("preferences", "object-parameters", TextBytes(ini));
  SettingsExtremes(corpus, "preferences", ini);
}

void StockListSeeds(Corpus& corpus) {
  pk::Catalogue catalogue;
  // Group slot 2 is empty, and the names include an ampersand and a comma.
  catalogue.GroupNames = {"", "Verkstad", "", "Banker & Finans", "X,Y"};
  catalogue.GroupCount = 4;
  // The Include values mix casings of True and False with a value that is neither.
  const std::string ini =
      "[StockList]\nInclude1=True\nInclude2=FALSE\nInclude3=false\nInclude4=x\nInclude5=True\n";
  const Bytes groups = sample::EncodeGroupInfoFile(catalogue);
  corpus.Add("stock_list_settings", "four-groups",
             PackFiles({{kGroupInfoFileName, groups}, {"settings.ini", TextBytes(ini)}}));
  int n = 0;
  for (const std::string& value : ExtremeTexts())
    corpus.Add(
        "stock_list_settings", "every-value-" + std::to_string(n++),
        PackFiles({{kGroupInfoFileName, groups}, {"settings.ini", TextBytes(WithEveryValue(ini, value))}}));
  // This seed holds the group file cut by one byte and no settings file.
  corpus.Add("stock_list_settings", "truncated-groups",
             PackFiles({{kGroupInfoFileName, Bytes(groups.begin(), groups.end() - 1)}}));
  corpus.Add("stock_list_settings", "empty", {});
  std::vector<std::string> words = IniWords(ini);
  for (const char* name : {kGroupInfoFileName, "settings.ini"})
    words.push_back(std::string(1, static_cast<char>(std::string(name).size())) + name);
  corpus.Dictionary("stock_list_settings", words);
}

// The defaults come from loading an empty store and saving what the loader set.
void BacktestSeeds(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/config");
  SettingsStore store("/config/settings.ini", files);
  BacktestSettings settings;
  LoadIndicatortestSettings(store, settings);
  (void)SaveIndicatortestSettings(store, settings);
  const Bytes* bytes = files.Get("/config/settings.ini");
  const std::string ini = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  corpus.Add("backtest_settings", "defaults", TextBytes(ini));
  AddIniExtremes(corpus, "backtest_settings", ini);
  // Every stop in use, each number at an extreme: the stops' sums with stored counts.
  int n = 0;
  // Only stored fields are written. Flag fields are always "True", so every stop is switched on
  // while every other field takes the extreme value.
  for (const std::string& value : ExtremeTexts()) {
    std::string text = "[Indicatortest]\n";
    for (const BacktestField& field : BacktestFields())
      if (field.stored)
        text +=
            std::string(field.key) + "=" + (field.type == BacktestFieldType::Flag ? "True" : value) + "\n";
    corpus.Add("backtest_settings", "every-stop-" + std::to_string(n++), TextBytes(text));
  }
  // A trailing stop to wait more bars than a series can hold once overflowed its sum.
  corpus.Add(
      "backtest_settings", "trailing-periods-huge",
      TextBytes("[Indicatortest]\r\nUseTrailingLongPositions=True\r\nUseTrailingShortPositions=True\r\n"
                "TrailingPeriods=2147483647\r\n"));
  std::vector<std::string> words = IniWords(ini);
  // Every field's key is added, including fields that are not stored.
  for (const BacktestField& field : BacktestFields()) words.push_back(std::string(field.key) + "=");
  corpus.Dictionary("backtest_settings", words);
}

void SettingsTargetsExtremes(Corpus& corpus) {
  const std::string settings = SettingsSeedText();
  SettingsExtremes(corpus, "settings", settings);
  // The toolbar seed is written by hand, not saved through the store.
  const std::string toolbars =
      "[Nembra "
      "Uplink]\nTL1=area=top;visible=1;floating=0;buttons=1,2,3,7;buttons2=9\nTL2=area=left;pos=120,-40\n";
  SettingsExtremes(corpus, "toolbar_layouts", toolbars);
}

void OptionInputs(Corpus& corpus) {
  // Each line is one field in order, and decimals are written with both commas and dots.
  corpus.Add("option_inputs", "call",
             TextBytes("ABJ\nABJ4L120\n3,5\n2024-06-28\n2024-12-20\n120\n118,5\nKöp\n\n25\n"));
  corpus.Add("option_inputs", "implied",
             TextBytes("ABJ\nX\n3.5\n2024-06-28\n2024-12-20\n120\n118\nSälj\n4,2\n\n"));
  corpus.Add("option_inputs", "extreme-values",
             TextBytes("\n\n1e308\n1e300\n-1e300\n3.4028235e38\nNaN\nCall\n1e-45\n-0\n"));
  corpus.Add("option_inputs", "same-day", TextBytes("A\nB\n0\n2024-06-28\n2024-06-28\n0\n0\nPut\n0\n0\n"));
  corpus.Add("option_inputs", "truncated", TextBytes("ABJ\nX\n3"));
  std::vector<std::string> words = ExtremeTexts();
  words.insert(words.end(),
               {"Köp", "Sälj", "Call", "Put", "\n", "2024-06-28", "9999-12-31", "0001-01-01", ","});
  corpus.Dictionary("option_inputs", words);
}

void OptimizerInputs(Corpus& corpus) {
  std::vector<std::string> words = ExtremeTexts();
  for (const OptimizeMethod& method : OptimizeMethods()) {
    words.emplace_back(method.Name);
    // There is one seed per method, and each seed differs from the others only in its first line.
    corpus.Add(
        "optimizer_inputs", "method-" + std::string(method.Name),
        TextBytes(std::string(method.Name) + "\n5\n7\n10\n12\n2\n3\n1\nPercent\n0,5\n\n10000\n2024-01-02\n"
                                             "2024-06-28\n"));
  }
  corpus.Add(
      "optimizer_inputs", "extreme-values",
      TextBytes("RSI\n2147483647\n-2147483648\n1e308\nNaN\n\n-1\n0\nMinimum\n1e309\n-1\n3.4028235e38\n1e300\n"
                "-1e300\n"));
  corpus.Add("optimizer_inputs", "truncated", TextBytes("Stochastic\n5\n"));
  words.insert(words.end(), {"Minimum", "Percent", "None", "\n", "2024-06-28", "."});
  corpus.Dictionary("optimizer_inputs", words);
}

void SearchInputs(Corpus& corpus) {
  std::vector<std::string> words = ExtremeTexts();
  std::string all_criteria;
  for (const CriterionInfo& c : SearchCriteria()) {
    words.emplace_back(c.key);
    all_criteria += std::string(c.key) + "\n";
  }
  corpus.Add("search_inputs", "every-criterion-all",
             TextBytes("0\n10\nboth\n" + all_criteria + "-\nABJ\nSEJ A\nVolby B\nABJ\n"));
  corpus.Add("search_inputs", "portfolio", TextBytes("1\n1\nbuy\nKey Reversal Day\n-\nABJ\nOkänd\n"));
  corpus.Add("search_inputs", "extreme-values",
             TextBytes("2147483647\n-2147483648\nsell\nKey Reversal Day\n\n-\n\nX,Y\n"));
  corpus.Add("search_inputs", "group-3", TextBytes("3\n0\n\nRSI\n-\nABJ\n"));
  corpus.Add("search_inputs", "truncated", TextBytes("0\n1"));
  words.insert(words.end(), {"\n", "-", "buy", "sell", "ABJ", "SEJ A", "Volby B"});
  corpus.Dictionary("search_inputs", words);
}

// The shared hostile fixtures, as seeds of the readers they once broke.
void HostileFixtures(Corpus& corpus, const fs::path& folder) {
  // Without a folder, or when the path is not a folder, no fixtures are added.
  if (folder.empty() || !fs::is_directory(folder)) return;
  const auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes, so a .prt file without a matching .trn is
    // packed with an empty p.trn.
    return Bytes(std::istreambuf_iterator<char>(in), {});
  };
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    // Each fixture keeps its own file name, extension included. A .ini fixture seeds four targets.
    if (ext == ".prc") corpus.Add("price_file", name, read(entry.path()));
    if (ext == ".csv") corpus.Add("last_state", name, read(entry.path()));
    if (ext == ".dta") corpus.Add("alerts", name, read(entry.path()));
    if (ext == ".ini")
      for (const char* target : {"settings", "preferences", "recent_files", "backtest_settings"})
        corpus.Add(target, name, read(entry.path()));
    if (ext == ".prt") {
      fs::path trn = entry.path();
      trn.replace_extension(".trn");
      corpus.Add("portfolio", name, PackFiles({{"p.prt", read(entry.path())}, {"p.trn", read(trn)}}));
    }
  }
}

}  // namespace
}  // namespace pk::fuzz

// Exit code 2 means wrong arguments, 1 means some seed or dictionary failed to write, and 0 means
// everything was written.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: make_fuzz_corpus <folder> [hostile fixtures folder]\n";
    return 2;
  }
  pk::fuzz::Corpus corpus(argv[1]);
  using namespace pk::fuzz;
  PriceFiles(corpus);
  MetaStock(corpus);
  Catalogue(corpus);
  Workspace(corpus);
  Alerts(corpus);
  Settings(corpus);
  Labels(corpus);
  ToolbarLayouts(corpus);
  PriceFileExtremes(corpus);
  MetaStockExtremes(corpus);
  CatalogueExtremes(corpus);
  WorkspaceExtremes(corpus);
  AlertExtremes(corpus);
  LabelExtremes(corpus);
  SettingsTargetsExtremes(corpus);
  Portfolio(corpus);
  LastState(corpus);
  RecentFilesSeeds(corpus);
  PreferencesSeeds(corpus);
  StockListSeeds(corpus);
  BacktestSeeds(corpus);
  OptionInputs(corpus);
  OptimizerInputs(corpus);
  SearchInputs(corpus);
  // The fixtures run last, so a fixture with the same name as an earlier seed replaces that seed.
  HostileFixtures(corpus, argc == 3 ? pk::fs::path(argv[2]) : pk::fs::path());
  return corpus.failed() ? 1 : 0;
}
