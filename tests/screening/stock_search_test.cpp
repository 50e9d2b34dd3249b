// The whole screen over own price files (in memory, written by the sample-data writer) and
// over MetaStock folders (a fake source, and a real folder from the shared test data).
#include "screening/stock_search.h"

#include <gtest/gtest.h>

#include <map>

#include "core/metastock_folders.h"
#include "core/metastock_prices.h"
#include "sample_data/sample_writer.h"
#include "screening/criterion_signals.h"
#include "support/price_walk.h"
#include "support/testdata.h"

namespace pk {
namespace {

constexpr double kFirstDay = 45000;

// Quiet bars: close 100 within 99..101, no pattern anywhere.
PriceSeries Flat(int count) {
  PriceSeries bars = EmptyPriceSeries();
  for (int i = 1; i <= count; ++i) bars.push_back({kFirstDay + i, 100, 100, 101, 99, 1000, 0});
  return bars;
}
// Appends a bar: close, high, low.
void Add(PriceSeries& bars, float close, float high, float low) {
  bars.push_back({bars.back().Date + 1, close, close, high, low, 1000, 0});
}
// A key reversal day (also a reversal day) after a quiet bar.
void AddKeyReversal(PriceSeries& bars) {
  Add(bars, 102, 103, 98);
}
// A reversal day that is no key reversal day after a quiet bar.
void AddReversalDay(PriceSeries& bars) {
  Add(bars, 100.5f, 101, 98);
}

std::vector<std::string> RowNames(const SearchResult& r) {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < r.names.size(); ++i) names.emplace_back(TrimBlanks(r.names[i]));
  return names;
}

// Own price files in a memory folder, a catalogue and the parameter set in force.
class OwnFileScreen : public testing::Test {
 protected:
  void AddObject(const std::string& name, const PriceSeries* bars) {
    const std::string code = "C" + std::to_string(catalogue_.InvestmentCount + 1);
    catalogue_.InvestmentArray.push_back({code, name, 1});
    ++catalogue_.InvestmentCount;
    if (bars != nullptr) {
      ASSERT_TRUE(sample::WritePriceFile(files_, "/data/" + code + ".prc", *bars).ok());
    }
    request_.objects.push_back(name);
  }
  SearchResult Run() {
    services_.afterObject = [this](int percent) { progress_.push_back(percent); };
    return RunStockSearch(request_, services_);
  }

  MemoryFileSystem files_;
  PriceStore store_{&files_, "/data"};
  Catalogue catalogue_;
  ParameterState parameters_;
  WorkspaceState workspace_;
  RecordingPresenter presenter_;
  LanguageState language_;
  SearchRequest request_;
  SearchServices services_{&store_, &parameters_, &workspace_, &catalogue_, {}, {&presenter_, &language_},
                           {}};
  std::vector<int> progress_;
};

TEST_F(OwnFileScreen, PassesInTickingOrderGiveRowsPerRunOfAnObjectsHits) {
  PriceSeries a = Flat(30), b = Flat(30);
  AddKeyReversal(a);
  AddReversalDay(b);
  AddObject("A", &a);
  AddObject("B", &b);
  request_.criteria = {"Reversal Day", "Key Reversal Day"};
  SearchResult r = Run();
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(r.hits.RowCount, 3.0f);
  EXPECT_EQ(r.hits.HitCount, 3.0f);
  EXPECT_EQ(r.ResultCount(), 3);
  EXPECT_EQ(r.names[1].size(), kResultNameLength);

  // The last hit object of one pass is the first of the next: one shared row.
  request_.criteria = {"Key Reversal Day", "Reversal Day"};
  r = Run();
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(r.hits.Rows[1].BuyTotal, 2);
  EXPECT_EQ(r.hits.Rows[1].BuyCount[CounterIndex(Criterion::KeyReversalDay)], 1);
  EXPECT_EQ(r.hits.Rows[1].BuyCount[CounterIndex(Criterion::ReversalDay)], 1);
  EXPECT_EQ(r.hits.Rows[1].LatestDate, a.back().Date);
  EXPECT_EQ(r.hits.Rows[1].LatestClose, 102.0f);
  EXPECT_TRUE(presenter_.shown().empty());
}

TEST_F(OwnFileScreen, APatternOnTwoBarsInARowIsOneBuyHitAlsoWhenOnlySellsAreWanted) {
  PriceSeries a = Flat(30);
  AddKeyReversal(a);
  Add(a, 105, 106, 97);  // a key reversal day again
  AddObject("A", &a);
  request_.criteria = {"Key Reversal Day"};
  request_.days = 3;
  request_.buyWanted = false;
  const SearchResult r = Run();
  ASSERT_EQ(r.hits.RowCount, 1.0f);
  EXPECT_EQ(r.hits.HitCount, 1.0f);
  EXPECT_EQ(r.hits.Rows[1].BuyTotal, 1);
  EXPECT_EQ(r.hits.Rows[1].LatestDate, a[a.size() - 2].Date);
}

TEST_F(OwnFileScreen, MissingObjectsArePassedOverAndLaterObjectsStillHit) {
  PriceSeries a = Flat(30), two = Flat(1), c = Flat(30);
  AddKeyReversal(a);
  AddKeyReversal(two);  // 2 bars: passed over, though its bar 2 is a pattern
  AddKeyReversal(c);
  AddObject("A", &a);
  request_.objects.push_back("Not in the catalogue");
  AddObject("No prices", nullptr);
  AddObject("Two bars", &two);
  AddObject("C", &c);
  request_.criteria = {"Key Reversal Day", "Reversal Day"};
  const SearchResult r = Run();
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"A", "C", "A", "C"}));
  EXPECT_EQ(r.hits.HitCount, 4.0f);
  ASSERT_EQ(presenter_.shown().size(), 1u);  // the price file's own message, once
  EXPECT_EQ(presenter_.last().text, kBadPathMessage);
  EXPECT_EQ(progress_, (std::vector<int>{20, 40, 60, 80, 100}));
}

TEST_F(OwnFileScreen, ProgressOncePerObjectUpToAHundred) {
  const PriceSeries bars = Flat(20);
  for (int k = 1; k <= 25; ++k) AddObject("O" + std::to_string(k), &bars);
  request_.criteria = {"MACD", "RSI", "Pattern Gap"};
  Run();
  ASSERT_EQ(progress_.size(), 25u);
  EXPECT_EQ(progress_[7], 32);
  EXPECT_EQ(progress_[16], 68);
  EXPECT_EQ(progress_.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
}

// The workers read the files too: rows, names, progress and the read messages (in object
// order, from the calling thread) are those of one worker, with object parameter sets and
// a name the catalogue holds twice (its first entry's file counts).
TEST_F(OwnFileScreen, SeveralWorkersGiveTheSameRowsProgressAndMessages) {
  std::vector<PriceSeries> walks;
  for (int k = 1; k <= 40; ++k) walks.push_back(test::RandomWalkBars(300, static_cast<std::uint32_t>(k)));
  for (int k = 1; k <= 40; ++k) {
    AddObject("O" + std::to_string(k), &walks[static_cast<std::size_t>(k - 1)]);
    if (k % 10 == 0) AddObject("Missing " + std::to_string(k), nullptr);
  }
  AddObject("O3", &walks[20]);  // a second "O3": screened as the first
  for (int k = 1; k <= 20; ++k) {
    workspace_.Workspace.push_back(FreshWorkspaceRecord("O" + std::to_string(k)));
    workspace_.Workspace.back().Parameters.RSI = 2 + k % 5;
    workspace_.Workspace.back().Parameters.MAV1 = 3 + k % 4;
  }
  request_.useGeneralParameters = false;
  for (const CriterionInfo& c : SearchCriteria()) request_.criteria.emplace_back(c.key);
  request_.days = 10;
  const SearchResult one = Run();
  const std::vector<int> one_progress = progress_;
  const std::vector<MessageRequest> one_messages = presenter_.shown();
  ASSERT_GT(one.hits.RowCount, 20.0f);
  ASSERT_EQ(one_messages.size(), 4u);
  for (const int workers : {2, 4, 7}) {
    progress_.clear();
    presenter_.Clear();
    services_.workers = workers;
    const SearchResult many = Run();
    EXPECT_EQ(many.hits.Rows, one.hits.Rows) << workers;
    EXPECT_EQ(many.names, one.names) << workers;
    EXPECT_EQ(many.hits.HitCount, one.hits.HitCount) << workers;
    EXPECT_EQ(progress_, one_progress) << workers;
    ASSERT_EQ(presenter_.shown().size(), one_messages.size()) << workers;
    for (std::size_t k = 0; k < one_messages.size(); ++k)
      EXPECT_EQ(presenter_.shown()[k].text, one_messages[k].text);
  }
}

TEST_F(OwnFileScreen, AnEmptySelectorReadsNothingAndFindsNothing) {
  request_.criteria = {"MACD"};
  const SearchResult r = Run();
  EXPECT_EQ(r.ResultCount(), 0);
  EXPECT_EQ(r.hits.HitCount, 0.0f);
  EXPECT_TRUE(progress_.empty());
}

// Rising, falling, rising again, each faster and faster: the MACD line crosses its signal
// line down, then up.
TEST_F(OwnFileScreen, OneDayFindsAMacdCrossingOnTheLastBarButNotOnTheBarBefore) {
  PriceSeries bars = Flat(1);
  const auto add = [&bars](float close) { Add(bars, close, close + 1, close - 1); };
  for (int i = 0; i < 30; ++i) add(100 + 0.02f * static_cast<float>(i * i));
  for (int i = 0; i < 40; ++i) add(117 - 0.02f * static_cast<float>(i * i));
  for (int i = 0; i < 40; ++i) add(85 + 0.02f * static_cast<float>(i * i));
  IndicatorSignalLines lines;
  const Result<SignalArray> signals =
      IndicatorCriterionSignals(*FindCriterion("MACD"), bars, parameters_.CurrentParameters, {}, lines);
  ASSERT_TRUE(signals.ok());
  int cross = 0;
  for (int b = 2; b < BarCount(bars) && cross == 0; ++b)
    if ((*signals)[b - 1] == kSignalSell && (*signals)[b] == kSignalBuy) cross = b;
  ASSERT_GT(cross, 0);
  ASSERT_EQ((*signals)[cross + 1], kSignalBuy);

  PriceSeries up_to_cross(bars.begin(), bars.begin() + cross + 1);
  PriceSeries one_more(bars.begin(), bars.begin() + cross + 2);
  AddObject("At the cross", &up_to_cross);
  AddObject("A day later", &one_more);
  request_.criteria = {"MACD"};
  SearchResult r = Run();
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"At the cross"}));
  EXPECT_EQ(r.hits.Rows[1].LatestDate, bars[cross].Date);
  request_.days = 2;
  r = Run();
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"At the cross", "A day later"}));
  request_.buyWanted = false;
  EXPECT_EQ(Run().ResultCount(), 0);
}

// Rising, a drop and a jump: the 2-bar average crosses the 3-bar one down on bar 8 and up
// again on the last bar.
TEST_F(OwnFileScreen, ObjectParametersApplyPerObjectAndLeaveTheSetInForce) {
  PriceSeries bars = EmptyPriceSeries();
  for (float close : {91.0f, 92.0f, 93.0f, 94.0f, 95.0f, 96.0f, 97.0f, 90.0f, 90.0f, 97.0f})
    Add(bars, close, close + 1, close - 1);
  AddObject("Own set", &bars);
  AddObject("General set", &bars);
  ParameterSet& general = parameters_.CurrentParameters;
  general.MAV1 = 20;  // longer than the series: no averages, no signals
  general.MAV2 = 30;
  general.MAVUseExp = kFlagFalse;
  ParameterSet own = general;
  own.MAV1 = 2;
  own.MAV2 = 3;
  workspace_.Workspace.push_back(FreshWorkspaceRecord("Own set"));
  workspace_.Workspace[1].Parameters = own;
  const ParameterSet before = general;
  request_.criteria = {"MAV"};
  request_.useGeneralParameters = false;
  EXPECT_EQ(RowNames(Run()), (std::vector<std::string>{"Own set"}));
  EXPECT_EQ(parameters_.CurrentParameters, before);
  EXPECT_TRUE(presenter_.shown().empty());  // no record for the second object: no message
  request_.useGeneralParameters = true;
  EXPECT_EQ(Run().ResultCount(), 0);
}

// ---- MetaStock ----

// Series by price key; records the keys asked for.
class FakeMetaStock final : public MetaStockPriceSource {
 public:
  Status ReadDailyPrices(std::string_view key, PriceSeries& series) override {
    asked.emplace_back(key);
    const auto it = series_by_key.find(std::string(key));
    if (it == series_by_key.end()) {
      series = EmptyPriceSeries();
      return Status(ErrorCode::NotFound, "no such security");
    }
    series = it->second;
    return {};
  }
  std::map<std::string, PriceSeries> series_by_key;
  std::vector<std::string> asked;
};

class MetaStockScreen : public testing::Test {
 protected:
  MetaStockScreen() {
    request_.metaStockMode = true;
    request_.dataFolder = "/ms/";
    request_.criteria = {"Key Reversal Day"};
    PriceSeries hit = Flat(30);
    AddKeyReversal(hit);
    // "AB" is listed before "B", and both hold "X"; "B" also holds "W,X".
    for (const char* folder : {"AB", "B"}) {
      folders_.emplace_back(std::string("/ms/") + folder);
      for (const char* name : {"X", folder[0] == 'A' ? "Y" : "Z"}) {
        entries_.push_back(MetaStockEntryText(std::string("/ms/") + folder, name));
        source_.series_by_key[MetaStockKey(std::string("/ms/") + folder, name)] =
            std::string(folder) == "B" ? hit : Flat(30);
      }
    }
  }
  SearchResult Run() {
    SearchServices services{&store_,  &parameters_,           &workspace_, nullptr,
                            entries_, {&presenter_, nullptr}, {}};
    services.metaStockFolders = folders_;
    return RunStockSearch(request_, services);
  }

  FakeMetaStock source_;
  std::vector<fs::path> folders_;
  PriceStore store_{&DiskFileSystem(), "", true, &source_};
  ParameterState parameters_;
  WorkspaceState workspace_;
  RecordingPresenter presenter_;
  std::vector<std::string> entries_{""};
  SearchRequest request_;
};

TEST_F(MetaStockScreen, AFolderGroupReadsTheFolderTheSelectorListedNotOneContainingItsName) {
  request_.groupPosition = 4;
  request_.groupText = "B";
  request_.objects = {"X", "Z", "Gone"};
  const SearchResult r = Run();
  EXPECT_EQ(source_.asked, (std::vector<std::string>{"/ms/B,,X", "/ms/B,,Z", "/ms/B,,Gone"}));
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"X", "Z"}));
  EXPECT_TRUE(presenter_.shown().empty());
}

TEST_F(MetaStockScreen, AllaWalksEverySecurityInItsOwnFolder) {
  request_.groupPosition = kGroupAll;
  request_.objects = {"X", "X", "Y", "Z"};  // as the selector lists them: sorted, namesakes in entry order
  const SearchResult r = Run();
  // A name that two folders hold is read from each folder once.
  EXPECT_EQ(source_.asked, (std::vector<std::string>{"/ms/AB,,X", "/ms/B,,X", "/ms/AB,,Y", "/ms/B,,Z"}));
  EXPECT_EQ(RowNames(r), (std::vector<std::string>{"X", "Z"}));
}

TEST_F(MetaStockScreen, ThePortfolioFindsEachNameByItsFirstEntry) {
  request_.groupPosition = kGroupPortfolio;
  request_.objects = {"Z", "X", "Unknown"};
  Run();
  EXPECT_EQ(source_.asked, (std::vector<std::string>{"/ms/B,,Z", "/ms/AB,,X"}));
}

// Names compare whole: "W,X" is not "X", whatever entry comes first.
TEST_F(MetaStockScreen, ANameIsNeverTheEndOfAnotherEntry) {
  entries_.insert(entries_.begin() + 1, MetaStockEntryText("/ms/B", "W,X"));
  for (const int group : {kGroupAll, kGroupPortfolio}) {
    source_.asked.clear();
    request_.groupPosition = group;
    request_.objects = group == kGroupAll ? std::vector<std::string>{"W,X", "X", "X", "Y", "Z"}
                                          : std::vector<std::string>{"X"};
    Run();
    const std::vector<std::string> all = {"/ms/B,,W,X", "/ms/AB,,X", "/ms/B,,X", "/ms/AB,,Y", "/ms/B,,Z"};
    EXPECT_EQ(source_.asked, group == kGroupAll ? all : std::vector<std::string>{"/ms/AB,,X"}) << group;
  }
}

TEST(MetaStockRealFolder, EverySecurityOfARealFolderIsScreenedWithAllCriteria) {
  const fs::path relative = fs::path("metastock") / "metastock2pd-futures";
  PK_REQUIRE_TESTDATA(relative);
  const MetaStockReader reader;
  MetaStockReaderSource source(reader);
  const PriceStore store{&DiskFileSystem(), "", true, &source};
  const fs::path folder = test::TestDataDir() / relative;
  const Result<std::vector<std::string>> names = reader.ReadStockItem(folder);
  ASSERT_TRUE(names.ok());
  ASSERT_FALSE(names->empty());

  SearchRequest request;
  request.metaStockMode = true;
  request.groupPosition = 3;
  request.dataFolder = (test::TestDataDir() / "metastock").string() + "/";
  request.groupText = "metastock2pd-futures";
  request.objects = *names;
  for (const CriterionInfo& c : SearchCriteria()) request.criteria.emplace_back(c.key);
  request.days = 10;
  ParameterState parameters;
  RecordingPresenter presenter;
  int objects = 0;
  const SearchServices services{
      &store, &parameters, nullptr, nullptr, {}, {&presenter, nullptr}, [&objects](int) { ++objects; }};
  const SearchResult r = RunStockSearch(request, services);
  EXPECT_EQ(objects, static_cast<int>(names->size()));
  EXPECT_TRUE(presenter.shown().empty());
  ASSERT_GT(r.ResultCount(), 0);
  EXPECT_EQ(r.hits.RowCount, static_cast<float>(r.ResultCount()));
  int hits = 0;
  for (std::size_t i = 1; i < r.hits.Rows.size(); ++i) {
    const SearchHitRow& row = r.hits.Rows[i];
    hits += row.BuyTotal + row.SellTotal;
    EXPECT_NE(std::find(names->begin(), names->end(), std::string(TrimBlanks(row.ObjectName))), names->end());
    EXPECT_GT(row.LatestDate, 0);
  }
  EXPECT_EQ(static_cast<float>(hits), r.hits.HitCount);
}

}  // namespace
}  // namespace pk
