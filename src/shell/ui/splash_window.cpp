// The start-up window and its own drawn picture.
#include "shell/ui/splash_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

#include "core/small_routines.h"
#include "core/ui/translate_form.h"

namespace pk {

// All sizes are given in twips and converted with this window's logical DPI, so the layout scales
// with the screen's resolution.
SplashWindow::SplashWindow(const LanguageState& language, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      language_(language) {
  setObjectName("frmSplash");
  const double dpi = logicalDpiX();
  const auto twips = [dpi](double t) { return TwipsToPixels(t, dpi); };
  // The size is fixed, so width() and height() below already hold their final values when the
  // child widgets are placed from them.
  setFixedSize(twips(4785), twips(3600));
  setFocusPolicy(Qt::StrongFocus);

  version_ = new QLabel(this);
  version_->setObjectName("lblVersion");
  version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont version_font("Times New Roman");
  version_font.setPointSize(9);
  version_->setFont(version_font);
  version_->setStyleSheet("color: rgb(225, 232, 245); background: transparent;");
  // The version sits in the right half of the window, starting at 56% of the height, with a
  // 240-twip right margin.
  version_->setGeometry(width() / 2, height() * 56 / 100, width() / 2 - twips(240), twips(300));

  status_ = new QLabel(this);
  status_->setObjectName("lblSplashStatus");
  status_->setStyleSheet("color: rgb(225, 232, 245); background: transparent;");
  // The status line spans height−840 to height−540 twips, leaving 60 twips before the bar at
  // height−480. The status line and the bar both keep a 240-twip margin on each side.
  status_->setGeometry(twips(240), height() - twips(840), width() - twips(480), twips(300));

  progress_ = new QProgressBar(this);
  progress_->setObjectName("pbrSplash1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setGeometry(twips(240), height() - twips(480), width() - twips(480), twips(180));
}

// The window is moved so that its centre meets the centre of the primary screen's usable area.
// Without a primary screen it shows wherever it is. repaint() paints at once, because the start-up
// work does not return to the event loop.
void SplashWindow::ShowCentred() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  show();
  raise();
  repaint();
}

// boxes_up_ counts nested boxes, so only the first box hides the splash and only the last brings
// it back. With two boxes the count goes 0→1 (hide), 1→2, 2→1, 1→0 (show). stepped_aside_ records
// whether this code did the hiding, so a splash that was already hidden, for example by a key
// press, stays hidden after the boxes close.
void SplashWindow::StepAsideFor(QtMessagePresenter& presenter) {
  presenter.SetAroundBox([this](bool box_up) {
    if (box_up) {
      if (boxes_up_++ == 0 && isVisible()) {
        stepped_aside_ = true;
        hide();
      }
    } else if (--boxes_up_ == 0 && stepped_aside_) {
      stepped_aside_ = false;
      show();
      raise();
    }
  });
}

void SplashWindow::SetVersionText(const QString& version) {
  version_->setText(version);
}

void SplashWindow::SetStatus(std::string_view text) {
  status_->setText(
      TranslateQString(QString::fromUtf8(text.data(), static_cast<int>(text.size())), language_));
  if (isVisible()) status_->repaint();
}

void SplashWindow::SetProgress(int percent) {
  // Start-up reports per object; only a new percentage is worth a repaint.
  const int value = std::clamp(percent, 0, 100);
  if (value == progress_->value()) return;
  progress_->setValue(value);
  if (isVisible()) progress_->repaint();
}

// Any key hides the splash without destroying it. The start-up work carries on.
void SplashWindow::keyPressEvent(QKeyEvent* event) {
  hide();
  event->accept();
}

// The picture: a night-blue field with a rising price line and the product name.
void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs from a dark blue at the top to a lighter blue at the bottom.
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(18, 38, 78));
  sky.setColorAt(1, QColor(40, 80, 140));
  p.fillRect(rect(), sky);

  const double w = width(), h = height();
  p.setPen(QPen(QColor(255, 255, 255, 28), 1));
  // Five faint grid lines sit at 1/6 to 5/6 of the height.
  for (int i = 1; i < 6; ++i) p.drawLine(QPointF(0, h * i / 6), QPointF(w, h * i / 6));
  QPainterPath line(QPointF(0, h * 0.78));
  const double ys[] = {0.70, 0.74, 0.62, 0.66, 0.52, 0.57, 0.44, 0.48, 0.34, 0.38, 0.26};
  // Point i is placed at x = w·(i+1)/11, so the eleventh point lands on the right edge. For
  // example, i = 0 gives (w/11, 0.70h). The y fractions fall overall from the 0.78 start, and a
  // smaller y is higher on screen, so the line climbs while zig-zagging.
  for (int i = 0; i < 11; ++i) line.lineTo(QPointF(w * (i + 1) / 11.0, h * ys[i]));
  p.setPen(QPen(QColor(120, 210, 140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(line);

  QFont title("Liberation Serif");
  // The font sizes follow the window height. The title is 13% of the height in a band from 10% to
  // 30%. The subtitle is 9% in a band from 30% to 44%.
  title.setPixelSize(static_cast<int>(h * 0.13));
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, h * 0.10, w, h * 0.20), Qt::AlignCenter, "Pelmora Kastrin");
  QFont sub = title;
  sub.setPixelSize(static_cast<int>(h * 0.09));
  p.setFont(sub);
  p.setPen(QColor(245, 200, 80));
  p.drawText(QRectF(0, h * 0.30, w, h * 0.14), Qt::AlignCenter, "2");
}

}  // namespace pk
