// A whole-number entry field with two small arrow buttons beside its text, stepping by
// one within a range. Unlike QSpinBox it never clamps what is typed: the field check
// (ValidateIntegerInRange) reads the range from here and shows the range message.
#pragma once
#include <QLineEdit>
#include <cstdint>

class QToolButton;

namespace pk {

class UpDownField : public QLineEdit {
  Q_OBJECT

 public:
  explicit UpDownField(QWidget* parent = nullptr);

  void setRange(std::int32_t minimum, std::int32_t maximum);
  std::int32_t minimum() const { return minimum_; }
  std::int32_t maximum() const { return maximum_; }

  // Steps the typed value (the minimum when the text is no whole number) by `steps` and
  // writes the result, kept within the range. The up and down arrows (buttons and keys)
  // step by +1 and -1.
  // A field with its own stepping rule overrides it.
  virtual void stepBy(int steps);

  // The arrows take no focus and stand outside the tab order.
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  std::int32_t minimum_ = 0;
  std::int32_t maximum_ = 99;
};

}  // namespace pk
