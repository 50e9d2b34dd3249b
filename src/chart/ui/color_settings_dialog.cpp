// The colour settings dialog.
#include "chart/ui/color_settings_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "chart/color_settings.h"
#include "core/ui/main_window_controls.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"

namespace pk {

// Shows every colour of the active chart's settings record as a swatch and writes the swatches
// back into that record. The constructor builds one group box per kColorFrames entry and one
// swatch with a caption per kColorSwatches row, and loads all swatches through
// ShowColorSettingsForm. ShowColorSettingsForm and ReadColorSettingsForm find each swatch by its
// control name and copy through the row's member pointer into the record. A click, a double-click
// or a key on a swatch runs Pick, which changes only the swatch. Only Apply, and OK through Apply,
// write the record; Cancel closes without writing, so colours applied earlier stay.
ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFixedSize(TwipsX(this, 375), TwipsY(this, 255));
  // StrongFocus lets Tab and clicks give the swatch the keyboard, which keyPressEvent and the
  // focus mark need.
  setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::setColor(RgbColor color) {
  color_ = color;
  // The repaint shows the new value; nothing is written to the record here.
  update();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(contentsRect(), ColorFromRgbValue(color_));
    if (hasFocus()) {
      // A dotted line of black on white shows on any colour.
      const QRect mark = contentsRect().adjusted(1, 1, -2, -2);
      // The solid white line goes under the dotted black one, so the gaps in the dots show white.
      painter.setPen(QPen(Qt::white, 1));
      painter.drawRect(mark);
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(mark);
    }
  }
  // The painter's scope ends before this call so that QFrame can open its own painter; a widget
  // takes only one active painter at a time. The frame is drawn over the fill.
  QFrame::paintEvent(event);
}

void ColorSwatch::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Masking out the keypad flag lets keypad Enter count. Any other modifier sends the key on to
  // QFrame.
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // A held key is still taken, but it opens the picker only once.
    if (!event->isAutoRepeat()) emit chosenByKey();
    return;
  }
  QFrame::keyPressEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // The release must land inside the swatch, so a press dragged off it opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QFrame::mouseReleaseEvent(event);
}

void ColorSwatch::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the first click's release before the double-click, so a row listens to only one of
  // the two signals.
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QFrame::mouseDoubleClickEvent(event);
}

frmColorSettings::frmColorSettings(ChartSettingsState& charts, ColorPicker& picker, ChartRefresh refresh,
                                   QWidget* main_window)
    : QDialog(main_window,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      charts_(charts),
      picker_(picker),
      refresh_(std::move(refresh)) {
  setObjectName("frmColorSettings");
  setWindowTitle("Färginställningar");

  std::array<QGroupBox*, kColorFrameCount> frames{};
  std::array<QGridLayout*, kColorFrameCount> frame_layouts{};
  // This holds the next free grid row of each frame while the rows are placed in table order.
  std::array<int, kColorFrameCount> rows_used{};
  for (int f = 0; f < kColorFrameCount; ++f) {
    frames[f] = new QGroupBox(QString::fromUtf8(kColorFrames[f].data(), kColorFrames[f].size()), this);
    frame_layouts[f] = new QGridLayout(frames[f]);
    frame_layouts[f]->setColumnStretch(1, 1);
  }
  for (const ColorSwatchRow& row : kColorSwatches) {
    QGroupBox* frame = frames[row.frame];
    auto* swatch = new ColorSwatch(frame);
    swatch->setObjectName(QString::fromUtf8(row.control.data(), row.control.size()));
    auto* label = new QLabel(QString::fromUtf8(row.label.data(), row.label.size()), frame);
    QGridLayout* grid = frame_layouts[row.frame];
    const int r = rows_used[row.frame]++;
    grid->addWidget(swatch, r, 0);
    grid->addWidget(label, r, 1);
    const auto signal =
        row.opens_on == SwatchEvent::Click ? &ColorSwatch::clicked : &ColorSwatch::doubleClicked;
    connect(swatch, signal, this, [this, swatch] { Pick(swatch); });
    connect(swatch, &ColorSwatch::chosenByKey, this, [this, swatch] { Pick(swatch); });
  }
  // A stretching row after the last swatch keeps the swatches packed at the top of their frame.
  for (int f = 0; f < kColorFrameCount; ++f) frame_layouts[f]->setRowStretch(rows_used[f], 1);

  auto* buttons = new QFrame(this);
  buttons->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* button_row = new QHBoxLayout(buttons);
  cbOK = new QPushButton("OK", buttons);
  cbOK->setObjectName("cbOK");
  cbCancel = new QPushButton("Avbryt", buttons);
  cbCancel->setObjectName("cbCancel");
  cbApply = new QPushButton("Verkställ", buttons);
  cbApply->setObjectName("cbApply");
  for (QPushButton* b : {cbOK, cbCancel, cbApply}) button_row->addWidget(b);
  // Enter on a button presses that button, on a swatch opens its picker, elsewhere is OK.
  cbOK->setDefault(true);

  // Left column the chart frame at full height; middle and right columns two frames each.
  auto* layout = new QGridLayout(this);
  // The first frame spans both rows of the left column.
  layout->addWidget(frames[0], 0, 0, 2, 1);
  layout->addWidget(frames[1], 0, 1);
  layout->addWidget(frames[2], 1, 1);
  layout->addWidget(frames[3], 0, 2);
  layout->addWidget(frames[4], 1, 2);
  layout->addWidget(buttons, 2, 0, 1, 3);

  connect(cbApply, &QPushButton::clicked, this, &frmColorSettings::Apply);
  connect(cbOK, &QPushButton::clicked, this, [this] {
    Apply();
    accept();
  });
  connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The load happens at construction, so a dialog that is never applied leaves the record as it
  // was.
  ShowColorSettingsForm(this, charts_);
}

// The search is by object name through all descendants. A name with no swatch gives nullptr.
ColorSwatch* frmColorSettings::Swatch(std::string_view control) const {
  return findChild<ColorSwatch*>(QString::fromUtf8(control.data(), control.size()));
}

void frmColorSettings::showEvent(QShowEvent* event) {
  // Sized and centred once its captions are translated.
  FixWindowSize(this, 6810, 4500);
  // A value of 0.5 for both fractions centres the dialog on the main window.
  PlaceOnMainWindow(this, OpeningPlace{.across = 0.5, .down = 0.5});
  QDialog::showEvent(event);
}

void frmColorSettings::Pick(ColorSwatch* swatch) {
  const std::int32_t chosen = picker_.PickColor(swatch->color());
  // A cancelled pick leaves the swatch's colour unchanged.
  if (chosen != kNoColorChosen) swatch->setColor(chosen);
}

void frmColorSettings::Apply() {
  ReadColorSettingsForm(this, charts_);
  // RecalcNeeded is set even when no redraw follows.
  if (refresh_.RecalcNeeded != nullptr) *refresh_.RecalcNeeded = true;
  // The redraw needs all three: a ChartsLive pointer, a true value behind it and a callback.
  if (refresh_.ChartsLive != nullptr && *refresh_.ChartsLive && refresh_.RedrawGraph) refresh_.RedrawGraph();
}

void ShowColorSettingsForm(QWidget* form, const ChartSettingsState& charts) {
  const ChartSettings& record = ActiveChart(charts);
  for (const ColorSwatchRow& row : kColorSwatches)
    if (auto* swatch =
            form->findChild<ColorSwatch*>(QString::fromUtf8(row.control.data(), row.control.size())))
      swatch->setColor(record.*row.field);
}

void ReadColorSettingsForm(const QWidget* form, ChartSettingsState& charts) {
  ChartSettings& record = ActiveChart(charts);
  for (const ColorSwatchRow& row : kColorSwatches)
    if (auto* swatch =
            form->findChild<ColorSwatch*>(QString::fromUtf8(row.control.data(), row.control.size())))
      record.*row.field = swatch->color();
}

void ReadColorSettingsForm(ChartSettingsState& charts) {
  ScriptedColorPicker never_asked;
  // The dialog is never shown and its picker is never called. It only carries the record's colours
  // back into the same record.
  const frmColorSettings fresh(charts, never_asked, ChartRefresh{});
  ReadColorSettingsForm(&fresh, charts);
}

void OpenColorSettingsForm(QWidget* main_window, ChartSettingsState& charts, ColorPicker& picker,
                           ChartRefresh refresh) {
  frmColorSettings form(charts, picker, std::move(refresh), main_window);
  // Translation comes before exec, so showEvent sizes the window to the translated captions. The
  // form lives only for the duration of exec.
  TranslateForm(&form, charts.Language);
  form.exec();
}

}  // namespace pk
