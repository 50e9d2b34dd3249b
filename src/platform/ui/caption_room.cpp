// Windows as wide as their captions.
#include "platform/ui/caption_room.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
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

bool HasTitleBar(const QWidget* w) {
  if (!w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return (type == Qt::Window || type == Qt::Dialog) && !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

class CaptionsWhole final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowTitleChange) return false;
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (HasTitleBar(w) && (type == QEvent::Show || w->isVisible())) WidenToCaption(w);
    return false;
  }
};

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

void KeepCaptionsWhole() {
  static CaptionsWhole* filter = nullptr;
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
  filter = new CaptionsWhole(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace pk
