// The checks of typed fields that refuse a bad value, and the select-all of an entry
// field's text when it gets the focus. A check sets `cancel` to -1 when it refuses and
// never resets it (start it at 0); on refusal it puts the focus back on the field.
// Run them from a FieldValidation (core/ui/field_validation.h) and from buttons.
#pragma once
#include <cstdint>

#include "core/basic_conversions.h"
#include "core/messages.h"

class QLineEdit;
class QWidget;

namespace pk {

class UpDownField;

// A whole number (32-bit, the typed number rounded half to even) or refusal; silent:
// the caller shows its own message.
void CheckIntegerText(QLineEdit* field, Flag16& cancel);

// A whole number within minimum..maximum. Refuses with "Du måste mata in ett korrekt
// heltal." ("Inget Heltal") or the range message ("Felmeddelande"), critical icon.
void ValidateIntegerInRange(const Messenger& m, QLineEdit* field, std::int32_t minimum, std::int32_t maximum,
                            Flag16& cancel);
// The same with the range of the up-down field itself.
void ValidateIntegerInRange(const Messenger& m, UpDownField* field, Flag16& cancel);

// A 32-bit decimal as typed (either decimal mark). Refuses with "Du måste ange ett
// korrekt decimaltaltal." ("Inget Decimaltaltal"), critical icon.
void ValidateDecimalText(const Messenger& m, QLineEdit* field, Flag16& cancel);

// The short-before-long check of the two moving-average pairs of a parameter dialog,
// found by object name: Para_MAV_Period1/2 and Tb_PriceOsc_MAV1/2 (QLineEdit). Each
// field reads as its leading number (empty or letters read 0); a pair whose "...2"
// field holds less than its "...1" field refuses through ShowErrorMessage and focuses
// the "...1" field. Both pairs are always checked. A missing field reads as empty.
void ValidateMAVOrder(const Messenger& m, QWidget* dialog, Flag16& cancel);

// When the window's focus widget is a QLineEdit, selects all of its text; otherwise
// does nothing.
void SelectAllActiveText(QWidget* window);
// Makes every entry field (QLineEdit) now in `window` select its text when it gets the
// focus, by keyboard or by mouse (the selection follows the click).
void SelectAllOnFocus(QWidget* window);

}  // namespace pk
