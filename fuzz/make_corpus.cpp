// Writes the fuzz targets' seed inputs with the program's own writers, one folder per
// target below the folder given: make_fuzz_corpus <folder>.
#include <fstream>
#include <iostream>

#include "chart/label_library.h"
#include "chart/label_store.h"
#include "core/day_numbers.h"
#include "core/trigger_file.h"
#include "core/workspace.h"
#include "fuzz_input.h"
#include "indicators/parameter_stores.h"
#include "metastock_writer/metastock_writer.h"
#include "platform/message_presenter.h"
#include "sample_data/sample_writer.h"
#include "shell/toolbar_layouts.h"
#include "support/chart_session.h"
#include "support/price_walk.h"

namespace pk::fuzz {
namespace {

class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}
  void Add(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root_ / target);
    std::ofstream out(root_ / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  fs::path root_;
  bool failed_ = false;
};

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

PriceSeries Bars(int count) {
  return test::RandomWalkBars(count, 7);
}

void PriceFiles(Corpus& corpus) {
  corpus.Add("price_file", "walk-60", sample::EncodePriceFile(Bars(60)));
  corpus.Add("price_file", "two-days", sample::EncodePriceFile(Bars(2)));
  corpus.Add("price_file", "one-day", sample::EncodePriceFile(Bars(1)));
}

void MetaStock(Corpus& corpus) {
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
  const struct {
    const char* name;
    std::vector<MetaStockFixtureSecurity> securities;
    MetaStockWriteOptions options;
  } folders[] = {
      {"master", {security(1, "ABB", 7, 40), security(2, "ERIC", 5, 3)}, {}},
      {"emaster", {security(1, "VOLV", 6, 30)}, {false, true, false, true, 7}},
      {"xmaster", {security(256, "INDEX", 8, 25)}, {true, false, false, false, 0}},
  };
  for (const auto& f : folders) {
    MemoryFileSystem files;
    files.AddFolder("/ms");
    if (!WriteMetaStockFolder(files, "/ms", f.securities, f.options).ok())
      std::cerr << f.name << ": not written\n";
    corpus.Add("metastock", f.name, PackFolder(files, "/ms"));
  }
}

void Catalogue(Corpus& corpus) {
  pk::Catalogue catalogue;
  catalogue.InvestmentArray = {{}, {"ABB", "ABB Ltd", 1}, {"ERIC", "Ericsson B", 2}, {"OMX", "OMX index", 1}};
  catalogue.InvestmentCount = 3;
  catalogue.GroupNames = {"", "Verkstad", "Teknik"};
  catalogue.GroupCount = 2;
  const Result<Bytes> info = sample::EncodeObjectInfoFile(catalogue);
  if (!info.ok()) return;
  corpus.Add("catalogue", "three-objects",
             PackFiles({{kObjectInfoFileName, *info},
                        {kGroupInfoFileName, sample::EncodeGroupInfoFile(catalogue)},
                        {"ABB.prc", sample::EncodePriceFile(Bars(5))}}));
}

void Workspace(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/p");
  WorkspaceState workspace;
  workspace.Workspace.push_back(FreshWorkspaceRecord("ABB"));
  workspace.Workspace.push_back(FreshWorkspaceRecord("ERIC"));
  const PriceSeries bars = Bars(120);
  for (int period = 1; period <= 3; ++period) {
    TrendLine& line = workspace.Record(1).Lines.Line(period, 1);
    line = {-1, bars[10].Date, bars[100].Date, bars[10].Low, bars[100].High, 0, 1, 0, 0x0000FF};
    TrendLine& level = workspace.Record(1).Lines.Line(period, 2);
    level = {-1, bars[50].Date, bars[119].Date, bars[50].Close, bars[50].Close, -1, 2, 0, 0x00FF00};
  }
  RecordingPresenter presenter;
  const LanguageState language;
  if (WriteWorkspaceSettings(workspace, files, "/p/", {&presenter, &language}).ok())
    corpus.Add("workspace", "two-objects", *files.Get(fs::path("/p") / kWorkspaceFileName));
}

void Alerts(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/p");
  const TriggerTable table = {
      {}, {"ABB", 45000, 120.5f, 95.25f, 1, 101}, {"ERIC", 45001.5, 80, 60, -2, 70.75f}};
  const fs::path path = fs::path("/p") / kTriggerFileName;
  if (WriteTriggerFile(files, path, table).ok()) corpus.Add("alerts", "two-alerts", *files.Get(path));
}

// The settings of a chart with everything shown and of the indicators, as the program saves them.
void Settings(Corpus& corpus) {
  for (const std::int32_t period : {1, 3}) {
    MemoryFileSystem files;
    files.AddFolder("/c");
    SettingsStore store("/c/settings.ini", files);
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
    corpus.Add("settings", "chart-period-" + std::to_string(period), *files.Get("/c/settings.ini"));
  }
}

void Labels(Corpus& corpus) {
  const PriceSeries bars = Bars(120);
  const std::vector<StoredLabel> labels = {
      {LabelSetKey("ABB", 1), bars[20].Date, bars[20].High, 255, "Topp"},
      {LabelSetKey("ABB", 1), bars[90].Date + 0.5, bars[90].Low, 0xFF0000, "Botten\tmed tab"},
      {LabelSetKey("ABB", 2), bars[60].Date, 1e20f, 0, "Långt bort"},
  };
  corpus.Add("labels", "three-labels",
             TextBytes(FormatLabelStore(labels, {"en rad som inte är en etikett"})));
}

void ToolbarLayouts(Corpus& corpus) {
  MemoryFileSystem files;
  files.AddFolder("/c");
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

}  // namespace
}  // namespace pk::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_corpus <folder>\n";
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
  return corpus.failed() ? 1 : 0;
}
