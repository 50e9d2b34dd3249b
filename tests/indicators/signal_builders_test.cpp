// The signal builders as one table of (builder, mode, lines, expected states), and the
// error returned for a count or a line too short.
#include "indicators/signal_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pk {
namespace {

using Line = std::vector<float>;

// A 1-based line from bars 1..n.
Line L(std::initializer_list<float> values) {
  Line line{0.0f};
  line.insert(line.end(), values);
  return line;
}

int Count(const Line& line) {
  return static_cast<int>(line.size()) - 1;
}

ParameterSet Params(const std::function<void(ParameterSet&)>& edit) {
  ParameterSet p = InitParameterDefaults();
  edit(p);
  return p;
}

struct SignalCase {
  const char* name;
  std::function<Result<SignalArray>()> build;
  std::vector<std::int32_t> expected;  // bars 1..n
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.name;
}

class SignalCases : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalCases, GivesTheExpectedStates) {
  const SignalCase& c = GetParam();
  const Result<SignalArray> signals = c.build();
  ASSERT_TRUE(signals.ok()) << signals.status().message();
  ASSERT_FALSE(signals->empty());
  EXPECT_EQ((*signals)[0], 0);
  EXPECT_EQ(std::vector<std::int32_t>(signals->begin() + 1, signals->end()), c.expected);
}

// Builders bound to their lines; the modes are set from defaults per row.
auto Crossover(Line a, Line b) {
  return [a, b] { return SignalsFromCrossover(a, b, Count(a)); };
}
auto Trix(Line a, Line b) {
  return [a, b] { return SignalsTRIX(a, b, Count(a)); };
}
auto Stochastic(Line k, Line d, bool levels, bool on_d) {
  return [=] {
    return SignalsStochastic(k, d, Count(k), Params([&](ParameterSet& p) {
                               p.STOSignalUseSignalLevels = ToFlag(levels);
                               p.PlotSTOandMAV = ToFlag(on_d);
                               p.STOLowerSignalLevel = 20;
                               p.STOUpperSignalLevel = 80;
                             }));
  };
}
auto Rsi(Line rsi, Line avg, bool use_mav, bool on_avg) {
  return [=] {
    return SignalsRSI(rsi, avg, Count(rsi), Params([&](ParameterSet& p) {
                        p.RSISignalUseMAV = ToFlag(use_mav);
                        p.PlotRSIandMAV = ToFlag(on_avg);
                        p.RSILowerSignalLevel = 30;
                        p.RSIUpperSignalLevel = 70;
                      }));
  };
}
auto Mfi(Line mfi, Line avg, bool use_mav, bool on_avg) {
  return [=] {
    return SignalsMFI(mfi, avg, Count(mfi), Params([&](ParameterSet& p) {
                        p.MFISignalUseMAV = ToFlag(use_mav);
                        p.MFIShowMAV = ToFlag(on_avg);
                        p.MFILowerSignalLevel = 30;
                        p.MFIUpperSignalLevel = 70;
                      }));
  };
}
auto Momentum(Line mom, Line avg, bool zero_line, bool on_avg) {
  return [=] {
    return SignalsMomentum(mom, avg, Count(mom), Params([&](ParameterSet& p) {
                             p.MOMSignalUseZeroLine = ToFlag(zero_line);
                             p.MOMSignalUseMAV = ToFlag(on_avg);
                           }));
  };
}
auto ZeroCross(Line x) {
  return [x] { return SignalsZeroCross(x, Count(x)); };
}
auto Position(std::vector<Flag16> flags) {
  return [flags] { return SignalsFromPosition(flags, static_cast<int>(flags.size()) - 1); };
}

const Line kFlat50 = L({50, 50, 50, 50});

INSTANTIATE_TEST_SUITE_P(
    Builders, SignalCases,
    ::testing::Values(
        // Crossover rule: bar 1 takes the side; a touch hides the next crossing.
        SignalCase{"crossover_touch_hides_crossing", Crossover(L({1, 2, 3}), L({2, 2, 2})), {-1, -1, -1}},
        SignalCase{"crossover_both_ways", Crossover(L({3, 1, 3}), L({2, 2, 2})), {1, -1, 1}},
        SignalCase{"crossover_equal_lines", Crossover(L({2, 5, 1}), L({2, 5, 1})), {0, 0, 0}},
        SignalCase{
            "crossover_state_carries", Crossover(L({1, 3, 4, 5, 1}), L({2, 2, 2, 2, 2})), {-1, 1, 1, 1, -1}},
        SignalCase{"crossover_single_bar", Crossover(L({3}), L({2})), {1}},
        SignalCase{"trix_touch_hides_crossing", Trix(L({1, 2, 3}), L({2, 2, 2})), {-1, -1, -1}},
        SignalCase{"trix_both_ways", Trix(L({3, 1, 3}), L({2, 2, 2})), {1, -1, 1}},
        // Stochastic: crossover from bar 1, or the level rule on %D or %K.
        SignalCase{
            "stochastic_crossover", Stochastic(L({60, 40, 40}), L({50, 50, 50}), false, true), {1, -1, -1}},
        SignalCase{"stochastic_levels_on_d",
                   Stochastic(L({90, 90, 10, 10, 90}), L({10, 25, 85, 70, 75}), true, true),
                   {0, 1, 1, -1, -1}},
        SignalCase{"stochastic_levels_on_k",
                   Stochastic(L({10, 25, 85, 70, 75}), L({90, 90, 10, 10, 90}), true, false),
                   {0, 1, 1, -1, -1}},
        // Falling back through the lower level does not sell; only the upper level does.
        SignalCase{"level_back_through_lower_keeps_buy",
                   Stochastic(L({10, 25, 15, 25}), kFlat50, true, false),
                   {0, 1, 1, 1}},
        // A bar on the level itself is no side: 20 then 25 is no upward crossing.
        SignalCase{"level_touch_is_no_crossing",
                   Stochastic(L({10, 20, 25, 75}), kFlat50, true, false),
                   {0, 0, 0, 0}},
        // RSI: never seeded from bar 1, even above its average from the start.
        SignalCase{"rsi_crossover_not_seeded",
                   Rsi(L({60, 70, 40, 60}), L({50, 50, 50, 50}), true, true),
                   {0, 0, -1, 1}},
        SignalCase{"rsi_levels_on_average",
                   Rsi(L({50, 50, 50, 50}), L({20, 35, 75, 65}), false, true),
                   {0, 1, 1, -1}},
        SignalCase{
            "rsi_levels_on_rsi", Rsi(L({20, 35, 75, 65}), L({50, 50, 50, 50}), false, false), {0, 1, 1, -1}},
        // MFI: both MFI bars against the average of bar i.
        SignalCase{"mfi_crossover_current_average", Mfi(L({52, 60}), L({50, 55}), true, true), {0, 1}},
        SignalCase{"crossover_on_the_mfi_lines", Crossover(L({52, 60}), L({50, 55})), {1, 1}},
        SignalCase{"mfi_crossover_sell", Mfi(L({58, 50}), L({60, 55}), true, true), {0, -1}},
        SignalCase{"mfi_levels_on_average", Mfi(L({50, 50, 50}), L({25, 35, 20}), false, true), {0, 1, 1}},
        SignalCase{"mfi_levels_on_mfi", Mfi(L({75, 65, 20}), L({50, 50, 50}), false, false), {0, -1, -1}},
        // Momentum against 100: bar 1 takes the side; the average may start on 100.
        SignalCase{
            "momentum_level_average_from_100", Momentum(L({50, 50}), L({100, 101}), true, true), {0, 1}},
        SignalCase{
            "momentum_level_momentum_from_100", Momentum(L({100, 101}), L({50, 50}), true, false), {0, 0}},
        SignalCase{"momentum_level_average_down_from_100",
                   Momentum(L({50, 50, 50}), L({101, 100, 99}), true, true),
                   {1, 1, -1}},
        SignalCase{"momentum_level_momentum_down_from_100",
                   Momentum(L({101, 100, 99}), L({50, 50, 50}), true, false),
                   {1, 1, 1}},
        SignalCase{"momentum_level_seeded_below",
                   Momentum(L({99, 102, 98}), L({0, 0, 0}), true, false),
                   {-1, 1, -1}},
        // Turning points: a trough buys on the next bar, a peak sells.
        SignalCase{"momentum_turning_points",
                   Momentum(L({5, 4, 6, 5}), L({0, 0, 0, 0}), false, false),
                   {0, 0, 1, -1}},
        SignalCase{"momentum_turning_points_on_average",
                   Momentum(L({0, 0, 0, 0}), L({5, 4, 6, 5}), false, true),
                   {0, 0, 1, -1}},
        SignalCase{"momentum_turning_flat_bottom",
                   Momentum(L({5, 4, 4, 6}), L({0, 0, 0, 0}), false, false),
                   {0, 0, 0, 0}},
        SignalCase{"momentum_turning_two_bars", Momentum(L({5, 4}), L({0, 0}), false, false), {0, 0}},
        // Zero line: a bar on 0 hides the crossing after it.
        SignalCase{"zero_cross", ZeroCross(L({-1, 1, 0, -1, -2, 3})), {0, 1, 1, 1, 1, 1}},
        SignalCase{"zero_cross_down", ZeroCross(L({2, -1, 0.5f})), {0, -1, 1}},
        SignalCase{"position_never_zero", Position({0, kFlagTrue, 0, 1, kFlagFalse}), {1, -1, 1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels are whole numbers compared exactly with the widened float: 30.000002f lies above
// 30, while a value that merely prints as 30 is no crossing.
TEST(SignalLevels, CompareTheWidenedValueWithTheExactLevel) {
  const ParameterSet p = Params([](ParameterSet& s) {
    s.RSISignalUseMAV = kFlagFalse;
    s.PlotRSIandMAV = kFlagFalse;
  });
  const float just_above = std::nextafter(30.0f, 31.0f);
  EXPECT_EQ((*SignalsRSI(L({29, just_above}), L({0, 0}), 2, p))[2], 1);
  EXPECT_EQ((*SignalsRSI(L({29, 30}), L({0, 0}), 2, p))[2], 0);
}

TEST(SignalBuilders, RejectShortInputWithoutReadingIt) {
  const ParameterSet p = InitParameterDefaults();
  const Line three = L({1, 2, 3});
  const Line two = L({1, 2});
  const std::vector<Flag16> flags = {0, kFlagTrue};
  const ParameterSet turning = Params([](ParameterSet& s) { s.MOMSignalUseZeroLine = kFlagFalse; });
  struct Row {
    const char* what;
    Result<SignalArray> result;
  } rows[] = {
      {"crossover n 0", SignalsFromCrossover(three, three, 0)},
      {"crossover negative n", SignalsFromCrossover(three, three, -1)},
      {"crossover short B", SignalsFromCrossover(three, two, 3)},
      {"crossover short A", SignalsFromCrossover(two, three, 3)},
      {"crossover empty", SignalsFromCrossover({}, {}, 1)},
      {"trix short", SignalsTRIX(three, two, 3)},
      {"stochastic short", SignalsStochastic(two, three, 3, p)},
      {"rsi short", SignalsRSI(three, two, 3, p)},
      {"mfi short", SignalsMFI(three, two, 3, p)},
      {"momentum short average", SignalsMomentum(three, two, 3, p)},
      {"momentum turning one bar", SignalsMomentum(three, three, 1, turning)},
      {"zero cross short", SignalsZeroCross(two, 3)},
      {"zero cross n 0", SignalsZeroCross(two, 0)},
      {"position short", SignalsFromPosition(flags, 2)},
  };
  for (const Row& row : rows) {
    ASSERT_FALSE(row.result.ok()) << row.what;
    EXPECT_EQ(row.result.status().code(), ErrorCode::InvalidArgument) << row.what;
  }
  // The zero-line momentum needs one bar only.
  EXPECT_TRUE(SignalsMomentum(three, three, 1, p).ok());
}

}  // namespace
}  // namespace pk
