// The main window's help, About, "Close All" and maker-label commands: Hjälp › Innehåll
// (Ctrl+F1, main-toolbar button 7) and the F1 key, Hjälp › Om, Window › Close All, and a
// click on the maker label of the main toolbar.
#pragma once
#include <QObject>

#include "shell/ui/help_service.h"

namespace pk {

class MainMDI;
struct ShellState;

// The maker's web page that the maker label opens and shows as its tooltip.
inline constexpr const char* kMakerSiteAddress = "https://pelmora-kastrin.example.org/";

class HelpAboutCommands : public QObject {
  Q_OBJECT

 public:
  // Attaches the commands and watches the F1 key; everything handed in must outlive `main`.
  // An empty `opener` is the desktop's.
  HelpAboutCommands(MainMDI& main, ShellState& state, HelpService& help, UrlOpener opener = {});

  // OpenHelpContents: the help's contents page.
  void OpenHelpContents();
  // F1: the help at the page of the window `widget` lies in.
  void OpenHelpFor(QWidget* widget);
  // OpenAboutForm.
  void OpenAboutForm();
  // Window › Close All.
  void CloseAllChildForms();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InMainWindowOrChild(const QWidget* widget) const;

  MainMDI& main_;
  ShellState& state_;
  HelpService& help_;
  UrlOpener opener_;
  QObject* maker_label_ = nullptr;
};

}  // namespace pk
