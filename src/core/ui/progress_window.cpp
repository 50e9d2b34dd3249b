// The progress window.
#include "core/ui/progress_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/basic_conversions.h"
#include "core/translation.h"
#include "core/ui/main_window_controls.h"
#include "platform/ui/window_rules.h"

namespace pk {

Frm_Progress::Frm_Progress(QWidget* main_window, const LanguageState& language)
    : QWidget(main_window, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), language_(language) {
  setObjectName("Frm_Progress");
  setWindowTitle("Updating...");
  auto* layout = new QVBoxLayout(this);
  progressBar = new QProgressBar(this);
  progressBar->setObjectName("PB_1");
  progressBar->setRange(0, 100);
  progressBar->setValue(0);
  progressBar->setTextVisible(false);  // percentLabel says it
  progressBar->setFixedWidth(TwipsX(this, 4260));
  percentLabel = new QLabel(this);
  percentLabel->setObjectName("Label1");
  layout->addWidget(progressBar);
  layout->addWidget(percentLabel);
  FixWindowSize(this, 4470, 795);
  PlaceOnMainWindow(this, OpeningPlace{.across = 0.25, .down = 0.25});
}

void Frm_Progress::setProgress(double percent) {
  // A NaN percentage shows as 0. Otherwise the value is cut first and then held to 0..100: 99.7
  // shows 99, -3 shows 0 and 140 shows 100.
  const int whole = std::isnan(percent) ? 0 : static_cast<int>(std::clamp(Fix(percent), 0.0, 100.0));
  // A synchronous repaint costs far more than a caller's step: only a new figure is shown.
  if (whole == shown_) return;
  // shown_ starts at -1, so the first call always paints, even for 0.
  shown_ = whole;
  progressBar->setValue(whole);
  percentLabel->setText(QString::fromStdString(Str(whole) + TranslateText(" % är klart.", language_)));
  // repaint() paints at once, where update() would wait for the event loop. This lets a caller
  // that never returns to the loop still see each new figure.
  repaint();
}

void Frm_Progress::closeEvent(QCloseEvent* event) {
  // A spontaneous close comes from the window system, such as the user or a window manager
  // shortcut. A close() from the program is not spontaneous and goes through.
  if (event->spontaneous())
    event->ignore();
  else
    QWidget::closeEvent(event);
}

}  // namespace pk
