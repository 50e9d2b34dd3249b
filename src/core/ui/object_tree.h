// The tree of groups and their objects (or MetaStock folders and their securities) that
// the dialogs choosing one object show, and the price code of a chosen node.
#pragma once
#include <QTreeWidget>
#include <filesystem>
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

}  // namespace pk
