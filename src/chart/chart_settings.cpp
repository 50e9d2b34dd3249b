// The chart settings table and the store of a chart's settings in "GraphSettings".
#include "chart/chart_settings.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/basic_conversions.h"
#include "core/setting_forms.h"

namespace pk {

// Replaces whatever the table held with two cleared records and two LabelSets entries of 0, so the
// two vectors start the same size and indices 0 and 1 both exist. A second call drops every record
// added since and resets both indices to 1.
void InitChartTable(ChartSettingsState& state) {
  state.ChartTable.assign(2, ChartSettings{});
  state.LabelSets.assign(2, 0);
  state.ActiveChartIndex = 1;
  state.LastChartIndex = 1;
}

// With fewer than two records there is no record 1 to copy, so the table is set up first. For
// example, an empty table becomes size 2, the push makes it 3, and 2 is returned.
std::int32_t AddChartRecord(ChartSettingsState& state) {
  if (state.ChartTable.size() < 2) InitChartTable(state);
  // Copy first: push_back may move the table, and record 1 is the template either way.
  const ChartSettings first = state.ChartTable[1];
  state.ChartTable.push_back(first);
  // LabelSets grows along with the table, so the index returned is valid in both vectors.
  state.LabelSets.resize(state.ChartTable.size(), 0);
  state.LastChartIndex = static_cast<std::int32_t>(state.ChartTable.size()) - 1;
  state.ActiveChartIndex = state.LastChartIndex;
  return state.LastChartIndex;
}

// The entry is zeroed before the search, so the chart's own entry never counts as another holder.
// With LabelSets {0, 7, 7}, releasing chart 1 leaves {0, 0, 7}; 7 is still found, so 0 comes back.
// Releasing chart 2 then returns 7. A chart whose entry was already 0 finds its own zero and
// returns 0.
std::int32_t ReleaseLabelSet(ChartSettingsState& state, std::int32_t chart) {
  if (chart < 0 || static_cast<size_t>(chart) >= state.LabelSets.size()) return 0;
  const std::int32_t set = std::exchange(state.LabelSets[static_cast<size_t>(chart)], 0);
  const bool held = std::find(state.LabelSets.begin(), state.LabelSets.end(), set) != state.LabelSets.end();
  return held ? 0 : set;
}

// The sign test comes first, so a negative chart never reaches the size_t cast, where it would
// turn into a huge index.
std::int32_t LabelSetOf(const ChartSettingsState& state, std::int32_t chart) {
  return chart >= 0 && static_cast<size_t>(chart) < state.LabelSets.size()
             ? state.LabelSets[static_cast<size_t>(chart)]
             : 0;
}

ChartSettings* ChartRecordOf(ChartSettingsState& state, std::int32_t chart) {
  return chart >= 0 && static_cast<size_t>(chart) < state.ChartTable.size()
             ? &state.ChartTable[static_cast<size_t>(chart)]
             : nullptr;
}

// Casting away const only lets this share the bounds check; the record is handed back through a
// const pointer and nothing is written.
const ChartSettings* ChartRecordOf(const ChartSettingsState& state, std::int32_t chart) {
  return ChartRecordOf(const_cast<ChartSettingsState&>(state), chart);
}

// at() throws std::out_of_range when ActiveChartIndex lies outside the table, as it does for an
// empty table before InitChartTable.
ChartSettings& ActiveChart(ChartSettingsState& state) {
  return state.ChartTable.at(static_cast<size_t>(state.ActiveChartIndex));
}

const ChartSettings& ActiveChart(const ChartSettingsState& state) {
  return state.ChartTable.at(static_cast<size_t>(state.ActiveChartIndex));
}

namespace {

constexpr std::string_view kGraph = "GraphSettings";
// Bounds for WholeText are widened to 64 bits, so the full int32 range can be passed as limits.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The read forms of the section, each falling back on its key's default.
class GraphReader {
 public:
  // Holds only a reference, so a reader must not outlive the store it reads.
  explicit GraphReader(const SettingsStore& store) : store_(store) {}

  // The section parameter lets the same flag form read keys outside "GraphSettings", as the
  // "ErrorHandling" key below does.
  bool Eq(std::string_view key, std::string_view dflt, std::string_view section = kGraph) const {
    return ReadSetting(store_, section, key, dflt, ExactTrueText);
  }
  bool Bool(std::string_view key, std::string_view dflt) const {
    return ReadSetting(store_, kGraph, key, dflt, BoolFormText);
  }
  std::int32_t Num(std::string_view key, std::string_view dflt) const {
    return ReadSetting(store_, kGraph, key, dflt, LeadingWholeText);
  }
  // Bounded to the int32 range by WholeText, so the cast cannot change the value read.
  std::int32_t Whole(std::string_view key, std::string_view dflt) const {
    return static_cast<std::int32_t>(ReadSetting(
        store_, kGraph, key, dflt, [](std::string_view t) { return WholeText(t, kInt32Min, kInt32Max); }));
  }
  // Bounded to 0..255, so the cast to uint8 keeps the value; a stored 300 takes the default
  // instead.
  std::uint8_t Byte(std::string_view key, std::string_view dflt) const {
    return static_cast<std::uint8_t>(
        ReadSetting(store_, kGraph, key, dflt, [](std::string_view t) { return WholeText(t, 0, 255); }));
  }
  // No conversion step: any stored text, an empty one included, is taken as it stands.
  std::string Text(std::string_view key, std::string_view dflt) const {
    return store_.Get(kGraph, key, dflt);
  }

 private:
  const SettingsStore& store_;
};

}  // namespace

// Writes only the ActiveChartIndex record, so the table must already hold that index, otherwise
// ActiveChart throws.
GraphSettingsLoad LoadGraphSettings(SettingsStore& store, ChartSettingsState& state) {
  ChartSettings& r = ActiveChart(state);
  const GraphReader g(store);

  r.ShowHLC = g.Eq("ShowHLC", "True");
  r.Period = kPeriodDay;  // every start begins with the day period
  r.PriceColor = g.Num("PriceColor", "16711680");
  r.PriceMAV1Color = g.Num("PriceMAV1Color", "255");
  r.PriceMAV2Color = g.Num("PriceMAV2Color", "0");
  r.SignalColorBuy = g.Num("SignalColorBuy", "32768");
  r.SignalColorSell = g.Num("SignalColorSell", "255");
  r.BackgroundColor = g.Num("BackgroundColor", "16777215");
  r.AxisColor = g.Num("AxisColor", "0");
  r.GridColor = g.Num("GridColor", "12632256");
  r.Serie1Color = g.Num("Serie1Color", "0");
  r.Serie2Color = g.Num("Serie2Color", "255");
  r.ParabolicColor = g.Num("ParabolicColor", "0");
  r.BollingerColor = g.Num("BollingerColor", "0");
  r.KeyReversalDayColor = g.Num("KeyReversalDayColor", "255");
  r.ReversalDayColor = g.Num("ReversalDayColor", "255");
  r.OneDayReversalColor = g.Num("OneDayReversalColor", "255");
  r.TwoDayReversalColor = g.Num("TwoDayReversalColor", "255");
  r.PatternGapColor = g.Num("PatternGapColor", "255");
  r.ReversalGapColor = g.Num("ReversalGapColor", "255");
  r.CloseColor = g.Num("CloseColor", "16711680");
  r.FishColor = g.Num("FishColor", "8453888");
  r.SupportResistanceColor = g.Whole("SupportResistanceColor", "65280");
  r.VolumeColor = g.Num("VolumeColor", "16711680");
  r.DrawAreaColor = g.Num("DrawAreaColor", "11329768");
  r.CloseWidth = g.Num("CloseWidth", "1");
  // Only the menu sets the close mark: any other width is a damaged file.
  if (r.CloseWidth < 0 || r.CloseWidth > kMaxCloseWidth) r.CloseWidth = kDefaultCloseWidth;
  r.ShowPriceMAV1 = g.Eq("ShowPriceMAV1", "False");
  r.ShowPriceMAV2 = g.Eq("ShowPriceMAV2", "False");
  r.ShowMinXGrid = g.Eq("ShowMinXGrid", "True");
  r.ShowXGrid = g.Eq("ShowXGrid", "True");
  // Goes into the shared language state, not into the chart record.
  state.Language.CurrentLanguage = g.Byte("Lang", "1");
  if (state.Language.CurrentLanguage == 0) {
    // In force either way; a failed write is made good by the next save of the file.
    (void)store.Save(kGraph, "Lang", "1");
    // Read again from the store after the write instead of being set directly.
    state.Language.CurrentLanguage = g.Byte("Lang", "1");
  }
  r.ShowYGrid = g.Eq("ShowYGrid", "True");
  r.ShowSignalColor = g.Eq("ShowSignalColor", "False");
  r.VerticalColorLines = g.Eq("VerticalColorLines", "False");
  // A width or pitch the commands could never set would draw nothing or divide by zero.
  r.DayWidth = std::clamp(g.Num("DayWidth", "2"), 1, 5);
  // Stored values are clamped: DaySpace 0 becomes 1 and 5000 becomes kMaxDaySpace (1000); in the
  // line above, a DayWidth of 9 becomes 5.
  r.DaySpace = std::clamp(g.Num("DaySpace", "4"), 1, kMaxDaySpace);
  r.ShowIndicator1 = g.Eq("ShowIndicator1", "False");
  r.ShowIndicator2 = g.Eq("ShowIndicator2", "False");
  r.ExponentialPrice = g.Eq("ExponentialPrice", "False");
  // Read from the "ErrorHandling" section through Eq's third argument and kept in the state, not
  // in the record.
  state.ShowIndicatorErrors = g.Eq("ShowIndicatorErrorMessage", "False", "ErrorHandling");
  r.ShowBollinger = g.Eq("ShowBollinger", "False");
  r.ShowParabolic = g.Eq("ShowParabolic", "False");
  r.ShowVolume = g.Eq("ShowVolume", "True");
  r.ShowKeyReversalDay = g.Bool("ShowKeyReversalDay", "False");
  r.ShowOneDayReversal = g.Bool("ShowOneDayReversal", "False");
  r.ShowPatternGap = g.Bool("ShowPatternGap", "False");
  r.ShowReversalDay = g.Bool("ShowReversalDay", "False");
  r.ShowReversalGap = g.Bool("ShowReversalGap", "False");
  r.ShowTwoDayReversal = g.Bool("ShowTwoDayReversal", "False");
  r.ColorSignallingIndicator = g.Text("ColorSignallingIndicator", "Moving Average");
  r.Indicator1 = g.Text("Indicator1", "Moving Average");
  r.Indicator2 = g.Text("Indicator2", "MACD");
  r.ShowSupportResistance = g.Bool("ShowSupportResistance", "False");
  r.ShowFish = g.Eq("ShowFish", "False");
  state.FloatingPriceBox = g.Bool("ShowFloatingPrice", "2");
  // The default result asks for the day button to show pressed, in line with the Period of day set
  // above.
  return GraphSettingsLoad{};
}

Status SaveGraphSettings(SettingsStore& store, const ChartSettingsState& state) {
  const ChartSettings& r = ActiveChart(state);
  // Saves go through the batch; the file is written by the Flush at the end, whose Status is what
  // the caller gets.
  SettingsStore::Batch batch(store);
  // Numbers are stored as decimal text, so a DaySpace of 4 becomes "4", a form Num can read back.
  auto whole = [&](std::string_view key, std::int32_t v) { batch.Save(kGraph, key, std::to_string(v)); };
  // Takes the section as an argument because the pattern flags below are written under a different
  // section name than kGraph.
  auto flag = [&](std::string_view section, std::string_view key, bool v) {
    batch.Save(section, key, BoolText(v));
  };

  whole("DayWidth", r.DayWidth);
  whole("DaySpace", r.DaySpace);
  whole("CloseWidth", r.CloseWidth);
  // The array order is the order in which the flags enter the batch.
  const std::pair<std::string_view, bool> flags[] = {
      {"ShowHLC", r.ShowHLC},
      {"ShowXGrid", r.ShowXGrid},
      {"ShowMinXGrid", r.ShowMinXGrid},
      {"ShowYGrid", r.ShowYGrid},
      {"ShowPriceMAV1", r.ShowPriceMAV1},
      {"ShowPriceMAV2", r.ShowPriceMAV2},
      {"ShowIndicator1", r.ShowIndicator1},
      {"ShowIndicator2", r.ShowIndicator2},
      {"ShowSignalColor", r.ShowSignalColor},
      {"ExponentialPrice", r.ExponentialPrice},
      {"VerticalColorLines", r.VerticalColorLines},
      {"ShowBollinger", r.ShowBollinger},
      {"ShowParabolic", r.ShowParabolic},
      {"ShowVolume", r.ShowVolume},
  };
  for (const auto& [key, v] : flags) flag(kGraph, key, v);
  const std::pair<std::string_view, bool> patterns[] = {
      {"ShowKeyReversalDay", r.ShowKeyReversalDay}, {"ShowOneDayReversal", r.ShowOneDayReversal},
      {"ShowPatternGap", r.ShowPatternGap},         {"ShowReversalDay", r.ShowReversalDay},
      {"ShowReversalGap", r.ShowReversalGap},       {"ShowTwoDayReversal", r.ShowTwoDayReversal},
  };
  for (const auto& [key, v] : patterns) flag("graphSettings", key, v);
  flag(kGraph, "ShowSupportResistance", r.ShowSupportResistance);
  // The indicator names are stored as raw text, matching Text's read without conversion.
  batch.Save(kGraph, "ColorSignallingIndicator", r.ColorSignallingIndicator);
  batch.Save(kGraph, "Indicator1", r.Indicator1);
  batch.Save(kGraph, "Indicator2", r.Indicator2);
  flag(kGraph, "ShowFish", r.ShowFish);
  return store.Flush();
}

}  // namespace pk
