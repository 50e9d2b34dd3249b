// The stores of the indicator parameter set and the FishNet range.
#include "indicators/parameter_stores.h"

#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "core/basic_conversions.h"
#include "core/setting_forms.h"

namespace pk {

namespace {

// The settings section that every read and write in this file uses.
constexpr std::string_view kIndicator = "Indicator";
// Held as 64-bit so Floored can take the full int32 range as its bounds.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Indicator integers: a number, rounded down.
auto Floored(std::int64_t lo, std::int64_t hi) {
  // A converter for ReadSetting, with its bounds captured by value.
  return [lo, hi](std::string_view text) { return FlooredText(text, lo, hi); };
}
// The shell's two small settings: a whole number of the given width.
auto Whole(std::int64_t lo, std::int64_t hi) {
  return [lo, hi](std::string_view text) { return WholeText(text, lo, hi); };
}

// Returns a double, so one SetParameter path serves whole numbers, floats and flags. Reserved
// fields give 0, but LoadIndicatorSettings calls this only for IsParameter fields.
double ReadParameter(const SettingsStore& store, const ParameterField& field) {
  const std::string_view key = field.key, dflt = field.registry_default;
  switch (field.type) {
    case ParameterType::Int32:
      return static_cast<double>(ReadSetting(store, kIndicator, key, dflt, Floored(kInt32Min, kInt32Max)));
    case ParameterType::Float32:
      return ReadSetting(store, kIndicator, key, dflt, DecimalText);
    case ParameterType::Flag16: {
      // The stochastic's signal mode alone takes the Boolean form; every other flag is
      // true only for exactly "True".
      const bool bool_form = field.member == ParameterMember(&ParameterSet::STOSignalUseSignalLevels);
      const bool v = bool_form ? ReadSetting(store, kIndicator, key, dflt, BoolFormText)
                               : ReadSetting(store, kIndicator, key, dflt, ExactTrueText);
      // The flag value passes through double here and is stored back by SetParameter.
      return v ? kFlagTrue : kFlagFalse;
    }
    case ParameterType::Reserved:
      break;
  }
  return 0;
}

std::string WrittenValue(const ParameterSet& set, const ParameterField& field) {
  // Visits the member variant. Any Flag16 other than 0 writes as the true text; members that are
  // neither flag nor number give an empty string.
  return std::visit(
      [&](auto member) -> std::string {
        using T = std::remove_cvref_t<decltype(set.*member)>;
        if constexpr (std::is_same_v<T, Flag16>)
          return BoolText(set.*member != 0);
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>)
          return Str(set.*member);
        else
          return {};
      },
      field.member);
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  // For example, Clamp(0, 1, 500) gives 1 and Clamp(600, 1, 500) gives 500.
  return v < lo ? lo : v > hi ? hi : v;
}

// The shared guard of the four object functions. It shows the message on every failure, so object
// mode with a missing record shows it twice at start-up, once from the parameter load and once
// from the FishNet load.
bool CheckObject(const WorkspaceState& workspace, std::int32_t n, const Messenger& messenger) {
  if (workspace.HasRecord(n)) return true;
  ShowErrorMessage(messenger, kObjectParametersMissing);
  return false;
}

}  // namespace

void ClampParameters(ParameterSet& set) {
  for (const ParameterField& field : kParameterFields) {
    // Members without a range, such as the flags and MAVNbr, are left as they are.
    if (!field.range) continue;
    double lo = field.range->min, hi = field.range->max;
    if (field.type == ParameterType::Float32) {
      // The dialog compares floats with its limits converted to float.
      lo = static_cast<float>(lo);
      hi = static_cast<float>(hi);
    }
    const double v = GetParameter(set, field);
    // Written negated so that a NaN, for which every comparison is false, goes to the minimum.
    if (!(v >= lo))
      SetParameter(set, field, lo);
    else if (v > hi)
      SetParameter(set, field, hi);
  }
}

void ClampFishRange(ParameterState& state) {
  state.FishNetShortest = Clamp(state.FishNetShortest, kFishLengthMin, kFishLengthMax);
  state.FishNetLongest = Clamp(state.FishNetLongest, kFishLengthMin, kFishLengthMax);
  state.FishNetStep = Clamp(state.FishNetStep, kFishStepMin, kFishStepMax);
}

void LoadIndicatorPreferences(ParameterState& state, const SettingsStore& store) {
  state.GraphAtStartup =
      static_cast<std::uint8_t>(ReadSetting(store, kIndicator, "ShowGraphAtStartup", "1", Whole(0, 255)));
  state.CycleLength =
      static_cast<std::int16_t>(ReadSetting(store, kIndicator, "CycleLenth", "26", Whole(-32768, 32767)));
}

void LoadIndicatorSettings(ParameterState& state, const SettingsStore& store) {
  for (const ParameterField& field : kParameterFields)
    if (field.IsParameter()) SetParameter(state.CurrentParameters, field, ReadParameter(store, field));
  LoadIndicatorPreferences(state, store);
  // Clamping runs after every key is read, so a hand-edited out-of-range value is brought into
  // range on load.
  ClampParameters(state.CurrentParameters);
}

Status SaveIndicatorSettings(const ParameterState& state, SettingsStore& store) {
  // The batch collects the saves, and the Status of the Flush is the only failure reported.
  SettingsStore::Batch batch(store);
  for (const ParameterField& field : kParameterFields)
    if (field.IsParameter())
      batch.Save(kIndicator, field.written_key, WrittenValue(state.CurrentParameters, field));
  return store.Flush();
}

void LoadFishSettings(ParameterState& state, const SettingsStore& store) {
  // Each key is floored to a whole number and the range is clamped afterwards. For example,
  // FishLongest "900" ends as 500.
  const auto read = [&](std::string_view key, std::string_view dflt) {
    return static_cast<std::int32_t>(
        ReadSetting(store, kIndicator, key, dflt, Floored(kInt32Min, kInt32Max)));
  };
  state.FishNetShortest = read("FishShortest", "1");
  state.FishNetLongest = read("FishLongest", "250");
  state.FishNetStep = read("FishStep", "1");
  ClampFishRange(state);
}

Status SaveFishSettings(const ParameterState& state, SettingsStore& store) {
  SettingsStore::Batch batch(store);
  batch.Save(kIndicator, "FishShortest", Str(state.FishNetShortest));
  batch.Save(kIndicator, "FishLongest", Str(state.FishNetLongest));
  batch.Save(kIndicator, "FishStep", Str(state.FishNetStep));
  return store.Flush();
}

bool LoadObjectParameters(ParameterState& state, const WorkspaceState& workspace, std::int32_t n,
                          const Messenger& messenger) {
  if (!CheckObject(workspace, n, messenger)) return false;
  CopyParameters(workspace.Record(n).Parameters, state.CurrentParameters);
  // Clamped after the copy because a record may hold out-of-range values; the record itself keeps
  // them.
  ClampParameters(state.CurrentParameters);
  return true;
}

bool StoreObjectParameters(const ParameterState& state, WorkspaceState& workspace, std::int32_t n,
                           const Messenger& messenger) {
  if (!CheckObject(workspace, n, messenger)) return false;
  // Copied without clamping, so the record receives the set exactly as it is in force.
  CopyParameters(state.CurrentParameters, workspace.Record(n).Parameters);
  return true;
}

bool LoadObjectFishParams(ParameterState& state, const WorkspaceState& workspace, const SettingsStore& store,
                          std::int32_t n, const Messenger& messenger) {
  if (!CheckObject(workspace, n, messenger)) return false;
  const WorkspaceRecord& record = workspace.Record(n);
  // Only the step and the shortest length decide whether the range was saved; the longest length
  // is not checked.
  if (record.FishStep < 1 || record.FishShortest < 1) {
    // Never saved for this object (a fresh record holds 0, 0, 0): the general range.
    LoadFishSettings(state, store);
    return true;
  }
  state.FishNetShortest = record.FishShortest;
  state.FishNetLongest = record.FishLongest;
  state.FishNetStep = record.FishStep;
  ClampFishRange(state);
  return true;
}

bool StoreObjectFishParams(const ParameterState& state, WorkspaceState& workspace, std::int32_t n,
                           const Messenger& messenger) {
  if (!CheckObject(workspace, n, messenger)) return false;
  WorkspaceRecord& record = workspace.Record(n);
  record.FishShortest = state.FishNetShortest;
  record.FishLongest = state.FishNetLongest;
  record.FishStep = state.FishNetStep;
  return true;
}

void LoadIndicatorParameterMode(ParameterState& state, const SettingsStore& store,
                                const WorkspaceState& workspace, std::int32_t current_object_index,
                                const Messenger& messenger) {
  // Only the exact text "True" selects general parameters; "true" or "1" select object parameters.
  state.UseGeneralParameters = store.Get(kIndicator, "UseGeneralIndicatorParameters", "True") == "True";
  // Not parameters: the preferences hold them in either mode, and their OK writes them back.
  LoadIndicatorPreferences(state, store);
  if (state.UseGeneralParameters) {
    LoadIndicatorSettings(state, store);
    LoadFishSettings(state, store);
  } else {
    // The bool results are ignored. With a missing record, both loads fail and the state keeps the
    // values it already held.
    LoadObjectParameters(state, workspace, current_object_index, messenger);
    LoadObjectFishParams(state, workspace, store, current_object_index, messenger);
  }
}

}  // namespace pk
