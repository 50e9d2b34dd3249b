// The help, About, "Close All" and maker-label commands.
#include "shell/ui/help_about_commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "shell/shell_state.h"
#include "shell/ui/about_form.h"
#include "shell/ui/close_all_child_forms.h"
#include "shell/ui/main_mdi.h"

namespace pk {

// Being parented to main, this object is deleted along with the main window. An empty opener falls
// back to OpenWithDesktop.
HelpAboutCommands::HelpAboutCommands(MainMDI& main, ShellState& state, HelpService& help, UrlOpener opener)
    : QObject(&main),
      main_(main),
      state_(state),
      help_(help),
      opener_(opener ? std::move(opener) : UrlOpener(OpenWithDesktop)) {
  CommandTable& commands = main_.Commands();
  // Attaching through the command row also covers the row's own toolbar button.
  commands.Attach(CommandRowOf("ID_HelpContents"), [this] { OpenHelpContents(); });
  commands.Attach("ID_About", [this] { OpenAboutForm(); });
  commands.Attach("ID_CloseAllChildForms", [this] { CloseAllChildForms(); });

  // When toolbar 1 has no child named "Label1", maker_label_ stays null and no click handling is
  // set up.
  if (auto* label = main_.Toolbar(1)->findChild<QLabel*>("Label1")) {
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QString::fromUtf8(kMakerSiteAddress));
    label->installEventFilter(this);
    maker_label_ = label;
  }
  // F1 reaches the help from the main window, its chart windows and the windows it owns.
  qApp->installEventFilter(this);
}

void HelpAboutCommands::OpenHelpContents() {
  help_.Open();
}

// The widget is passed on with the page, so the help window can belong to the window that asked.
void HelpAboutCommands::OpenHelpFor(QWidget* widget) {
  help_.Open(HelpPageFor(widget), widget);
}

void HelpAboutCommands::OpenAboutForm() {
  pk::OpenAboutForm(&main_, state_.Language());
}

void HelpAboutCommands::CloseAllChildForms() {
  pk::CloseAllChildForms(main_, *main_.MdiArea());
}

// This climbs from window to owning window. A dialog owned by a chart window inside main gives
// true, while a top-level window with no parent gives false.
bool HelpAboutCommands::InMainWindowOrChild(const QWidget* widget) const {
  for (const QWidget* w = widget->window(); w != nullptr;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    if (w == &main_) return true;
  return false;
}

bool HelpAboutCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == maker_label_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    opener_(QUrl(QString::fromUtf8(kMakerSiteAddress)));
    return true;
  }
  // Taken where the key is first delivered, so that it opens the help once.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only a plain F1 that is not an auto-repeat, pressed within main's window tree, opens help;
    // other keys pass on.
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat() &&
        InMainWindowOrChild(static_cast<QWidget*>(watched))) {
      OpenHelpFor(static_cast<QWidget*>(watched));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace pk
