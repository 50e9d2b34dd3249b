// The colour picker and the conversion of stored colours at the QColor boundary.
#include "core/ui/color_picker.h"

#include <QColorDialog>

#include "platform/ui/dialog_owner.h"

namespace pk {

// Example: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; the high byte is masked off in the
// unsigned copy.
QColor ColorFromRgbValue(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

std::int32_t RgbValueFromColor(const QColor& color) {
  // toRgb lets a colour held as HSV or CMYK give its red, green and blue parts; alpha is never
  // stored.
  const QColor c = color.toRgb();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.red()) |
                                   (static_cast<std::uint32_t>(c.green()) << 8) |
                                   (static_cast<std::uint32_t>(c.blue()) << 16));
}

std::int32_t QtColorPicker::PickColor(std::int32_t initial) {
  const QColor chosen = QColorDialog::getColor(ColorFromRgbValue(initial), DialogOwner(parent_));
  // The dialog gives an invalid QColor when the user cancels it, which becomes kNoColorChosen.
  return chosen.isValid() ? RgbValueFromColor(chosen) : kNoColorChosen;
}

std::int32_t ScriptedColorPicker::PickColor(std::int32_t initial) {
  // Every call is recorded, including those that find the script empty.
  asked_.push_back(initial);
  if (script_.empty()) return kNoColorChosen;
  const std::int32_t answer = script_.front();
  script_.pop_front();
  return answer;
}

}  // namespace pk
