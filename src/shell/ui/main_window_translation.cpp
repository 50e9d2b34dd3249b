// Translating the main window and its menu pictures.
#include "shell/ui/main_window_translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

#include "chartwindow/ui/frm_own_graph.h"
#include "core/translation.h"
#include "core/ui/qt_translations.h"
#include "core/ui/translate_form.h"
#include "platform/ui/window_rules.h"
#include "shell/command_rows.h"
#include "shell/menu_captions.h"
#include "shell/selector_lists.h"
#include "shell/ui/image_list.h"
#include "shell/ui/main_mdi.h"

namespace pk {

namespace {

// A caption as it shows: without its access-key mark.
QString Unmarked(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// The row of a menu or menu item that shows its row's caption, in either language; nullptr
// for other entries (a recent file in the place of "No recent files", a chart window).
const CommandRow* CaptionRow(const QAction& action) {
  const QString key = action.menu() ? action.menu()->objectName() : action.objectName();
  const CommandRow* row = FindCommandRow(key.toStdString());
  if (row == nullptr || row->caption == nullptr) return nullptr;
  const QString shown = Unmarked(action.text());
  const std::string captions[] = {row->caption, TranslateText(row->caption, LanguageState{kSwedish}),
                                  TranslateText(row->caption, LanguageState{kEnglish})};
  for (const std::string& caption : captions)
    if (shown == QString::fromStdString(caption)) return row;
  return nullptr;
}

void TranslateMenu(const QList<QAction*>& actions, const LanguageState& language) {
  for (QAction* action : actions) {
    if (const CommandRow* row = CaptionRow(*action))
      action->setText(QString::fromStdString(MenuCaption(*row, language)));
    else
      action->setText(RetranslateCaption(action, "pk_text", action->text(), language));
    if (QMenu* submenu = action->menu()) TranslateMenu(submenu->actions(), language);
  }
}

// The menu Qt gives each child window, in Qt's order. Qt writes its texts once, as the
// window opens: a window opened before a change of language keeps the other language.
void TranslateSystemMenus(const QMdiArea& area) {
  static constexpr const char* kSystemMenu[] = {"&Restore",  "&Move",        "&Size", "Mi&nimize",
                                                "Ma&ximize", "Stay on &Top", "&Close"};
  for (QMdiSubWindow* sub : area.subWindowList()) {
    const QMenu* menu = sub->systemMenu();
    if (menu == nullptr) continue;
    QList<QAction*> items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items << action;
    if (items.size() != static_cast<qsizetype>(std::size(kSystemMenu))) continue;  // not Qt's own
    for (qsizetype i = 0; i < items.size(); ++i)
      items[i]->setText(QCoreApplication::translate("QMdiSubWindow", kSystemMenu[i]));
  }
}

}  // namespace

void TranslateMainWindow(MainMDI& main, const LanguageState& language) {
  // Qt's own texts (file dialogs, input boxes) follow the program's language.
  UseQtTranslations(language.CurrentLanguage);
  // Setting an entry's text runs no click; the blockers hold back the text-change signals
  // as well, so the chart records keep their indicator names.
  QComboBox* group = main.SelectorBox(Selector::Group);
  {
    const QSignalBlocker block(group);
    for (int i = 0; i < std::min(group->count(), GroupEntry::kFixedCount); ++i)
      group->setItemText(
          i, RetranslateQString(group, ComboItemKey(i).constData(), group->itemText(i), language));
  }

  TranslateMenu(main.menuBar()->actions(), language);
  TranslateSystemMenus(*main.MdiArea());

  for (int toolbar = 1; toolbar <= 3; ++toolbar) {
    // The title a floating toolbar shows.
    if (QToolBar* bar = main.Toolbar(toolbar))
      bar->setWindowTitle(RetranslateQString(bar, "pk_text", bar->windowTitle(), language));
    // With the key that reaches the button's command in this language too.
    for (const CommandRow* row : ToolbarRows(toolbar)) {
      QAction* button = main.ToolbarButton(toolbar, row->ButtonPosition()->second);
      if (button && row->kind == RowKind::Command) button->setToolTip(ButtonToolTipText(*row, language));
    }
  }

  QComboBox* first = main.SelectorBox(Selector::Indicator1);
  QComboBox* second = main.SelectorBox(Selector::Indicator2);
  {
    const QSignalBlocker block_first(first);
    const QSignalBlocker block_second(second);
    for (int i = 0; i < first->count(); ++i) {
      first->setItemText(
          i, RetranslateQString(first, ComboItemKey(i).constData(), first->itemText(i), language));
      if (i < second->count())
        second->setItemText(
            i, RetranslateQString(second, ComboItemKey(i).constData(), second->itemText(i), language));
    }
  }

  SetMenuIcons(main);
}

void TranslateOpenWindows(MainMDI& main, const LanguageState& language, const QWidget* except) {
  QList<QPointer<QWidget>> open;
  for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
    QWidget* window = MdiChildWindow(sub);
    if (window != nullptr && qobject_cast<Frm_OwnGraph*>(window) == nullptr) open << window;
  }
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != except && window->isVisible() && IsOpenedWindow(window)) open << window;
  // Held by guards: a window's translation may close another.
  for (const QPointer<QWidget>& window : open)
    if (window) FollowLanguage(window, language);
}

void SetMenuIcons(MainMDI& main) {
  for (const CommandRow* row : MenuPictureRows())
    if (QAction* action = main.Commands().Action(row->item)) action->setIcon(ImageList::Icon(row->image));
}

}  // namespace pk
