// Finding the nodes of an object tree (groups or folders with their objects) in window tests.
#pragma once
#include <QTreeWidget>

namespace pk::test {

// The top-level node `group`, or its child `name` when one is given; null when absent.
inline QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, const QString& group, const QString& name = {}) {
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* node = tree->topLevelItem(g);
    if (node->text(0) != group) continue;
    if (name.isEmpty()) return node;
    for (int k = 0; k < node->childCount(); ++k)
      if (node->child(k)->text(0) == name) return node->child(k);
  }
  return nullptr;
}

}  // namespace pk::test
