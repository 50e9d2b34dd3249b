// The indicator parameter dialog as data: its pages, entry fields and option pairs (the
// ranges come from the parameter set's field table), the conversion between the set in
// force and the field texts, the checks of the two decimal fields and the save sequence.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/messages.h"
#include "core/parameter_set.h"
#include "core/workspace.h"
#include "indicators/parameter_stores.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"

namespace pk {

// Tab captions by page number; page 0 shows first. An indicator's fields and pairs are
// those of the descriptor row that names its caption.
inline constexpr int kParameterPageCount = 22;
inline constexpr std::array<std::string_view, kParameterPageCount> kParameterPages = {
    "ATR", "BOL",  "CVOL", "DPO", "EOM",  "MACD", "MOM",  "MFI", "MAV",  "NVI",  "PAR",
    "PVI", "POSC", "ROC",  "RSI", "SDEV", "STO",  "TRIX", "VOL", "VOSC", "VROC", "FISHNET"};

// What an entry field edits: a whole-number parameter (length or level, with arrows), one
// of the two decimal parameters (no arrows), or a length of the FishNet range.
using ParameterEntryTarget =
    std::variant<std::int32_t ParameterSet::*, float ParameterSet::*, std::int32_t ParameterState::*>;

struct ParameterEntry {
  int page = 0;
  std::string_view group;     // caption of its group box
  std::string_view text_box;  // object name of the field
  std::string_view up_down;   // name of its arrows; empty for a decimal field
  ParameterEntryTarget target;
  const ParameterField* field = nullptr;  // the target's field-table row; none for FishNet

  constexpr bool IsDecimal() const { return std::holds_alternative<float ParameterSet::*>(target); }
  constexpr bool IsFishNet() const { return std::holds_alternative<std::int32_t ParameterState::*>(target); }
};

// An option pair: the first option stands for true (MAVNbr: 1), the second for false.
using ParameterOptionTarget = std::variant<Flag16 ParameterSet::*, std::int32_t ParameterSet::*>;

struct ParameterOptionPair {
  int page = 0;
  std::string_view group;
  std::string_view true_option, true_caption;
  std::string_view false_option, false_caption;
  ParameterOptionTarget target;
};

inline constexpr int kParameterEntryCount = 44;
inline constexpr int kParameterOptionCount = 20;

const std::array<ParameterEntry, kParameterEntryCount>& ParameterEntries();
const std::array<ParameterOptionPair, kParameterOptionCount>& ParameterOptionPairs();

// A field's limits, both ends included: the field table's range, or the FishNet limits.
ParameterRange EntryRange(const ParameterEntry& entry);

// What the dialog shows, in the order of ParameterEntries() and ParameterOptionPairs().
struct ParameterFormValues {
  std::array<std::string, kParameterEntryCount> texts;
  std::array<bool, kParameterOptionCount> true_selected{};
};

// WriteParametersForm: every field but the FishNet ones from the set (whole numbers as
// digits, the decimals in the shortest decimal-comma form: "2", "0,02"), every pair from
// its flag (MAVNbr 1 selects the first option). Values outside a range are shown as they are.
void WriteParameterValues(const ParameterSet& set, ParameterFormValues& form);
// WriteFishParamsToForm: the three FishNet fields.
void WriteFishValues(const ParameterState& state, ParameterFormValues& form);

// ReadParametersForm: the 61 parameters from the form into `set` (the reserved bytes stay):
// whole numbers rounded half to even, decimals after DotToComma as 32-bit floats, flags
// from their pairs, MAVNbr 1 or 2. When a text does not convert, nothing changes and the
// position of the first such field comes back.
std::optional<int> ReadParameterValues(const ParameterFormValues& form, ParameterSet& set);
// ReadFishParamsFromForm, the same way for the FishNet range.
std::optional<int> ReadFishValues(const ParameterFormValues& form, ParameterState& state);
// The first field of either kind whose text does not convert.
std::optional<int> FirstUnreadableEntry(const ParameterFormValues& form);

// The range check of a decimal field: no decimal after DotToComma, outside the range (both
// compared as 32-bit floats, so the bounds typed as "0,02" or "0.2" pass), or accepted.
enum class DecimalFieldCheck { Accepted, NotDecimal, OutOfRange };
DecimalFieldCheck CheckDecimalField(std::string text, ParameterRange range);
// "Du har angivit ett för stort eller för litet värde. Min = 0,02, Max = 0,2. Tänk på att
// en del datorer använder . som decimaltalsavskiljare." with the bounds as 32-bit floats.
std::string DecimalRangeMessage(ParameterRange range);
// That message, translated, titled "Felmeddelande" (translated), OK, no icon.
void ShowDecimalRangeMessage(const Messenger& m, ParameterRange range);

// The "Spara" sequence and what it needs.
struct ParameterSaveTarget {
  ParameterState& parameters;
  WorkspaceState& workspace;
  SettingsStore& settings;
  FileSystem& files;
  fs::path program_folder;
  std::int32_t current_object_index = 0;
  Messenger messenger;
};

struct ParameterSaveOutcome {
  bool general_saved = false;  // section "Indicator" written
  bool object_saved = false;   // the object's record and "wspset.dat" written
};

inline constexpr std::string_view kSaveGeneralQuestion = "Vill du spara parametrarna som allmänna?";
inline constexpr std::string_view kSaveObjectQuestion = "Vill du spara parametrarna som objektberoende?";
inline constexpr std::string_view kSavedGeneral = "Parametrarna är sparade som allmänna";
inline constexpr std::string_view kSavedObject = "Parametrarna är sparade som objektberoende";

// Asks whether to save as general parameters (Yes: the form into the set in force and the
// FishNet range, both written to section "Indicator"; Cancel: stop), then whether to save
// as the current object's (Yes: the same into its workspace record and "wspset.dat").
// Each confirmation box shows only after its write succeeded. An object index outside the
// workspace table stops the object branch with "Kunde inte hämta objektberoende
// parametrar" before anything is read. The form must be readable (FirstUnreadableEntry).
ParameterSaveOutcome SaveParameterForm(const ParameterFormValues& form, ParameterSaveTarget& target);

// Keeps the set in force for the next start where the parameter mode in force reads it,
// without asking (the optimiser's take-over): general parameters into section
// "Indicator", object parameters into the current object's workspace record and
// "wspset.dat". A write that fails shows kSettingsWriteFailed; a missing record shows
// kObjectParametersMissing. True when stored.
bool StoreParametersInForce(ParameterSaveTarget& target);

}  // namespace pk
