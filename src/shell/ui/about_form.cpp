// The About box.
#include "shell/ui/about_form.h"

#include <QPainter>
#include <QPainterPath>

#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/settings_store.h"
#include "platform/ui/window_rules.h"
#include "shell/shell_state.h"

namespace pk {

namespace {

QLabel* GreyLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setStyleSheet("color: rgb(192, 192, 192); background: transparent;");
  return label;
}

}  // namespace

Frm_About::Frm_About(QWidget* main_window)
    : QDialog(main_window, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("Frm_About");
  setWindowTitle("Om");
  if (main_window) setWindowIcon(main_window->windowIcon());
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setFixedSize(TwipsX(this, 4785), TwipsY(this, 3585));

  lblVersion = GreyLabel(this, "lblVersion", QString("Version ") + QString::fromUtf8(kProgramVersion.data()));
  QFont version_font("Times New Roman");
  version_font.setPointSize(9);
  lblVersion->setFont(version_font);
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblVersion->adjustSize();
  // Sized to its text and right-aligned: the text ends at 4120 twips whatever its length
  // (a left edge there would push the text out of the box).
  lblVersion->move(TwipsX(this, 4120) - lblVersion->width(), TwipsY(this, 1260));

  lblCopyright = GreyLabel(this, "lblCopyright", QString::fromUtf8(kAboutCopyright));
  lblCopyright->setAlignment(Qt::AlignCenter);
  lblCopyright->setGeometry(TwipsX(this, 120), TwipsY(this, 3120), TwipsX(this, 4575), TwipsY(this, 315));
  // A larger font widens the box rather than cut the line; it stays centred.
  const int wider = lblCopyright->sizeHint().width() - lblCopyright->width();
  if (wider > 0) {
    setFixedWidth(width() + wider);
    lblCopyright->resize(lblCopyright->width() + wider, lblCopyright->height());
  }
  // Centred across the main window, a quarter of the free height down.
  PlaceOnMainWindow(this, OpeningPlace{0, 0, 0.5, 0.25});
}

// The picture: the program's name over a rising price line on the white ground.
void Frm_About::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(TwipsX(this, 360), TwipsY(this, 1700), width() - TwipsX(this, 720), TwipsY(this, 1200));
  QPainterPath line;
  const double steps[] = {0.15, 0.35, 0.25, 0.55, 0.45, 0.75, 0.65, 0.95};
  for (int i = 0; i < 8; ++i) {
    const QPointF point(area.left() + area.width() * i / 7, area.bottom() - area.height() * steps[i]);
    if (i == 0)
      line.moveTo(point);
    else
      line.lineTo(point);
  }
  p.setPen(QPen(QColor(40, 140, 70), 3));
  p.drawPath(line);
  QFont title("Times New Roman");
  title.setPointSize(20);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(25, 40, 90));
  p.drawText(QRect(0, TwipsY(this, 360), width(), TwipsY(this, 700)), Qt::AlignCenter,
             QString::fromUtf8(kApplicationTitle.data(), static_cast<int>(kApplicationTitle.size())));
}

void OpenAboutForm(QWidget* main_window, const LanguageState& language) {
  Frm_About about(main_window);
  TranslateForm(&about, language);
  about.exec();
}

}  // namespace pk
