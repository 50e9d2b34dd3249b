// The program's help: short pages in Swedish and English, compiled in, shown in one help
// window at the page of the window that asked. A page that is not there says so.
#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/language.h"
#include "core/ui/translate_form.h"
#include "platform/message_presenter.h"

class QTextBrowser;
class QWidget;

namespace pk {

// Hands a file or a web address to the desktop, which opens it with the user's viewer or
// browser; tests hand in their own.
using UrlOpener = std::function<bool(const QUrl&)>;
bool OpenWithDesktop(const QUrl& url);

// The page a window's help opens at: the first window on the way from `widget` up its
// parents that has a page of its own; the contents otherwise.
std::string HelpPageFor(const QWidget* widget);
inline constexpr std::string_view kHelpContentsPage = "index";

// The help window: a browser over the pages of one language. It is a window of the window
// it was opened from, so that a modal dialog does not block it and it stays in front of that
// dialog; when that window goes, it returns to the window that one belonged to.
class HelpWindow final : public QDialog, public FollowsLanguage {
  Q_OBJECT

 public:
  // `home` (the main window) is where it belongs when no other window holds it.
  explicit HelpWindow(QWidget* home);
  QTextBrowser* Browser() const { return browser_; }
  // The page shown, as "<language>/<page>.html".
  QString Page() const;
  // Makes the help a window of `owner`, keeping its place and whether it shows.
  void BelongTo(QWidget* owner);
  // The page shown in the language now in force, under its title in that language.
  void FollowLanguage(const LanguageState& language) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextBrowser* browser_;
  QPointer<QWidget> home_;
};

class HelpService {
 public:
  // The window opens as a window of the window in front (a dialog), else of `parent` (the
  // main window), in the language in force.
  HelpService(MessagePresenter& presenter, const LanguageState& language, QWidget* parent = nullptr)
      : presenter_(presenter), language_(language), parent_(parent) {}

  // Kept for the start-up step that names the old help file; the pages are compiled in.
  void SetHelpFile(const std::string& path) { help_file_ = path; }
  const std::string& HelpFile() const { return help_file_; }

  // Shows `page` in the help window, raised; a page that is not there shows
  // "file ' <page>.html ' missing" (no icon, OK, the application title) and returns false.
  // Asked from a child window of the main window (`from` lies in it), the help is a window
  // of that child instead. Beside a window it comes to belong to the first time.
  bool Open(std::string_view page = kHelpContentsPage, QWidget* from = nullptr);
  // The open help window, if any.
  HelpWindow* Window() const { return window_; }

 private:
  MessagePresenter& presenter_;
  const LanguageState& language_;
  QPointer<QWidget> parent_;
  QPointer<HelpWindow> window_;
  std::string help_file_;
};

}  // namespace pk
