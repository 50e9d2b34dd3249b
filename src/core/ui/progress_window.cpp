// The progress window.
#include "core/ui/progress_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/basic_conversions.h"
#include "core/translation.h"
#include "core/ui/main_window_controls.h"

namespace pk {

Frm_Progress::Frm_Progress(QWidget* main_window, const LanguageState& language)
    : QWidget(main_window, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), language_(language) {
  setObjectName("Frm_Progress");
  setWindowTitle("Updating...");
  auto* layout = new QVBoxLayout(this);
  PB_1 = new QProgressBar(this);
  PB_1->setObjectName("PB_1");
  PB_1->setRange(0, 100);
  PB_1->setValue(0);
  PB_1->setTextVisible(false);  // Label1 says it
  PB_1->setFixedWidth(TwipsX(this, 4260));
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  layout->addWidget(PB_1);
  layout->addWidget(Label1);
  FixWindowSize(this, 4470, 795);
  PlaceFormOnMain(this, main_window, 4);
}

void Frm_Progress::setProgress(double percent) {
  const int whole = std::isnan(percent) ? 0 : static_cast<int>(std::clamp(Fix(percent), 0.0, 100.0));
  // A synchronous repaint costs far more than a caller's step: only a new figure is shown.
  if (whole == shown_) return;
  shown_ = whole;
  PB_1->setValue(whole);
  Label1->setText(QString::fromStdString(Str(whole) + TranslateText(" % är klart.", language_)));
  repaint();
}

void Frm_Progress::closeEvent(QCloseEvent* event) {
  if (event->spontaneous())
    event->ignore();
  else
    QWidget::closeEvent(event);
}

}  // namespace pk
