// Frm_About "Om": the About box with the program's picture, its version and the
// project's copyright line.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QPointer>

#include "core/language.h"

namespace pk {

// The copyright line of the About box: the project's own, naming no maker or person.
inline constexpr const char* kAboutCopyright = "Copyright \u00A9 The Pelmora Kastrin 2 project";

class Frm_About : public QDialog {
  Q_OBJECT

 public:
  // A fixed box without minimise or maximise, owned by `main_window`, with its icon, placed
  // a quarter of the free height down (see PlaceAbout).
  explicit Frm_About(QWidget* main_window);

  QLabel* lblVersion = nullptr;
  QLabel* lblCopyright = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Placed once shown, when the frame it is placed by is known.
  void showEvent(QShowEvent* event) override;

 private:
  QPointer<QWidget> main_window_;
};

// The box's place: left = (main width - box width) / 2 and top = (main height - box
// height) / 4, counted from the origin of the screen the main window stands on, not from
// the main window's own position.
QPoint AboutBoxPosition(const QWidget& about, const QWidget& main_window);

// OpenAboutForm: the box, translated, shown modal over `main_window`.
void OpenAboutForm(QWidget* main_window, const LanguageState& language);

}  // namespace pk
