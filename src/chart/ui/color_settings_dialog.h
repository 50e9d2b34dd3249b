// frmColorSettings: the 23 colours of the current chart's settings record as swatches,
// changed through the colour picker and copied back into the record on Apply or OK.
#pragma once
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <functional>
#include <string_view>

#include "chart/chart_settings.h"
#include "core/ui/color_picker.h"

namespace pk {

// A colour swatch: shows its colour value and reports clicks and double-clicks, and Space
// or Enter while it has the keyboard, which it shows with a dotted frame. The value is kept
// as stored, so a colour the dialog does not change goes back unchanged.
class ColorSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  RgbColor color() const { return color_; }
  void setColor(RgbColor color);

 signals:
  void clicked();
  void doubleClicked();
  void chosenByKey();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  RgbColor color_ = 0;
};

// What Apply asks of the chart driver: RecalcNeeded is set, and RedrawGraph of the current
// chart window and object runs while ChartsLive is set.
struct ChartRefresh {
  bool* RecalcNeeded = nullptr;
  const bool* ChartsLive = nullptr;
  std::function<void()> RedrawGraph;
};

class frmColorSettings : public QDialog {
  Q_OBJECT

 public:
  // The load: every swatch from the record at ActiveChartIndex (ShowColorSettingsForm); the
  // window centres itself on `main_window` when it is shown. `charts` and `picker` must
  // outlive the dialog.
  frmColorSettings(ChartSettingsState& charts, ColorPicker& picker, ChartRefresh refresh,
                   QWidget* main_window = nullptr);

  ColorSwatch* Swatch(std::string_view control) const;

  QPushButton* cbOK = nullptr;
  QPushButton* cbCancel = nullptr;
  QPushButton* cbApply = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Pick(ColorSwatch* swatch);
  void Apply();

  ChartSettingsState& charts_;
  ColorPicker& picker_;
  ChartRefresh refresh_;
};

// Sets every swatch of `form` from the record at ActiveChartIndex.
void ShowColorSettingsForm(QWidget* form, const ChartSettingsState& charts);

// Copies every swatch of `form` (looked up by control name) into the record at
// ActiveChartIndex; a swatch the form lacks leaves its field. Writes nothing else.
void ReadColorSettingsForm(const QWidget* form, ChartSettingsState& charts);

// The same where no colour dialog is open (the parameter dialog's OK): a fresh dialog is
// loaded from the record, read back and discarded, so the record keeps its colours.
void ReadColorSettingsForm(ChartSettingsState& charts);

// OpenColorSettingsForm: loads the dialog, translates it and shows it modally.
void OpenColorSettingsForm(QWidget* main_window, ChartSettingsState& charts, ColorPicker& picker,
                           ChartRefresh refresh);

}  // namespace pk
