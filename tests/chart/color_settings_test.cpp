// The colour store written at exit: the stored order and spelling of its 24 values, and
// the colours coming back through the chart settings load at the next start.
#include "chart/color_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pk {
namespace {

const fs::path kPath = "/cfg/settings.ini";

// A record whose 23 colours all differ: colour i of the swatch table is 1000 + i.
ChartSettingsState NumberedColours() {
  ChartSettingsState state;
  InitChartTable(state);
  for (size_t i = 0; i < kColorSwatches.size(); ++i)
    ActiveChart(state).*kColorSwatches[i].field = static_cast<RgbColor>(1000 + i);
  return state;
}

TEST(ColorSwatchTable, EveryColourFieldOnce) {
  // Writing the row number through each row's field leaves every number in place only when
  // no two rows share a field.
  const ChartSettingsState numbered = NumberedColours();
  std::set<std::string_view> controls;
  for (size_t i = 0; i < kColorSwatches.size(); ++i) {
    EXPECT_EQ(ActiveChart(numbered).*kColorSwatches[i].field, static_cast<RgbColor>(1000 + i))
        << kColorSwatches[i].control;
    controls.insert(kColorSwatches[i].control);
    EXPECT_LT(kColorSwatches[i].frame, kColorFrameCount) << kColorSwatches[i].control;
  }
  EXPECT_EQ(controls.size(), kColorSwatches.size());
}

TEST(SaveColorSettings, WritesTheStoredOrderAndSpelling) {
  MemoryFileSystem files;
  SettingsStore store{kPath, files};
  ChartSettingsState state = NumberedColours();
  ActiveChart(state).PriceColor = 16711680;
  ActiveChart(state).ReversalGapColor = -2147483643;  // a value with the high bit kept as written
  state.Language.CurrentLanguage = kEnglish;
  ASSERT_TRUE(SaveColorSettings(store, state).ok());

  const Bytes bytes = files.ReadAll(kPath).value();
  const std::string text(bytes.begin(), bytes.end());
  const char* order[] = {"PriceColor",          "SignalColorBuy",
                         "SignalColorSell",     "BackgroundColor",
                         "AxisColor",           "GridColor",
                         "Serie1Color",         "Serie2Color",
                         "PriceMAV1Color",      "PriceMAV2Color",
                         "BollingerColor",      "ParabolicColor",
                         "KeyReversalDayColor", "ReversalDayColor",
                         "OneDayReversalColor", "TwoDayReversalColor",
                         "PatternGapColor",     "ReversalGapCOlor",
                         "CloseColor",          "SupportResistanceColor",
                         "DrawAreaColor",       "Lang",
                         "FishColor",           "VolumeColor"};
  size_t at = 0;
  for (const char* key : order) {
    const size_t found = text.find("\n" + std::string(key) + "=", at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in\n" << text;
    at = found + 1;
  }
  EXPECT_EQ(store.Keys("GraphSettings").size(), 24u);
  EXPECT_EQ(store.Get("GraphSettings", "PriceColor"), "16711680");
  EXPECT_EQ(store.Get("GraphSettings", "Lang"), "2");
  EXPECT_EQ(store.Get("GraphSettings", "ReversalGapColor"), "-2147483643");
  EXPECT_NE(text.find("\nReversalGapCOlor=-2147483643"), std::string::npos);
}

TEST(SaveColorSettings, ColoursComeBackAtTheNextStart) {
  MemoryFileSystem files;
  const ChartSettingsState saved = NumberedColours();
  {
    SettingsStore store{kPath, files};
    ASSERT_TRUE(SaveColorSettings(store, saved).ok());
  }
  SettingsStore store{kPath, files};
  ChartSettingsState loaded;
  InitChartTable(loaded);
  LoadGraphSettings(store, loaded);
  for (const ColorSwatchRow& row : kColorSwatches)
    EXPECT_EQ(ActiveChart(loaded).*row.field, ActiveChart(saved).*row.field) << row.key;
}

TEST(SaveColorSettings, WritesTheActiveChartsColours) {
  MemoryFileSystem files;
  SettingsStore store{kPath, files};
  ChartSettingsState state = NumberedColours();
  AddChartRecord(state);
  ActiveChart(state).GridColor = 4242;
  ASSERT_TRUE(SaveColorSettings(store, state).ok());
  EXPECT_EQ(store.Get("GraphSettings", "GridColor"), "4242");
}

}  // namespace
}  // namespace pk
