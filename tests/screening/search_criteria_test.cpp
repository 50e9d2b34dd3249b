// The criterion table and the ordered set of ticked criterion keys.
#include "screening/search_criteria.h"

#include <gtest/gtest.h>

#include <set>

#include "indicators/indicator_descriptors.h"

namespace pk {
namespace {

// Each of the 17 keys and 17 criterion ids must be distinct. FindCriterion must return the address
// of the table entry itself, not a copy. Exactly 6 entries are patterns, and those carry an empty
// indicator; every other entry must name an indicator that FindIndicatorDescriptor finds.
TEST(SearchCriteria, SeventeenKeysEachWithOneCounterAndIndicatorsOnTheirDescriptorRows) {
  std::set<std::string_view> keys;
  std::set<Criterion> counters;
  int patterns = 0;
  for (const CriterionInfo& c : SearchCriteria()) {
    keys.insert(c.key);
    counters.insert(c.id);
    EXPECT_EQ(FindCriterion(c.key), &c);
    if (c.IsPattern()) {
      ++patterns;
      EXPECT_TRUE(c.indicator.empty()) << c.key;
    } else {
      const IndicatorDescriptor* row = FindIndicatorDescriptor(c.indicator);
      EXPECT_NE(row, nullptr) << c.key;
    }
  }
  EXPECT_EQ(keys.size(), 17u);
  EXPECT_EQ(counters.size(), 17u);
  EXPECT_EQ(patterns, 6);
}

// The clicks are applied in order; each pair gives the key and whether the box is ticked after
// that click.
struct ToggleCase {
  const char* name;
  std::vector<std::pair<std::string, bool>> clicks;  // key, ticked after the click
  std::vector<std::string> keys;
};

class SelectedCriteriaOrder : public testing::TestWithParam<ToggleCase> {};

// A key unticked and then ticked again moves to the end. In TickAgain, MACD, RSI, MAV with RSI
// unticked and reticked gives MACD, MAV, RSI. Count must match the number of keys.
TEST_P(SelectedCriteriaOrder, KeysStandInTheOrderOfTheirLastTicking) {
  SelectedCriteria set;
  for (const auto& [key, ticked] : GetParam().clicks) set.Toggle(key, ticked);
  EXPECT_EQ(set.Keys(), GetParam().keys);
  EXPECT_EQ(set.Count(), static_cast<int>(GetParam().keys.size()));
}

// Matching is exact: lower case or a trailing blank is refused. Unticking an absent key changes
// nothing, and ticking twice keeps one entry.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SelectedCriteriaOrder,
    testing::Values(
        ToggleCase{"Tick", {{"MACD", true}, {"RSI", true}, {"MAV", true}}, {"MACD", "RSI", "MAV"}},
        ToggleCase{"Untick", {{"MACD", true}, {"RSI", true}, {"MAV", true}, {"RSI", false}}, {"MACD", "MAV"}},
        ToggleCase{"TickAgain",
                   {{"MACD", true}, {"RSI", true}, {"MAV", true}, {"RSI", false}, {"RSI", true}},
                   {"MACD", "MAV", "RSI"}},
        ToggleCase{"PatternKeysWithBlanks",
                   {{"Key Reversal Day", true}, {"Reversal Gap", true}},
                   {"Key Reversal Day", "Reversal Gap"}},
        ToggleCase{"UnknownOrOtherCaseRefused", {{"macd", true}, {"RSI ", true}, {"Foo", true}}, {}},
        ToggleCase{"UntickAbsentAndTickTwice", {{"TRIX", false}, {"TRIX", true}, {"TRIX", true}}, {"TRIX"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Toggle returns false for a key the table lacks, such as "Stochastic", and true for a known key
// such as "STO". Clear leaves the count at 0.
TEST(SelectedCriteria, UnknownKeyReportsRefusal) {
  SelectedCriteria set;
  EXPECT_FALSE(set.Toggle("Stochastic", true));
  EXPECT_TRUE(set.Toggle("STO", true));
  EXPECT_TRUE(set.Contains("STO"));
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
}

}  // namespace
}  // namespace pk
