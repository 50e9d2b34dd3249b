// The parameter dialog's tables, the form conversions and the save sequence.
#include "indicators/parameter_form.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "core/number_text.h"
#include "core/translation.h"
#include "core/validators.h"
#include "indicators/indicator_descriptors.h"

namespace pk {

namespace {

using P = ParameterSet;
using S = ParameterState;

// The FishNet range has a page of its own, after the indicators' pages.
constexpr std::string_view kFishNetPage = "FISHNET";
// One FishNet field: its group caption, field and arrow names, and the ParameterState member it
// edits. The FishNet range is held outside ParameterSet, so it has no field-table row.
struct FishEntry {
  std::string_view group, text_box, up_down;
  std::int32_t S::*member;
};
// These three rows are appended in this order to the "FISHNET" page, after any descriptor rows for
// that page.
constexpr FishEntry kFishEntries[] = {
    {"Kortaste medelvärde", "txtFishShortest", "updFishShortest", &S::FishNetShortest},
    {"Längsta medelvärde", "txtFishLongest", "updFishLongest", &S::FishNetLongest},
    {"Steg", "txtFishStep", "updFishStep", &S::FishNetStep},
};

// Narrows a field-table member to the two kinds an entry field can edit. A descriptor entry that
// names any other member throws logic_error while Tables() is first built, so the error reaches
// the first caller of ParameterEntries or ParameterOptionPairs.
ParameterEntryTarget EntryTarget(const ParameterField& field) {
  if (const auto* whole = std::get_if<std::int32_t P::*>(&field.member)) return *whole;
  if (const auto* decimal = std::get_if<float P::*>(&field.member)) return *decimal;
  throw std::logic_error("an entry field edits a whole number or a decimal");
}

// Option pairs take a Flag16 member or a whole-number member (MAVNbr); any other member throws
// while the tables are built.
ParameterOptionTarget OptionTarget(const ParameterField& field) {
  if (const auto* flag = std::get_if<Flag16 P::*>(&field.member)) return *flag;
  if (const auto* whole = std::get_if<std::int32_t P::*>(&field.member)) return *whole;
  throw std::logic_error("an option pair sets a flag or a count");
}

// The dialog's fields and pairs, page by page: each indicator's from its descriptor row,
// then the FishNet range.
struct FormTables {
  // Indexed like ParameterFormValues::texts: entry i is shown by texts[i].
  std::array<ParameterEntry, kParameterEntryCount> entries;
  // Indexed like ParameterFormValues::true_selected.
  std::array<ParameterOptionPair, kParameterOptionCount> pairs;
};

// Built once, on first use, by a function-local static, so initialisation is thread-safe. If the
// lambda throws, the exception reaches that caller and the next call tries the build again.
const FormTables& Tables() {
  static const FormTables tables = [] {
    FormTables t;
    // e and c count the entries and pairs filled so far. at() throws out_of_range when the
    // descriptors hold more than the arrays, and the check below catches fewer.
    std::size_t e = 0, c = 0;
    // Pages are walked in kParameterPages order, and descriptor rows in table order within each
    // page. So an entry's index, and its slot in the form, follows tab order and then descriptor
    // order.
    for (int page = 0; page < kParameterPageCount; ++page) {
      for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
        // A row whose dialog_page names no caption is never visited, so its fields go missing and
        // the count check throws.
        if (row.dialog_page != kParameterPages[page]) continue;
        for (const DialogEntry& d : row.dialog_entries)
          t.entries.at(e++) = {page, d.group, d.text_box, d.up_down, EntryTarget(*d.field), d.field};
        for (const DialogChoice& d : row.dialog_choices)
          t.pairs.at(c++) = {page,           d.group,         d.true_option,         d.true_caption,
                             d.false_option, d.false_caption, OptionTarget(*d.field)};
      }
      // FishNet entries get field == nullptr, which EntryRange uses to give them the FishNet
      // limits.
      if (kParameterPages[page] == kFishNetPage)
        for (const FishEntry& f : kFishEntries)
          t.entries.at(e++) = {page, f.group, f.text_box, f.up_down, f.member};
    }
    // Catches a shortfall. For example, 43 filled entries would leave one default-built entry at
    // the end of the array.
    if (e != t.entries.size() || c != t.pairs.size())
      throw std::logic_error("the dialog pages miss fields of the descriptor table");
    return t;
  }();
  return tables;
}

// Plain std::to_string: no padding and a leading '-' for negatives, for example 14 → "14".
std::string IntegerText(std::int32_t value) {
  return std::to_string(value);
}

// The first entry of `form` (of the kind `fish`) whose text does not convert.
std::optional<int> FirstUnreadable(const ParameterFormValues& form, bool fish) {
  // Scans in form order, so the smallest failing index of the chosen kind is returned.
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntry& entry = ParameterEntries()[i];
    // fish == false checks the ParameterSet fields (whole and decimal); fish == true checks only
    // the three FishNet fields.
    if (entry.IsFishNet() != fish) continue;
    std::string text = form.texts[i];
    // Decimal texts go through DotToComma before ParseFloat32, the same conversion the read
    // functions apply. So a text that passes here also parses when the form is read.
    const bool ok =
        entry.IsDecimal() ? ParseFloat32(DotToComma(text)).has_value() : ParseInteger32(text).has_value();
    if (!ok) return i;
  }
  return std::nullopt;
}

// The text is translated but the title is kApplicationTitle as it stands.
void ShowSavedBox(const Messenger& m, std::string_view text) {
  m.presenter->Show({TranslateText(text, LanguageOf(m)), std::string(kApplicationTitle), MessageIcon::None,
                     MessageButtons::Ok});
}

}  // namespace

const std::array<ParameterEntry, kParameterEntryCount>& ParameterEntries() {
  return Tables().entries;
}

const std::array<ParameterOptionPair, kParameterOptionCount>& ParameterOptionPairs() {
  return Tables().pairs;
}

// Descriptor entries take the field table's range. FishNet entries are told apart by their target:
// the step gets 1..50, and both lengths get 1..500.
ParameterRange EntryRange(const ParameterEntry& entry) {
  if (entry.field != nullptr) return *entry.field->range;
  if (std::get<std::int32_t S::*>(entry.target) == &S::FishNetStep) return {kFishStepMin, kFishStepMax};
  return {kFishLengthMin, kFishLengthMax};
}

// FishNet targets match neither branch of the first loop, so their texts are left as they are;
// WriteFishValues fills them.
void WriteParameterValues(const ParameterSet& set, ParameterFormValues& form) {
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntryTarget& target = ParameterEntries()[i].target;
    if (const auto* length = std::get_if<std::int32_t P::*>(&target))
      form.texts[i] = IntegerText(set.*(*length));
    else if (const auto* decimal = std::get_if<float P::*>(&target))
      form.texts[i] = FormatShortestFloat(set.*(*decimal));
  }
  // A flag selects the first option whenever it differs from kFlagFalse. MAVNbr selects it only
  // for exactly 1, so 2 or any other value selects the second.
  for (int i = 0; i < kParameterOptionCount; ++i) {
    const ParameterOptionTarget& target = ParameterOptionPairs()[i].target;
    if (const auto* flag = std::get_if<Flag16 P::*>(&target))
      form.true_selected[i] = set.*(*flag) != kFlagFalse;
    else
      form.true_selected[i] = set.*std::get<std::int32_t P::*>(target) == 1;
  }
}

void WriteFishValues(const ParameterState& state, ParameterFormValues& form) {
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (const auto* fish = std::get_if<std::int32_t S::*>(&ParameterEntries()[i].target))
      form.texts[i] = IntegerText(state.*(*fish));
}

// Every non-FishNet text is checked first, so one bad text leaves `set` untouched. The loops below
// dereference the parse results and rely on that check having passed.
std::optional<int> ReadParameterValues(const ParameterFormValues& form, ParameterSet& set) {
  if (const std::optional<int> bad = FirstUnreadable(form, false)) return bad;
  for (int i = 0; i < kParameterEntryCount; ++i) {
    const ParameterEntryTarget& target = ParameterEntries()[i].target;
    std::string text = form.texts[i];
    if (const auto* length = std::get_if<std::int32_t P::*>(&target))
      set.*(*length) = *ParseInteger32(text);
    else if (const auto* decimal = std::get_if<float P::*>(&target))
      set.*(*decimal) = *ParseFloat32(DotToComma(text));
  }
  // MAVNbr comes back as 1 for the first option and 2 otherwise. A loaded 3 shows the second
  // option and is saved as 2.
  for (int i = 0; i < kParameterOptionCount; ++i) {
    const ParameterOptionTarget& target = ParameterOptionPairs()[i].target;
    const bool first = form.true_selected[i];
    if (const auto* flag = std::get_if<Flag16 P::*>(&target))
      set.*(*flag) = ToFlag(first);
    else
      set.*std::get<std::int32_t P::*>(target) = first ? 1 : 2;
  }
  return std::nullopt;
}

// Same all-or-nothing order as ReadParameterValues, limited to the FishNet fields.
std::optional<int> ReadFishValues(const ParameterFormValues& form, ParameterState& state) {
  if (const std::optional<int> bad = FirstUnreadable(form, true)) return bad;
  for (int i = 0; i < kParameterEntryCount; ++i)
    if (const auto* fish = std::get_if<std::int32_t S::*>(&ParameterEntries()[i].target))
      state.*(*fish) = *ParseInteger32(form.texts[i]);
  return std::nullopt;
}

std::optional<int> FirstUnreadableEntry(const ParameterFormValues& form) {
  const std::optional<int> set = FirstUnreadable(form, false);
  const std::optional<int> fish = FirstUnreadable(form, true);
  // For example, a bad set field at index 10 and a bad FishNet field at 41 give 10. When only one
  // kind fails, its index is returned.
  if (set && fish) return std::min(*set, *fish);
  return set ? set : fish;
}

DecimalFieldCheck CheckDecimalField(std::string text, ParameterRange range) {
  const std::optional<float> value = ParseFloat32(DotToComma(text));
  if (!value) return DecimalFieldCheck::NotDecimal;
  // The bounds are narrowed to float, so a text equal to a bound compares equal to the parsed
  // float rather than to the double bound.
  const float lo = static_cast<float>(range.min), hi = static_cast<float>(range.max);
  return *value < lo || *value > hi ? DecimalFieldCheck::OutOfRange : DecimalFieldCheck::Accepted;
}

// The bounds use the same shortest float form as the field texts, so the message shows the digits
// the user sees in the dialog.
std::string DecimalRangeMessage(ParameterRange range) {
  return "Du har angivit ett för stort eller för litet värde. Min = " +
         FormatShortestFloat(static_cast<float>(range.min)) +
         ", Max = " + FormatShortestFloat(static_cast<float>(range.max)) +
         ". Tänk på att en del datorer använder . som decimaltalsavskiljare.";
}

void ShowDecimalRangeMessage(const Messenger& m, ParameterRange range) {
  const LanguageState& l = LanguageOf(m);
  m.presenter->Show({TranslateText(DecimalRangeMessage(range), l), TranslateText(kErrorTitle, l),
                     MessageIcon::None, MessageButtons::Ok});
}

// The two questions are asked in order. Cancel on the first skips the object question; No on the
// first still asks it.
ParameterSaveOutcome SaveParameterForm(const ParameterFormValues& form, ParameterSaveTarget& target) {
  ParameterSaveOutcome outcome;
  const Messenger& m = target.messenger;
  ParameterState& state = target.parameters;
  const std::string title = TranslateText("Spara", LanguageOf(m)) + "?";

  const int general = AskYesNoCancel(m, kSaveGeneralQuestion, title);
  if (general == kAnswerCancel) return outcome;
  if (general == kAnswerYes) {
    // The form is read into the set in force before writing, so the set in force changes even when
    // the write then fails.
    ReadParameterValues(form, state.CurrentParameters);
    const Status parameters = SaveIndicatorSettings(state, target.settings);
    ReadFishValues(form, state);
    // Both writes run even if the first fails, and general_saved needs both to succeed.
    const Status fish = SaveFishSettings(state, target.settings);
    outcome.general_saved = parameters.ok() && fish.ok();
    if (outcome.general_saved)
      ShowSavedBox(m, kSavedGeneral);
    else
      ShowErrorMessage(m, kSettingsWriteFailed);
  }

  // Any answer but Yes, Cancel included, ends the sequence here.
  if (AskYesNoCancel(m, kSaveObjectQuestion, title) != kAnswerYes) return outcome;
  const std::int32_t n = target.current_object_index;
  // No object shown, or an index beyond the table: nothing to store it in.
  if (!target.workspace.HasRecord(n)) {
    ShowErrorMessage(m, kObjectParametersMissing);
    return outcome;
  }
  // Read again because the first question may have been answered No, which skipped the earlier
  // read.
  ReadParameterValues(form, state.CurrentParameters);
  ReadFishValues(form, state);
  // These only fill the in-memory record. object_saved reflects just the file write that follows.
  StoreObjectFishParams(state, target.workspace, n, m);
  StoreObjectParameters(state, target.workspace, n, m);
  outcome.object_saved =
      WriteWorkspaceSettings(target.workspace, target.files, target.program_folder, m).ok();
  if (outcome.object_saved) ShowSavedBox(m, kSavedObject);
  return outcome;
}

// Unlike SaveParameterForm, the general branch writes only the parameter keys, not the FishNet
// range.
bool StoreParametersInForce(ParameterSaveTarget& target) {
  const Messenger& m = target.messenger;
  if (target.parameters.UseGeneralParameters) {
    if (SaveIndicatorSettings(target.parameters, target.settings).ok()) return true;
    ShowErrorMessage(m, kSettingsWriteFailed);
    return false;
  }
  // Both report their own failure.
  return StoreObjectParameters(target.parameters, target.workspace, target.current_object_index, m) &&
         WriteWorkspaceSettings(target.workspace, target.files, target.program_folder, m).ok();
}

}  // namespace pk
