// frmSplash: the start-up window with the version, a status line and a progress bar that
// the workspace routines write into. It stays alive, hidden, for the whole run.
#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "core/language.h"
#include "core/workspace.h"
#include "platform/ui/qt_message_presenter.h"

namespace pk {

class SplashWindow : public QWidget, public SplashProgress {
  Q_OBJECT

 public:
  explicit SplashWindow(const LanguageState& language, QWidget* parent = nullptr);

  // Shows the window centred on the screen and paints it at once.
  void ShowCentred();
  void SetVersionText(const QString& version);
  // The splash stays on top of everything, so a box shown during the load would open under
  // it: while a box of `presenter` is up the splash hides, and it comes back afterwards.
  void StepAsideFor(QtMessagePresenter& presenter);

  // SplashProgress: texts are shown translated; both repaint at once, since the work that
  // reports here does not return to the event loop. The bar repaints only when its
  // percentage changes.
  void SetStatus(std::string_view text) override;
  void SetProgress(int percent) override;

  QLabel* VersionLabel() const { return version_; }
  QLabel* StatusLabel() const { return status_; }
  QProgressBar* ProgressBar() const { return progress_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const LanguageState& language_;
  QLabel* version_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  int boxes_up_ = 0;
  bool stepped_aside_ = false;
};

}  // namespace pk
