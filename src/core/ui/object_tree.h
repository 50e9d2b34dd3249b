// The tree of groups and their objects (or MetaStock folders and their securities) that
// the dialogs choosing one object show, and the price code of a chosen node.
#pragma once
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/catalogue.h"
#include "core/messages.h"
#include "core/metastock_reader.h"

namespace pk {

struct ObjectTreeSource {
  bool MetaStockMode = false;
  const Catalogue* Objects = nullptr;                       // own files: the groups and their entries
  std::span<const std::filesystem::path> MetaStockFolders;  // full paths
  const MetaStockReader* Reader = nullptr;                  // lists each folder's securities
};

// Own files: one node per named group with its catalogue entries in catalogue order (item
// data: the catalogue index). MetaStock: one node per folder, shown by its last part, with
// the securities the reader lists (item data: the folder's full path), so equal names and
// nested folders stay apart.
void FillObjectTree(QTreeWidget* tree, const ObjectTreeSource& source);

// The price-file code (own files) or the MetaStock key of an object node; nullopt for a
// group or folder node.
std::optional<std::string> ObjectNodeCode(const QTreeWidgetItem* item, const ObjectTreeSource& source);

// How the user came to an object node: moved onto it (the arrows, typing, the press of a
// click) or confirmed it (Enter, Space, a click).
enum class NodeChoice { Moved, Confirmed };

// The messages a pick shows: `messages` for a confirmed node; none for one only moved onto,
// which is passed by without a word.
Messenger PickMessages(NodeChoice how, const Messenger& messages);

// Runs `pick` with each object node the user chooses, with the mouse or the keys alike, and
// how. The pick answers whether it took the node: one moved onto may be left untaken without
// a word (an object without prices, say, which a user walking down a group with the arrows
// passes by), and is picked again when confirmed, where the pick may say why it cannot take
// it. Once a choice: a pick that reads a file or shows a message does not run again for the
// node it has just taken or answered. Enter and Space on a group or folder open or close it,
// and in the tree neither reaches the dialog's default button, which would act without the
// object. The tree takes the dialog keys of every grid (UseDialogKeys).
void OnObjectNodeChosen(QTreeWidget* tree, std::function<bool(QTreeWidgetItem*, NodeChoice)> pick);

}  // namespace pk
