// The main window's command table.
#include "shell/ui/command_table.h"

#include <stdexcept>

namespace pk {

// The entry starts with no command and wants to be enabled, so Show leaves the action disabled
// until Attach gives it a command. Every key maps to the same shared Entry, so state set through
// any one key shows under all of them.
QAction* CommandTable::Add(const QStringList& keys, const QString& text, bool checkable) {
  auto entry = std::make_shared<Entry>();
  entry->action = new QAction(text, this);
  entry->action->setCheckable(checkable);
  entry->action->setObjectName(keys.value(0));
  entry->keys = keys;
  for (const QString& key : keys) {
    // The duplicate check is only an assertion; where assertions are off, QHash::insert puts the
    // new entry in place of the one already under that key.
    Q_ASSERT(!entries_.contains(key));
    entries_.insert(key, entry);
  }
  // Only the user's trigger runs a command; toggling from code never does.
  connect(entry->action, &QAction::triggered, this, [this, e = entry.get()] {
    // A trigger on an entry with no command does nothing, and BeforeCommand is not called for it.
    if (!e->command) return;
    if (BeforeCommand) BeforeCommand();
    e->command();
  });
  Show(*entry);
  return entry->action;
}

// The alias shares the existing Entry, so enabling, checking or attaching through either key
// affects both. An unknown existing_key throws.
void CommandTable::AddAlias(const QString& existing_key, const QString& alias) {
  Q_ASSERT(!entries_.contains(alias));
  auto entry = entries_.value(existing_key);
  if (!entry) throw std::out_of_range("no command " + existing_key.toStdString());
  entry->keys << alias;
  entries_.insert(alias, entry);
}

// A container gets no trigger connection, and Show is not called here, so its action keeps its
// current enabled state until SetEnabled is called.
void CommandTable::AddContainer(const QString& key, QAction* action) {
  auto entry = std::make_shared<Entry>();
  entry->action = action;
  entry->container = true;
  entry->keys = {key};
  entries_.insert(key, entry);
}

CommandTable::Entry& CommandTable::At(const QString& key) const {
  auto entry = entries_.value(key);
  if (!entry) throw std::out_of_range("no command " + key.toStdString());
  return *entry;
}

QAction* CommandTable::Action(const QString& key) const {
  auto entry = entries_.value(key);
  return entry ? entry->action : nullptr;
}

QStringList CommandTable::KeysOf(const QString& key) const {
  return At(key).keys;
}

// For example, wanted_enabled true with no command shows disabled, and after Attach it shows
// enabled. A container needs only wanted_enabled.
void CommandTable::Show(Entry& entry) {
  entry.action->setEnabled(entry.wanted_enabled && (entry.container || entry.command != nullptr));
}

void CommandTable::Attach(const QString& key, std::function<void()> command) {
  Entry& entry = At(key);
  if (entry.container) throw std::logic_error(key.toStdString() + " takes no command");
  entry.command = std::move(command);
  Show(entry);
}

// A button without an own entry is an alias of the item's entry, so attaching the item already
// covers it.
void CommandTable::Attach(const CommandRow& row, const std::function<void()>& command) {
  if (row.item) Attach(row.item, command);
  if (row.button && (row.own_button || !row.item)) Attach(row.button, command);
}

bool CommandTable::IsAttached(const QString& key) const {
  return At(key).command != nullptr;
}

// This skips BeforeCommand and leaves the action's check state unchanged.
bool CommandTable::Run(const QString& key) {
  Entry& entry = At(key);
  if (!entry.command) return false;
  entry.command();
  return true;
}

// The wanted state is recorded even before a command is attached, and it shows once one is
// attached.
void CommandTable::SetEnabled(const QString& key, bool enabled) {
  Entry& entry = At(key);
  entry.wanted_enabled = enabled;
  Show(entry);
}

bool CommandTable::WantsEnabled(const QString& key) const {
  return At(key).wanted_enabled;
}

void CommandTable::SetChecked(const QString& key, bool checked) {
  At(key).action->setChecked(checked);
}

bool CommandTable::IsChecked(const QString& key) const {
  return At(key).action->isChecked();
}

}  // namespace pk
