// The numbered step table of the main window's load: order, slots, and where it stops.
#include "shell/startup_sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pk {
namespace {

// Lines 10 to 50; `results[i]` is what step i returns, -1 for a slot, 9 for a throw.
struct Case {
  const char* name;
  std::vector<int> results;
  std::vector<int> ran;  // lines that ran
  // Empty when no step failed; otherwise the line of the step that returned Failed or threw.
  std::optional<int> failed_line;
  // Expected when a step returns EndProgram, which stops the run without setting a failed line.
  bool end_program;
};

class StartupSequenceRun : public ::testing::TestWithParam<Case> {};

// Steps that run append their line to `ran`, so the comparison shows both the order and where Run
// stopped.
TEST_P(StartupSequenceRun, RunsInOrderAndStopsAtTheFirstFailure) {
  const Case& c = GetParam();
  StartupSequence sequence;
  std::vector<int> ran;
  for (size_t i = 0; i < c.results.size(); ++i) {
    const int line = 10 * static_cast<int>(i + 1);
    const int result = c.results[i];
    // A negative result adds a slot with no callable; SlotsPassedOver shows that Run skips it and
    // keeps going.
    if (result < 0) {
      sequence.Add(line, "slot");
      continue;
    }
    // `ran` is captured by reference and the line and result by value. A 9 throws, and
    // ThrowIsFailure expects Run to report that line as failed instead of letting the exception
    // out.
    sequence.Add(line, "step", [&ran, line, result] {
      ran.push_back(line);
      if (result == 9) throw std::runtime_error("broken");
      return static_cast<StepResult>(result);
    });
  }
  const StartupOutcome outcome = sequence.Run();
  EXPECT_EQ(ran, c.ran);
  EXPECT_EQ(outcome.failed_line, c.failed_line);
  EXPECT_EQ(outcome.end_program, c.end_program);
  // completed() must hold exactly when there is neither a failed line nor an end_program.
  EXPECT_EQ(outcome.completed(), !c.failed_line && !c.end_program);
}

// The enum values as ints let a table mix them with the -1 and 9 markers.
constexpr int D = static_cast<int>(StepResult::Done);
constexpr int F = static_cast<int>(StepResult::Failed);
constexpr int E = static_cast<int>(StepResult::EndProgram);
INSTANTIATE_TEST_SUITE_P(Cases, StartupSequenceRun,
                         ::testing::Values(Case{"AllDone", {D, D, D}, {10, 20, 30}, {}, false},
                                           Case{"SlotsPassedOver", {D, -1, D, -1}, {10, 30}, {}, false},
                                           Case{"FailureStops", {D, D, F, D}, {10, 20, 30}, 30, false},
                                           Case{"ThrowIsFailure", {D, 9, D}, {10, 20}, 20, false},
                                           Case{"EndProgramStops", {D, E, D}, {10, 20}, {}, true},
                                           Case{"FailureAfterSlot", {-1, F, D}, {20}, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupSequence, SlotsAreFilledByLine) {
  StartupSequence sequence;
  std::vector<int> ran;
  sequence.Add(10, "first", Always([&ran] { ran.push_back(10); }));
  sequence.Add(20, "slot");
  sequence.Add(30, "last", Always([&ran] { ran.push_back(30); }));
  EXPECT_TRUE(sequence.Fill(20, Always([&ran] { ran.push_back(20); })));
  EXPECT_FALSE(sequence.Fill(25, Always([] {})));
  EXPECT_EQ(sequence.Find(20)->name, "slot");
  EXPECT_EQ(sequence.Find(25), nullptr);
  sequence.Run();
  EXPECT_EQ(ran, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(MainLoadFailureText(470), "MainMDI - 470");
}

}  // namespace
}  // namespace pk
