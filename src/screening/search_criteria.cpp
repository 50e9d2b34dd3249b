// The criterion table and the ordered set of ticked keys.
#include "screening/search_criteria.h"

#include <algorithm>

namespace pk {
namespace {

// Listed in the dialog's order, not the Criterion enum's; each entry's id, never its position,
// picks its counter. Indicator entries name their descriptor row in the fourth field and leave the
// finder null; pattern entries leave that key empty and carry a finder, which is what makes
// IsPattern true.
constexpr CriterionInfo kCriteria[] = {
    // The screen tests the ease of movement itself, never its average.
    {Criterion::EOM, "EOM", "EaseOfMovement, EOM", "Ease Of Movement", nullptr, {true, SignalLineB::None}},
    {Criterion::MAV, "MAV", "Glidande Medelvärde, MAV", "Moving Average"},
    {Criterion::MACD, "MACD", "MACD", "MACD"},
    {Criterion::MOM, "MOM", "Momentum, MOM", "Momentum"},
    {Criterion::MFI, "MFI", "Money Flow Index, MFI", "Money Flow Index"},
    {Criterion::SAR, "SAR", "Parabolic, SAR", "Parabolic"},
    {Criterion::OSC, "OSC", "Price Oscillator, OSC", "Price Oscillator"},
    {Criterion::ROC, "ROC", "Rate-of-change, ROC", "Rate-Of-Change"},
    {Criterion::RSI, "RSI", "Relative Strength Index, RSI", "Relative Strength Index"},
    {Criterion::STO, "STO", "Stochastic Oscillator, STO", "Stochastic"},
    // The screen's TRIX signal line is exponential, as the chart draws it.
    {Criterion::TRIX,
     "TRIX",
     "TRIX",
     "TRIX",
     nullptr,
     {true, SignalLineB::Ema, FieldOf(&ParameterSet::TRIXMAVLength)}},
    {Criterion::KeyReversalDay, "Key Reversal Day", "Key Reversal Day", "", FindKeyReversalDays},
    {Criterion::ReversalDay, "Reversal Day", "Reversal Day", "", FindReversalDays},
    {Criterion::TwoDayReversal, "Two Day Reversal", "Two Day Reversal", "", FindTwoDayReversals},
    {Criterion::OneDayReversal, "One Day Reversal", "One Day Reversal", "", FindOneDayReversals},
    {Criterion::PatternGap, "Pattern Gap", "Pattern Gap", "", FindPatternGaps},
    {Criterion::ReversalGap, "Reversal Gap", "Reversal Gap", "", FindReversalGaps},
};
// Stops an entry being added or dropped without kCriterionCount, which sizes the counter arrays,
// following.
static_assert(std::size(kCriteria) == kCriterionCount);

}  // namespace

std::span<const CriterionInfo> SearchCriteria() {
  return kCriteria;
}

// Linear search over the table; keys are distinct, and none is empty, so an empty key gives
// nullptr.
const CriterionInfo* FindCriterion(std::string_view key) {
  for (const CriterionInfo& c : kCriteria)
    if (c.key == key) return &c;
  return nullptr;
}

bool SelectedCriteria::Contains(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// Unknown keys are refused before the set is touched, so Keys holds table keys only.
bool SelectedCriteria::Toggle(std::string_view key, bool ticked) {
  if (FindCriterion(key) == nullptr) return false;
  const auto at = std::find(keys_.begin(), keys_.end(), key);
  if (ticked && at == keys_.end()) keys_.emplace_back(key);
  // Erasing in place keeps the others' order: ticking RSI, MACD, then unticking and reticking RSI
  // leaves MACD, RSI.
  if (!ticked && at != keys_.end()) keys_.erase(at);
  return true;
}

}  // namespace pk
