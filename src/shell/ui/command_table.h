// The main window's command table: one entry per command, found by the name of its menu
// item ("ID_...") and/or its toolbar button ("ToolbarT.N", 1-based with separators
// counted), as the command rows (shell/command_rows.h) name them. An entry is one QAction, shared by a menu
// item and a button that the program keeps in the same state. An entry shows enabled only while its command
// is attached and the program wants it enabled; setting a state never runs a command.
#pragma once
#include <QAction>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/command_rows.h"

namespace pk {

class CommandTable : public QObject {
  Q_OBJECT

 public:
  explicit CommandTable(QObject* parent = nullptr) : QObject(parent) {}

  // A command entry known under `keys`; the action belongs to the table.
  QAction* Add(const QStringList& keys, const QString& text, bool checkable = false);
  // A further name for an existing entry (a toolbar button sharing a menu item's action).
  void AddAlias(const QString& existing_key, const QString& alias);
  // A menu, submenu or other holder that takes no command: enabled by state alone.
  void AddContainer(const QString& key, QAction* action);

  bool Contains(const QString& key) const { return entries_.contains(key); }
  QAction* Action(const QString& key) const;
  QStringList Keys() const { return entries_.keys(); }
  // The keys sharing the entry of `key` (itself included).
  QStringList KeysOf(const QString& key) const;

  // Connects `command` to the entry's trigger (a user's click on its item or button),
  // replacing an earlier one.
  void Attach(const QString& key, std::function<void()> command);
  // The same for every entry of a row: its item (with a shared button) and its own button.
  void Attach(const CommandRow& row, const std::function<void()>& command);
  bool IsAttached(const QString& key) const;
  // Runs the attached command directly, without changing the check state; false when
  // no command is attached.
  bool Run(const QString& key);

  // Runs before every command a user's trigger runs (not before Run): the selectors show
  // again the object of the chart window in front, whatever was typed into them.
  std::function<void()> BeforeCommand;

  // The enabled state the program wants; shown once a command is attached.
  void SetEnabled(const QString& key, bool enabled);
  bool WantsEnabled(const QString& key) const;
  // Check mark or pressed state; never runs the command.
  void SetChecked(const QString& key, bool checked);
  bool IsChecked(const QString& key) const;

 private:
  struct Entry {
    QAction* action = nullptr;
    std::function<void()> command;
    bool wanted_enabled = true;
    bool container = false;
    QStringList keys;
  };
  Entry& At(const QString& key) const;
  static void Show(Entry& entry);

  QHash<QString, std::shared_ptr<Entry>> entries_;
};

}  // namespace pk
