// The object tree of the dialogs that choose one object.
#include "core/ui/object_tree.h"

#include <QKeyEvent>

#include "core/basic_conversions.h"
#include "core/metastock_folders.h"
#include "core/ui/grid_keys.h"
#include "platform/message_presenter.h"
#include "platform/ui/qt_text.h"

namespace pk {

// In MetaStock mode the tree gets one node per folder, with the securities the reader lists; each
// child keeps its folder's full path as a string. Otherwise the tree gets one node per non-blank
// group, and each child keeps its catalogue index as an int. ObjectNodeCode reads these values
// back.
void FillObjectTree(QTreeWidget* tree, const ObjectTreeSource& source) {
  if (source.MetaStockMode) {
    for (const std::filesystem::path& folder : source.MetaStockFolders) {
      const std::string path = folder.string();
      auto* node = new QTreeWidgetItem(tree, {Q(MetaStockFolderName(path))});
      // A folder node stays even without a reader, or when its listing fails; it then has no
      // children.
      if (source.Reader == nullptr) continue;
      const auto names = source.Reader->ReadStockItem(folder);
      if (!names.ok()) continue;
      for (const std::string& name : *names) {
        auto* child = new QTreeWidgetItem(node, {Q(name)});
        child->setData(0, Qt::UserRole, Q(path));
      }
    }
    return;
  }
  if (source.Objects == nullptr) return;
  const Catalogue& c = *source.Objects;
  // Groups count from 1, so entry 0 is never shown. The loop also stops at the end of GroupNames
  // when GroupCount is larger.
  for (std::int32_t g = 1; g <= c.GroupCount && static_cast<size_t>(g) < c.GroupNames.size(); ++g) {
    const std::string_view group = TrimBlanks(c.GroupNames[static_cast<size_t>(g)]);
    // A group whose name trims to nothing gets no node, and its entries appear under no other
    // group.
    if (group.empty()) continue;
    auto* node = new QTreeWidgetItem(tree, {Q(group)});
    // Each group scans the whole array, so entries keep catalogue order within it. An entry whose
    // GroupNumber matches no shown group is left out.
    for (std::int32_t i = 1; i <= c.InvestmentCount && static_cast<size_t>(i) < c.InvestmentArray.size();
         ++i) {
      const InvestInfo& entry = c.InvestmentArray[static_cast<size_t>(i)];
      if (entry.GroupNumber != g) continue;
      auto* child = new QTreeWidgetItem(node, {Q(TrimBlanks(entry.DisplayName))});
      child->setData(0, Qt::UserRole, i);
    }
  }
}

std::optional<std::string> ObjectNodeCode(const QTreeWidgetItem* item, const ObjectTreeSource& source) {
  // First-level nodes are groups or folders, never objects, with or without children.
  if (item == nullptr || item->parent() == nullptr) return std::nullopt;
  if (source.MetaStockMode)
    return MetaStockKey(item->data(0, Qt::UserRole).toString().toStdString(), item->text(0).toStdString());
  if (source.Objects == nullptr) return std::nullopt;
  // The stored index is checked against the current array, so an index beyond it yields nullopt
  // rather than a code.
  const auto i = static_cast<size_t>(item->data(0, Qt::UserRole).toInt());
  if (i >= source.Objects->InvestmentArray.size()) return std::nullopt;
  return source.Objects->InvestmentArray[i].FileCode;
}

namespace {

// Parented to the tree, so it lives as long as the tree does. Moves, clicks and the keys all
// funnel into Choose.
class ObjectNodeChoice final : public QObject {
 public:
  ObjectNodeChoice(QTreeWidget* tree, std::function<bool(QTreeWidgetItem*, NodeChoice)> pick)
      : QObject(tree), tree_(tree), pick_(std::move(pick)) {
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { Choose(current, NodeChoice::Moved); });
    // A click moves the current node at the press, and confirms it here, at the release.
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Choose(item, NodeChoice::Confirmed); });
    tree->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != tree_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Only Return, Enter and Space count, with no modifier except the keypad flag.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space)
      return false;
    QTreeWidgetItem* item = tree_->currentItem();
    // A top-level node toggles open or closed. Anything else is confirmed, and a null current item
    // is ignored by Choose. The key is consumed either way.
    if (item != nullptr && item->parent() == nullptr)
      item->setExpanded(!item->isExpanded());
    else
      Choose(item, NodeChoice::Confirmed);
    return true;
  }

 private:
  // If A has no prices, arrowing onto A gets false from pick and clears chosen_. Enter on A then
  // runs pick again, which shows its message and leaves chosen_ at A, so a second Enter is
  // ignored. A taken node is likewise not picked twice.
  void Choose(QTreeWidgetItem* item, NodeChoice how) {
    // Groups and folders are no objects.
    if (item == nullptr || item->parent() == nullptr || item == chosen_) return;
    chosen_ = item;  // set first: a pick that shows a box does not run again meanwhile
    if (!pick_(item, how) && how == NodeChoice::Moved) chosen_ = nullptr;
  }

  QTreeWidget* tree_;
  std::function<bool(QTreeWidgetItem*, NodeChoice)> pick_;
  // The node taken, or answered at its confirmation; compared only: the tree may have let it go.
  const QTreeWidgetItem* chosen_ = nullptr;
};

}  // namespace

// One silent presenter serves every call and lives for the program. The language is still passed
// on.
Messenger PickMessages(NodeChoice how, const Messenger& messages) {
  static SilentPresenter silent;
  return how == NodeChoice::Confirmed ? messages : Messenger{&silent, messages.language};
}

void OnObjectNodeChosen(QTreeWidget* tree, std::function<bool(QTreeWidgetItem*, NodeChoice)> pick) {
  // The tree's model exists from construction, so the focus rule follows the rows that
  // FillObjectTree inserts.
  UseDialogKeys(tree);
  new ObjectNodeChoice(tree, std::move(pick));
}

}  // namespace pk
