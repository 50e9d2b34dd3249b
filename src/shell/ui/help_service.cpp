// The help window over the compiled-in pages.
#include "shell/ui/help_service.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/translation.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/window_rules.h"
#include "shell/startup_settings.h"

namespace pk {

namespace {

// The windows with a page of their own, by their class or a class they derive from (the
// trade, cash and dividend dialogs and the object pickers come in several kinds).
struct PageOfWindow {
  const char* window_class;
  const char* page;
};
constexpr PageOfWindow kPages[] = {
    {"pk::HelpWindow", "index"},
    {"pk::Frm_OwnGraph", "chart"},
    {"pk::ParametersDialog", "parameters"},
    {"pk::frmIndicatortest", "profit-test"},
    {"pk::frmIndicatortestOptions", "profit-test"},
    {"pk::frmIndicatortestStops", "profit-test"},
    {"pk::frmIndicatortestResult", "profit-test"},
    {"pk::frmOptimize", "optimiser"},
    {"pk::frmOptimizeResults", "optimiser"},
    {"pk::frmSearch", "search"},
    {"pk::frmSearchResult", "search"},
    {"pk::TradeDialog", "portfolio"},
    {"pk::CashDialog", "portfolio"},
    {"pk::DividendDialog", "portfolio"},
    {"pk::ObjectPickerDialog", "portfolio"},
    {"pk::frmReplace", "portfolio"},
    {"pk::Frm_RepList", "report"},
    {"pk::frmTriggers", "alerts"},
    {"pk::frmTriggerRegistration", "alerts"},
    {"pk::frmStockList", "day-list"},
    {"pk::frmStockListSettings", "day-list"},
    {"pk::frmOptions", "options"},
    {"pk::frmOptionsInput", "options"},
    {"pk::Frm_PrefNew", "settings"},
};

QString LanguageFolder(const LanguageState& language) {
  return language.CurrentLanguage == kEnglish ? QStringLiteral("en") : QStringLiteral("sv");
}

}  // namespace

bool OpenWithDesktop(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

std::string HelpPageFor(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    for (const PageOfWindow& p : kPages)
      if (w->inherits(p.window_class)) return p.page;
  return std::string(kHelpContentsPage);
}

HelpWindow::HelpWindow(QWidget* home) : QDialog(home), browser_(new QTextBrowser(this)), home_(home) {
  setObjectName("HelpWindow");
  browser_->setObjectName("HelpBrowser");
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Narrower than this, beside a wide dialog, a page shows too few words on a line to read.
  setMinimumSize(240, 180);
  resize(640, 520);
}

QString HelpWindow::Page() const {
  const QString path = browser_->source().path();
  return path.section('/', -2);
}

void HelpWindow::BelongTo(QWidget* owner) {
  if (owner == nullptr || owner == parentWidget() || owner == this || isAncestorOf(owner)) return;
  if (parentWidget() != nullptr && parentWidget() != home_) parentWidget()->removeEventFilter(this);
  const bool shown = isVisible();
  const QRect frame = frameGeometry(), inside = geometry();
  setParent(owner, windowFlags());
  if (owner != home_) owner->installEventFilter(this);
  if (!shown) return;
  // Hidden by the new parent, the window may have lost its frame to the window manager: a
  // move then places its inside, which must stay where it was, not go to the frame's corner.
  move(frameGeometry() == geometry() ? inside.topLeft() : frame.topLeft());
  show();
}

void HelpWindow::FollowLanguage(const LanguageState& language) {
  setWindowTitle(QString::fromStdString(TranslateText("Hjälp", language)));
  const QString page = browser_->source().fileName();
  if (page.isEmpty()) return;
  const QString folder = ":/help/" + LanguageFolder(language);
  browser_->setSearchPaths({folder});
  browser_->setSource(QUrl("qrc" + folder + '/' + page));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The window the help belongs to closes: the help stays, with the window that one
  // belonged to.
  if (watched == parentWidget() && event->type() == QEvent::Hide &&
      !static_cast<QWidget*>(watched)->isVisible()) {
    QWidget* next = parentWidget()->parentWidget();
    while (next != nullptr && !next->window()->isVisible()) next = next->window()->parentWidget();
    BelongTo(next != nullptr ? next->window() : home_.data());
  }
  return QDialog::eventFilter(watched, event);
}

bool HelpService::Open(std::string_view page, QWidget* from) {
  const QString name = QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())) + ".html";
  const QString folder = ":/help/" + LanguageFolder(language_);
  if (!QFile::exists(folder + '/' + name)) {
    presenter_.Show({"file ' " + name.toStdString() + " ' missing", std::string(kApplicationTitle),
                     MessageIcon::None, MessageButtons::Ok});
    return false;
  }
  if (!window_) window_ = new HelpWindow(parent_);
  // Help first opened from a dialog or a child window stands beside it, not over the window
  // it explains; later openings from that window find it where the user left it.
  QWidget* owner = DialogOwner(parent_);
  if (owner == parent_ && from != nullptr && from->window() == parent_) owner = EnclosingWindow(from);
  const bool new_dialog = owner != nullptr && owner != parent_ && owner != window_->parentWidget();
  window_->BelongTo(owner);
  if (new_dialog) PlaceOnMainWindow(window_, OpeningPlace{.beside_owner = true});
  window_->setWindowTitle(QString::fromStdString(TranslateText("Hjälp", language_)));
  window_->Browser()->setSearchPaths({folder});
  window_->Browser()->setSource(QUrl("qrc" + folder + '/' + name));
  window_->show();
  window_->raise();
  window_->activateWindow();
  return true;
}

}  // namespace pk
