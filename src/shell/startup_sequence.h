// The main window's load as a table of numbered steps: each step reports its line number
// when it fails, and the steps other subsystems build are slots they fill.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

enum class StepResult {
  Done,
  Failed,      // the load stops here and reports the line
  EndProgram,  // the step has told the user why; the program ends without a further box
};

using StepFunction = std::function<StepResult()>;

struct StartupStep {
  int line = 0;
  std::string name;
  StepFunction run;  // empty: a slot nobody has filled yet; it is passed over
};

struct StartupOutcome {
  std::optional<int> failed_line;  // the step that failed
  bool end_program = false;
  int steps_run = 0;
  bool completed() const { return !failed_line && !end_program; }
};

class StartupSequence {
 public:
  // Steps run in the order they were added; lines must be unique.
  void Add(int line, std::string name, StepFunction run = {});
  // Fills (or replaces) the step of `line`; false when the table has no such line.
  bool Fill(int line, StepFunction run);

  const std::vector<StartupStep>& steps() const { return steps_; }
  const StartupStep* Find(int line) const;

  // Runs the steps in order until one fails or ends the program. A step that throws
  // counts as failed at its line.
  StartupOutcome Run() const;

 private:
  std::vector<StartupStep> steps_;
};

// The text of the internal error box of a failed load step: "MainMDI - <line>".
std::string MainLoadFailureText(int line);

// A step from an action that cannot fail by itself (it may still throw).
inline StepFunction Always(std::function<void()> action) {
  return [action = std::move(action)] {
    action();
    return StepResult::Done;
  };
}

}  // namespace pk
