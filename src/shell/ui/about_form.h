// Frm_About "Om": the About box with the program's picture, its version and the
// project's copyright line.
#pragma once
#include <QDialog>
#include <QLabel>

#include "core/language.h"

namespace pk {

// The copyright line of the About box: the project's own, naming no maker or person.
inline constexpr const char* kAboutCopyright = "Copyright \u00A9 The Pelmora Kastrin 2 project";

class Frm_About : public QDialog {
  Q_OBJECT

 public:
  // A fixed box without minimise or maximise, owned by `main_window`, with its icon, centred
  // across the main window's client area a quarter of its free height down.
  explicit Frm_About(QWidget* main_window);

  QLabel* lblVersion = nullptr;
  QLabel* lblCopyright = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// OpenAboutForm: the box, translated, shown modal over `main_window`.
void OpenAboutForm(QWidget* main_window, const LanguageState& language);

}  // namespace pk
