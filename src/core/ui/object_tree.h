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

// Runs `pick` with each object node the user chooses, with the mouse or the keys alike: a
// click, the current node moved by the arrows or by typing, Enter or Space on it. Once a
// choice: a pick that reads a file or shows a message does not run again for the node it
// has just taken. Enter and Space on a group or folder open or close it, and in the tree
// neither reaches the dialog's default button, which would act without the object.
void OnObjectNodeChosen(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> pick);

}  // namespace pk
