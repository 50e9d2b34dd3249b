// The whole-number field with arrow buttons.
#include "core/ui/up_down_field.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

#include "core/validators.h"

namespace pk {

namespace {
// Width of the arrow column at the field's right edge; the text margin and both buttons' geometry
// share it, so text never runs under the arrows.
constexpr int kArrowWidth = 16;

// Holding an auto-repeating button fires clicked again and again, so it keeps stepping.
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setCursor(Qt::ArrowCursor);
  button->setAutoRaise(true);
  return button;
}
}  // namespace

UpDownField::UpDownField(QWidget* parent)
    : QLineEdit(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
  setTextMargins(0, 0, kArrowWidth, 0);
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

// A maximum below the minimum is raised to it: setRange(5, 2) gives the range 5..5.
void UpDownField::setRange(std::int32_t minimum, std::int32_t maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
}

void UpDownField::stepBy(int steps) {
  const std::optional<std::int32_t> typed = ParseInteger32(text().toStdString());
  // The sum is taken in 64 bits, so the int32 maximum plus one cannot overflow before the clamp;
  // text "abc" in 0..99 stepped by -1 gives 0 - 1 = -1, clamped to 0.
  const std::int64_t value = static_cast<std::int64_t>(typed.value_or(minimum_)) + steps;
  setText(QString::number(std::clamp<std::int64_t>(value, minimum_, maximum_)));
}

void UpDownField::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // An odd height such as 21 gives the up arrow 10 pixels and the down arrow 11.
  const int half = height() / 2;
  up_->setGeometry(width() - kArrowWidth, 0, kArrowWidth, half);
  down_->setGeometry(width() - kArrowWidth, half, kArrowWidth, height() - half);
}

void UpDownField::keyPressEvent(QKeyEvent* event) {
  // The Up and Down keys are used up here and never reach QLineEdit.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    stepBy(event->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace pk
