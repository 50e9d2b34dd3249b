// A small own-file data folder (catalogue, groups, price files) written with the
// sample-data writer, and a start over it with a live chart.
#pragma once
#include <gtest/gtest.h>

#include "core/day_numbers.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/object_selection_support.h"
#include "shell/object_table_startup.h"

namespace pk::test {

struct OwnObject {
  const char* code;
  const char* name;
  int group;
  int bars;  // -1: no price file
};

// Group 2 has a blank name; objects sorted by name: ABJ, Atvik Kraft, Eriksvik B,
// Handelskassan, SEJ A, Volby B.
inline constexpr OwnObject kObjects[] = {
    {"ABJ", "ABJ", 3, 30},     {"SEJ", "SEJ A", 1, 25},       {"SHJ", "Handelskassan", 1, 20},
    {"VOLB", "Volby B", 3, 1}, {"ERIK", "Eriksvik B", 3, -1}, {"ATCO", "Atvik Kraft", 3, 12},
};
inline constexpr const char* kGroups[] = {"Banker", "", "Verkstad"};

inline PriceSeries Bars(int count, int seed) {
  const std::vector<double> all = sample::TradingDays(ToDayNumber(2024, 1, 2), ToDayNumber(2024, 12, 30));
  return sample::RandomWalk(static_cast<std::uint64_t>(seed), {all.begin(), all.begin() + count}, {});
}

inline void WriteOwnFiles(SelectionWorld& w) {
  Catalogue c;
  for (const OwnObject& o : kObjects) {
    c.InvestmentArray.push_back({o.code, o.name, o.group});
    if (o.bars < 0) continue;
    const fs::path path = SelectionWorld::kDataFolder / (std::string(o.code) + ".prc");
    ASSERT_TRUE(
        sample::WritePriceFile(w.disk, path, Bars(o.bars, static_cast<int>(c.InvestmentArray.size()))).ok());
  }
  c.InvestmentCount = static_cast<std::int32_t>(std::size(kObjects));
  for (const char* g : kGroups) c.GroupNames.push_back(g);
  c.GroupCount = static_cast<std::int32_t>(std::size(kGroups));
  ASSERT_TRUE(sample::WriteObjectInfoFile(w.disk, SelectionWorld::kDataFolder / "InvInfo.dat", c).ok());
  ASSERT_TRUE(sample::WriteGroupInfoFile(w.disk, SelectionWorld::kDataFolder / "Category.dat", c).ok());
}

// Starts up and opens a live chart on the first object.
inline void StartWithChart(SelectionWorld& w) {
  WriteOwnFiles(w);
  StartUp(w);
  w.chart = ChartRecorder{};
  w.chart.chart_current = true;
  w.state.Redraw.ChartsLive = true;
  w.files.ResetCounts();
  w.presenter.Clear();
}

}  // namespace pk::test
