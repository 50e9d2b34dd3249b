// The six reversal-pattern finders on small hand-made bar tables, and the chart's merge
// of the shown patterns into codes.
#include "indicators/reversal_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

struct Hlc {
  float high, low, close;
};

// Bars 1..n from (high, low, close). Slot 0 holds prices that would make bar 1 a key
// reversal, a reversal day and a one-day reversal if a finder ever looked at it.
PriceSeries Bars(const std::vector<Hlc>& rows) {
  PriceSeries bars = EmptyPriceSeries();
  bars[0].High = 0;
  bars[0].Low = 1000;
  bars[0].Close = 0;
  for (const Hlc& r : rows) {
    PriceBar b;
    b.High = r.high;
    b.Low = r.low;
    b.Close = r.close;
    bars.push_back(b);
  }
  return bars;
}

// `count` flat bars around `level` (range 2, close in the middle: no pattern).
std::vector<Hlc> Flat(float level, int count) {
  return std::vector<Hlc>(count, {level + 1, level - 1, level});
}

std::vector<Hlc> operator+(std::vector<Hlc> a, const std::vector<Hlc>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Flags as a text of '0' and '1' for bars 1..n.
std::string Marks(const PatternFlags& flags) {
  std::string s;
  for (std::size_t i = 1; i < flags.size(); ++i)
    s += flags[i] == kFlagTrue ? '1' : (flags[i] == 0 ? '0' : '?');
  return s;
}

using Finder = void (*)(const PriceSeries&, PatternFlags&);

struct FinderCase {
  const char* name;
  Finder finder;
  std::vector<Hlc> bars;
  std::string expected;  // bars 1..n
};

void PrintTo(const FinderCase& c, std::ostream* os) {
  *os << c.name;
}

class FinderCases : public ::testing::TestWithParam<FinderCase> {};

TEST_P(FinderCases, MarksExactlyTheExpectedBars) {
  const FinderCase& c = GetParam();
  PatternFlags flags(3, kFlagTrue);  // stale contents of a reused buffer
  c.finder(Bars(c.bars), flags);
  EXPECT_EQ(Marks(flags), c.expected);
  EXPECT_EQ(flags[0], kFlagFalse);
}

// Bar 2 of the classic example: low 9, close 12 after high 11, low 10, close 10.5.
const std::vector<Hlc> kKeyExample = {{11, 10, 10.5f}, {12.5f, 9, 12}};
// Low below the previous low, close above the previous close but not its high.
const std::vector<Hlc> kReversalOnly = {{11, 10, 10.5f}, {11, 9, 10.8f}};
// Gap bars follow two lead bars: closes 10 and 10.5, previous high 10.75.
const std::vector<Hlc> kLead = {{10.5f, 9.5f, 10}, {10.75f, 9.5f, 10.5f}};

INSTANTIATE_TEST_SUITE_P(
    Patterns, FinderCases,
    ::testing::Values(
        FinderCase{"key_example", FindKeyReversalDays, kKeyExample, "01"},
        FinderCase{"key_not_above_high", FindKeyReversalDays, kReversalOnly, "00"},
        FinderCase{
            "key_low_equal_is_not_below", FindKeyReversalDays, {{11, 10, 10.5f}, {12, 10, 11.5f}}, "00"},
        FinderCase{"reversal_day_example", FindReversalDays, kKeyExample, "01"},
        FinderCase{"reversal_day_only", FindReversalDays, kReversalOnly, "01"},
        FinderCase{"reversal_day_close_equal", FindReversalDays, {{11, 10, 10.5f}, {11, 9, 10.5f}}, "00"},
        // Top ratio 0.5 / 3.5 and a lower low.
        FinderCase{"one_day", FindOneDayReversals, kKeyExample, "01"},
        // 1 / 5 is 0.2 in double, just below the float 0.2; as a float32 it is not below.
        FinderCase{"one_day_ratio_rounds_to_fifth", FindOneDayReversals, {{11, 6, 8}, {10, 5, 9}}, "00"},
        FinderCase{"one_day_ratio_below_fifth", FindOneDayReversals, {{11, 6, 8}, {10, 5, 9.01f}}, "01"},
        FinderCase{"one_day_needs_lower_low", FindOneDayReversals, {{11, 5, 8}, {10, 5, 9.9f}}, "00"},
        // High = low with a close outside them (a damaged bar): no ratio, no mark.
        FinderCase{"one_day_flat_bar", FindOneDayReversals, {{11, 10, 10.5f}, {9, 9, 12}}, "00"},
        FinderCase{"pattern_gap", FindPatternGaps, kLead + std::vector<Hlc>{{12, 10.8f, 11.5f}}, "001"},
        FinderCase{"pattern_gap_close_not_above_high", FindPatternGaps,
                   kLead + std::vector<Hlc>{{10.8f, 10.6f, 10.75f}}, "000"},
        FinderCase{"pattern_gap_close_not_above_two_back",
                   FindPatternGaps,
                   {{12.5f, 9.5f, 12}, {10.75f, 9.5f, 10.5f}, {12, 11, 11.5f}},
                   "000"},
        // Top ratio (12 - 11.5) / (12 - 11) = 0.5 exactly qualifies for both gaps.
        FinderCase{"pattern_gap_ratio_half", FindPatternGaps, kLead + std::vector<Hlc>{{12, 11, 11.5f}},
                   "001"},
        FinderCase{"reversal_gap_ratio_half", FindReversalGaps, kLead + std::vector<Hlc>{{12, 11, 11.5f}},
                   "001"},
        FinderCase{"pattern_gap_ratio_above_half", FindPatternGaps,
                   kLead + std::vector<Hlc>{{12, 11, 11.25f}}, "000"},
        FinderCase{"reversal_gap_ratio_above_half", FindReversalGaps,
                   kLead + std::vector<Hlc>{{12, 11, 11.25f}}, "000"},
        FinderCase{"reversal_gap_low_not_above_high", FindReversalGaps,
                   kLead + std::vector<Hlc>{{12, 10.75f, 11.8f}}, "000"},
        FinderCase{"pattern_gap_flat_bar", FindPatternGaps, kLead + std::vector<Hlc>{{12, 12, 13}}, "000"},
        FinderCase{"reversal_gap_flat_bar", FindReversalGaps, kLead + std::vector<Hlc>{{12, 12, 13}}, "000"},
        // Bar 2 gaps above bar 1 and would pass against the empty slot 0; it is never tested.
        FinderCase{"gaps_skip_bar_two", FindReversalGaps, {{10.5f, 9.5f, 10}, {12, 11, 11.8f}}, "00"},
        FinderCase{"pattern_gaps_skip_bar_two", FindPatternGaps, {{10.5f, 9.5f, 10}, {12, 11, 11.8f}}, "00"},
        FinderCase{"gap_on_one_bar", FindPatternGaps, {{10.5f, 9.5f, 10}}, "0"},
        FinderCase{"key_on_no_bars", FindKeyReversalDays, {}, ""},
        FinderCase{"two_day_on_no_bars", FindTwoDayReversals, {}, ""},
        // Two-day reversal after 20 flat bars: previous close at the bottom of its range
        // (ratio 0.125), this close at the top (0.3 / 6.5). Averages near 40.7 and 40.1.
        FinderCase{"two_day_above_both_averages", FindTwoDayReversals,
                   Flat(40, 21) + std::vector<Hlc>{{42, 38, 38.5f}, {45.5f, 39, 45.2f}},
                   std::string(22, '0') + "1"},
        // First close 100: the 50-bar average still lies near 65, above the close.
        FinderCase{"two_day_below_long_average", FindTwoDayReversals,
                   std::vector<Hlc>{{101, 99, 100}} + Flat(40, 20) +
                       std::vector<Hlc>{{42, 38, 38.5f}, {45.5f, 39, 45.2f}},
                   std::string(23, '0')},
        // First close 10, then 48: the 10-bar average (near 45.9) lies above the close 45.3,
        // the 50-bar average (near 31.9) below it.
        FinderCase{"two_day_below_short_average", FindTwoDayReversals,
                   std::vector<Hlc>{{11, 9, 10}} + Flat(48, 20) +
                       std::vector<Hlc>{{48, 40, 40.5f}, {45.5f, 41, 45.3f}},
                   std::string(23, '0')},
        FinderCase{"two_day_top_ratio_rounds_to_fifth", FindTwoDayReversals,
                   Flat(4, 21) + std::vector<Hlc>{{6, 2, 2.5f}, {10, 5, 9}}, std::string(23, '0')},
        // Previous bar with high = low and a close below them: no ratio, no mark.
        FinderCase{"two_day_flat_previous_bar", FindTwoDayReversals,
                   Flat(40, 21) + std::vector<Hlc>{{38, 38, 37}, {45.5f, 39, 45.2f}}, std::string(23, '0')},
        FinderCase{"two_day_flat_bar", FindTwoDayReversals,
                   Flat(40, 21) + std::vector<Hlc>{{42, 38, 38.5f}, {45, 45, 46}}, std::string(23, '0')}),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 0 would make bar 1 a pattern in every finder that tests from bar 2 if it were read.
TEST(ReversalPatterns, BarOneIsNeverMarked) {
  const PriceSeries bars = Bars({{12, 5, 11.9f}, {12, 11, 11.5f}});
  for (Finder finder : {FindKeyReversalDays, FindReversalDays, FindOneDayReversals, FindTwoDayReversals,
                        FindPatternGaps, FindReversalGaps}) {
    PatternFlags flags;
    finder(bars, flags);
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[1], kFlagFalse);
  }
}

ShownPatterns Only(std::initializer_list<int> codes) {
  ShownPatterns s;
  for (int code : codes) {
    switch (code) {
      case 1:
        s.KeyReversalDay = true;
        break;
      case 2:
        s.ReversalDay = true;
        break;
      case 3:
        s.OneDayReversal = true;
        break;
      case 4:
        s.TwoDayReversal = true;
        break;
      case 5:
        s.PatternGap = true;
        break;
      case 6:
        s.ReversalGap = true;
        break;
    }
  }
  return s;
}

TEST(BuildReversalPatternArray, KeepsTheLowestShownCode) {
  // Bar 2 is a key reversal, a reversal day and a one-day reversal.
  const PriceSeries key = Bars(kKeyExample);
  EXPECT_EQ(BuildReversalPatternArray(key, Only({1, 2})), (PatternCodes{0, 0, 1}));
  EXPECT_EQ(BuildReversalPatternArray(key, Only({2, 3})), (PatternCodes{0, 0, 2}));
  EXPECT_EQ(BuildReversalPatternArray(key, Only({3})), (PatternCodes{0, 0, 3}));
  EXPECT_EQ(BuildReversalPatternArray(key, Only({4, 5, 6})), (PatternCodes{0, 0, 0}));

  // A consistent reversal gap is also a pattern gap: code 5 with both shown.
  const PriceSeries gap = Bars(kLead + std::vector<Hlc>{{12.2f, 11.2f, 11.8f}});
  EXPECT_EQ(BuildReversalPatternArray(gap, Only({5, 6})), (PatternCodes{0, 0, 0, 5}));
  EXPECT_EQ(BuildReversalPatternArray(gap, Only({6})), (PatternCodes{0, 0, 0, 6}));
  EXPECT_EQ(BuildReversalPatternArray(gap, Only({1, 2, 3, 4})), (PatternCodes{0, 0, 0, 0}));
}

TEST(BuildReversalPatternArray, WritesOnlyShownPatternsOnTheirOwnBars) {
  // Bar 2 key reversal (and reversal day, one-day reversal); bar 3 reversal day only;
  // bar 5 a reversal gap that is also a pattern gap.
  const PriceSeries bars =
      Bars({{11, 10, 10.5f}, {12.5f, 9, 12}, {12.5f, 8.5f, 12.2f}, {12.4f, 11, 12}, {13.4f, 12.6f, 13.2f}});
  EXPECT_EQ(BuildReversalPatternArray(bars, Only({1, 2, 3, 4, 5, 6})), (PatternCodes{0, 0, 1, 2, 0, 5}));
  EXPECT_EQ(BuildReversalPatternArray(bars, Only({2, 6})), (PatternCodes{0, 0, 2, 2, 0, 6}));
  EXPECT_EQ(BuildReversalPatternArray(bars, ShownPatterns{}), (PatternCodes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(BuildReversalPatternArray(EmptyPriceSeries(), Only({1, 6})), (PatternCodes{0}));
}

// Bar counts above the 16-bit range need no special treatment.
TEST(ReversalPatterns, LongSeriesRunsToTheLastBar) {
  constexpr int kBars = 40000;
  std::vector<Hlc> rows;
  rows.reserve(kBars);
  for (int i = 0; i < kBars; ++i) rows.push_back(i % 2 == 0 ? Hlc{11, 10, 10.5f} : Hlc{12.5f, 9, 12});
  const PriceSeries bars = Bars(rows);
  PatternFlags flags;
  FindKeyReversalDays(bars, flags);
  ASSERT_EQ(flags.size(), std::size_t{kBars} + 1);
  EXPECT_EQ(flags[kBars], kFlagTrue);
  EXPECT_EQ(flags[kBars - 1], kFlagFalse);
  const PatternCodes codes = BuildReversalPatternArray(bars, Only({1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(codes.size(), std::size_t{kBars} + 1);
  EXPECT_EQ(codes[kBars], 1);
  EXPECT_EQ(codes[32768], 1);
}

}  // namespace
}  // namespace pk
