// The numbered step table of the main window's load.
#include "shell/startup_sequence.h"

#include <algorithm>
#include <cassert>

namespace pk {

// The uniqueness check is an assert, so it acts only in builds without NDEBUG.
void StartupSequence::Add(int line, std::string name, StepFunction run) {
  assert(Find(line) == nullptr && "step lines are unique");
  steps_.push_back({line, std::move(name), std::move(run)});
}

// The filled step keeps the place it was given by Add, so the order of the load does not depend on
// when a subsystem fills its slot.
bool StartupSequence::Fill(int line, StepFunction run) {
  auto it =
      std::find_if(steps_.begin(), steps_.end(), [line](const StartupStep& s) { return s.line == line; });
  if (it == steps_.end()) return false;
  it->run = std::move(run);
  return true;
}

const StartupStep* StartupSequence::Find(int line) const {
  auto it =
      std::find_if(steps_.begin(), steps_.end(), [line](const StartupStep& s) { return s.line == line; });
  return it == steps_.end() ? nullptr : &*it;
}

StartupOutcome StartupSequence::Run() const {
  StartupOutcome outcome;
  for (const StartupStep& step : steps_) {
    // An empty slot is passed over and does not count in steps_run.
    if (!step.run) continue;
    StepResult result = StepResult::Failed;
    try {
      result = step.run();
    } catch (...) {
      result = StepResult::Failed;
    }
    // steps_run also counts the step that failed or ended the program.
    ++outcome.steps_run;
    if (result == StepResult::Failed) {
      outcome.failed_line = step.line;
      return outcome;
    }
    if (result == StepResult::EndProgram) {
      outcome.end_program = true;
      return outcome;
    }
  }
  return outcome;
}

std::string MainLoadFailureText(int line) {
  return "MainMDI - " + std::to_string(line);
}

}  // namespace pk
