// The screen's 17 criteria (eleven indicator signals, six reversal patterns) and the set of
// ticked criterion keys that decides the screen's passes and their order.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/price_bar.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/reversal_patterns.h"

namespace pk {

// The criteria in the order of a hit row's counters. Index counters by this, never by a
// position in the dialog's list or the result grid's columns.
enum class Criterion : int {
  MACD,
  MAV,
  MFI,
  MOM,
  OSC,
  KeyReversalDay,
  RSI,
  STO,
  SAR,
  EOM,
  ROC,
  TRIX,
  ReversalDay,
  TwoDayReversal,
  OneDayReversal,
  PatternGap,
  ReversalGap,
};
inline constexpr int kCriterionCount = 17;

using PatternFinder = void (*)(const PriceSeries& bars, PatternFlags& flags);

// Where the screen's second line differs from the signal rule of the indicator's row.
struct ScreenLineB {
  bool own = false;
  SignalLineB line_b = SignalLineB::None;
  ParameterRef length = nullptr;
};

struct CriterionInfo {
  Criterion id;
  std::string_view key;          // the fixed key of the set; never translated
  std::string_view caption;      // the dialog's check-box caption (translated there)
  std::string_view indicator;    // key of the indicator descriptor row; empty for a pattern
  PatternFinder find = nullptr;  // the pattern criteria only
  ScreenLineB line_b{};

  bool IsPattern() const { return find != nullptr; }
};

// The 17 criteria in the dialog's top-to-bottom order: the eleven indicators, then the six
// patterns.
std::span<const CriterionInfo> SearchCriteria();
// The criterion of a key (exact, letter case counts), or nullptr.
const CriterionInfo* FindCriterion(std::string_view key);
// Position of a criterion's counter in a hit row.
constexpr std::size_t CounterIndex(Criterion c) {
  return static_cast<std::size_t>(c);
}

// The ticked criterion keys in the order they were last ticked: ticking appends, unticking
// removes, so a key ticked again moves to the end. Keys compare exactly, letter case
// included; a key of no criterion is refused.
class SelectedCriteria {
 public:
  // Brings the set in step with the key's check box; false for an unknown key (nothing
  // changes). Ticking a key already present, or unticking one absent, changes nothing.
  bool Toggle(std::string_view key, bool ticked);
  void Clear() { keys_.clear(); }

  const std::vector<std::string>& Keys() const { return keys_; }
  int Count() const { return static_cast<int>(keys_.size()); }
  bool Contains(std::string_view key) const;

 private:
  std::vector<std::string> keys_;
};

}  // namespace pk
