// The recent-files entries of the File menu.
#include "shell/ui/recent_files_menu.h"

#include <QMenu>

#include "core/translation.h"
#include "shell/menu_captions.h"
#include "shell/recent_files.h"
#include "shell/startup_settings.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"

namespace pk {

namespace {

QString ItemKey(int index) {
  return QString("mnuMRU(%1)").arg(index);
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                                 const ShellServices& services, SelectorLists& selectors)
    : QObject(&main), main_(main), state_(state), env_(env), services_(services), selectors_(selectors) {
  CommandTable& commands = main.Commands();
  QMenu* file = main.Menu("ID_File");
  // Elements 1..9 wait hidden below element 0, before the separator that closes the list.
  const QList<QAction*> actions = file->actions();
  const qsizetype first = actions.indexOf(commands.Action(ItemKey(0)));
  QAction* closing = actions.value(first + 1);
  for (int i = 1; i < kMaxRecentFiles; ++i) {
    QAction* item = commands.Add({ItemKey(i)}, QString());
    item->setVisible(false);
    file->insertAction(closing, item);
  }
  for (int i = 0; i < kMaxRecentFiles; ++i) commands.Attach(ItemKey(i), [this, i] { mnuMRU_Click(i); });
  // An entry shows the file name alone; its tooltip tells portfolios of one name in
  // different folders apart by their whole path.
  file->setToolTipsVisible(true);
  // The portfolio may add entries at any time; the menu shows them when it opens.
  connect(file, &QMenu::aboutToShow, this, &RecentFilesMenu::Refresh);
  Refresh();
}

QAction* RecentFilesMenu::Item(int index) const {
  return main_.Commands().Action(ItemKey(index));
}

void RecentFilesMenu::Refresh() {
  const RecentFiles& list = state_.MRU;
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    QAction* item = Item(i);
    if (i > list.MRULastIndex) {
      item->setVisible(i == 0);
      item->setText(i == 0 ? QString::fromStdString(MenuCaption(CommandRowOf("mnuMRU(0)"), state_.Language()))
                           : QString());
      item->setToolTip(QString());
      continue;
    }
    const MRUItem& entry = list.mnuMRU[static_cast<size_t>(i)];
    // Numbered, the number its access key; a "&" in a file name is shown as it is.
    item->setText(QString::fromStdString(NumberedCaption(i + 1, entry.Caption)));
    item->setToolTip(QString::fromStdString(entry.Tag));
    item->setVisible(true);
  }
}

void RecentFilesMenu::AddMRUItem(const std::string& path) {
  pk::AddMRUItem(state_.MRU, path);
  Refresh();
}

std::int32_t RecentFilesMenu::CheckForDuplicateMRU(const std::string& path) const {
  return pk::CheckForDuplicateMRU(state_.MRU, path);
}

void RecentFilesMenu::LoadMRUFileList() {
  pk::LoadMRUFileList(state_.MRU, env_.Settings);
  Refresh();
}

Status RecentFilesMenu::SaveMRUFileList() {
  return pk::SaveMRUFileList(state_.MRU, env_.Settings);
}

void RecentFilesMenu::mnuMRU_Click(int index) {
  RecentFiles& list = state_.MRU;
  const bool listed = index >= 0 && index <= list.MRULastIndex;
  const std::string path = listed ? list.mnuMRU[static_cast<size_t>(index)].Tag : std::string();
  if (listed && FileExists(path, env_.Files)) {
    // Until the portfolio's code fills the seam no portfolio opens, and the object
    // selector keeps its list; so does a cancelled save question or a file that turned
    // out to be no portfolio.
    if (!services_.OpenRecentPortfolio) return;
    if (services_.OpenRecentPortfolio(path)) ShowPortfolioObjects(state_.Portfolio, selectors_);
    return;
  }
  env_.Presenter.Show({TranslateText("Portfolio not found", state_.Language()),
                       std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
  if (!listed) return;
  // The entry goes at once, in the menu and in the settings, so that neither a crash
  // nor a failed exit brings it back.
  RemoveMRUItem(list, index);
  Refresh();
  (void)SaveMRUFileList();
}

RecentFilesMenu& InstallRecentFiles(MainMDI& main, MainWindowLoad& load, ShellState& state,
                                    const ShellEnvironment& env, const ShellServices& services,
                                    SelectorLists& selectors) {
  auto* menu = new RecentFilesMenu(main, state, env, services, selectors);
  load.LoadMRUFileList = [menu] { menu->LoadMRUFileList(); };
  return *menu;
}

}  // namespace pk
