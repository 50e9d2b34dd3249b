// PickColor: the colour picker behind a small interface, so that tests can answer it.
// Colours are 0x00BBGGRR (red in the low byte), as every settings record holds them;
// ColorFromRgbValue and RgbValueFromColor are the one place that converts them.
#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <vector>

namespace pk {

// The picker's answer when the user cancels or the dialog fails.
inline constexpr std::int32_t kNoColorChosen = -1;

QColor ColorFromRgbValue(std::int32_t value);  // the high byte is ignored
std::int32_t RgbValueFromColor(const QColor& color);

class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  // Opens the picker preset to `initial`; the chosen colour, or kNoColorChosen.
  virtual std::int32_t PickColor(std::int32_t initial) = 0;
};

// The program's picker: a QColorDialog over `parent`, without an alpha channel.
class QtColorPicker final : public ColorPicker {
 public:
  explicit QtColorPicker(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::int32_t PickColor(std::int32_t initial) override;

 private:
  QPointer<QWidget> parent_;
};

// For tests: answers from a script (then kNoColorChosen) and records each initial colour.
class ScriptedColorPicker final : public ColorPicker {
 public:
  void Answer(std::int32_t colour) { script_.push_back(colour); }
  std::int32_t PickColor(std::int32_t initial) override;
  const std::vector<std::int32_t>& asked() const { return asked_; }

 private:
  std::deque<std::int32_t> script_;
  std::vector<std::int32_t> asked_;
};

}  // namespace pk
