// The stores of the indicator parameter set and the FishNet range: the settings section
// "Indicator" (general parameters) and each object's workspace record (object parameters).
#pragma once
#include <cstdint>
#include <string_view>

#include "core/messages.h"
#include "core/parameter_set.h"
#include "core/workspace.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

// The parameter state of the program: the set in force, the FishNet range and the
// shell's settings read with the set.
struct ParameterState {
  ParameterSet CurrentParameters;
  std::int32_t FishNetShortest = 1;  // lengths of the FishNet's shortest and longest average
  std::int32_t FishNetLongest = 250;
  std::int32_t FishNetStep = 1;      // step between its lengths
  bool UseGeneralParameters = true;  // false: each object's own set from the workspace
  std::uint8_t GraphAtStartup = 1;   // "ShowGraphAtStartup"
  std::int16_t CycleLength = 26;     // "CycleLenth"
};

// Shown when an object index names no workspace record.
inline constexpr std::string_view kObjectParametersMissing = "Kunde inte hämta objektberoende parametrar";

// FishNet limits, as the parameter dialog has them.
inline constexpr std::int32_t kFishLengthMin = 1;
inline constexpr std::int32_t kFishLengthMax = 500;
inline constexpr std::int32_t kFishStepMin = 1;
inline constexpr std::int32_t kFishStepMax = 50;

// Brings every parameter that has a dialog range into it (below → minimum, above →
// maximum, a float that is no number → minimum). Flags, MAVNbr and reserved bytes stay.
void ClampParameters(ParameterSet& set);
// Shortest and longest into 1..500, step into 1..50.
void ClampFishRange(ParameterState& state);

// Reads the 61 keys of section "Indicator" (each missing or unconvertible key takes its
// default) and "ShowGraphAtStartup" and "CycleLenth"; the set is then clamped. The
// FishNet range is not read; the reserved bytes of the set in force stay.
void LoadIndicatorSettings(ParameterState& state, const SettingsStore& store);
// "ShowGraphAtStartup" and "CycleLenth" alone: the preferences of the section, read in
// either parameter mode.
void LoadIndicatorPreferences(ParameterState& state, const SettingsStore& store);
// Writes the 61 keys in the language-neutral number form (" 14", " .02") and flags as
// "True"/"False", in one write of the settings file.
Status SaveIndicatorSettings(const ParameterState& state, SettingsStore& store);

// "FishShortest" (default "1"), "FishLongest" ("250"), "FishStep" ("1"), clamped.
void LoadFishSettings(ParameterState& state, const SettingsStore& store);
Status SaveFishSettings(const ParameterState& state, SettingsStore& store);

// The object stores. An index outside 1..WorkspaceCount shows kObjectParametersMissing
// through ShowErrorMessage, changes nothing and returns false.
// Record n's 61 parameters into the set in force (reserved bytes skipped), clamped; the
// record itself is not changed.
bool LoadObjectParameters(ParameterState& state, const WorkspaceState& workspace, std::int32_t n,
                          const Messenger& messenger);
// The 61 parameters into record n's block, its reserved bytes kept. Writes no file: the
// caller runs WriteWorkspaceSettings.
bool StoreObjectParameters(const ParameterState& state, WorkspaceState& workspace, std::int32_t n,
                           const Messenger& messenger);
// Record n's FishNet range into the state, clamped. A range that was never saved (step
// or shortest below 1) takes the general range as LoadFishSettings reads it.
bool LoadObjectFishParams(ParameterState& state, const WorkspaceState& workspace, const SettingsStore& store,
                          std::int32_t n, const Messenger& messenger);
bool StoreObjectFishParams(const ParameterState& state, WorkspaceState& workspace, std::int32_t n,
                           const Messenger& messenger);

// Start-up: "UseGeneralIndicatorParameters" (default "True"; general exactly for "True")
// sets UseGeneralParameters; the preferences are read in both modes; general loads the
// section's set and FishNet range, object parameters load those of `current_object_index`.
void LoadIndicatorParameterMode(ParameterState& state, const SettingsStore& store,
                                const WorkspaceState& workspace, std::int32_t current_object_index,
                                const Messenger& messenger);

}  // namespace pk
