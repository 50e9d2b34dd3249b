// Windows as wide as their captions.
#include "platform/ui/caption_room.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <algorithm>

namespace pk {

namespace {

// Each frame button (and the icon) is about a bold line high with a margin round it; never
// less than the 28 pixels of the common themes.
constexpr int kFrameButtons = 4;
constexpr int kLeastButton = 32;
constexpr int kButtonMargin = 14;

}  // namespace

int CaptionRoom(const QString& title) {
  if (title.isEmpty()) return 0;
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(title) + kFrameButtons * std::max(kLeastButton, fm.height() + kButtonMargin);
}

void WidenToCaption(QWidget* window) {
  if (window == nullptr) return;
  const int needed = CaptionRoom(window->windowTitle());
  // The frame's side borders are part of the title bar too.
  const int frame = window->frameGeometry().width() - window->width();
  const int width = needed - std::max(0, frame);
  if (width <= 0) return;
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    // The box fixes its own size from its layout each time it lays out.
    if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
      const QMargins margins = box->layout() != nullptr ? box->layout()->contentsMargins() : QMargins();
      buttons->setMinimumWidth(std::max(buttons->minimumWidth(), width - margins.left() - margins.right()));
    }
    return;
  }
  if (window->width() >= width && window->minimumWidth() >= std::min(width, window->maximumWidth())) return;
  if (window->minimumWidth() == window->maximumWidth()) {
    if (window->maximumWidth() < width) window->setFixedWidth(width);
    return;
  }
  window->setMinimumWidth(std::max(window->minimumWidth(), width));
  if (window->width() < width) window->resize(width, window->height());
}

}  // namespace pk
