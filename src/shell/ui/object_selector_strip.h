// The selector strip at work: the main window's combo boxes as the object selection's
// selector lists, their keys, drop-down and focus, the clicks of a user's choice, and the
// arrow buttons.
#pragma once
#include <QCollator>
#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "shell/object_selection.h"
#include "shell/selector_keys.h"
#include "shell/selector_lists.h"

class QComboBox;
class QKeyEvent;

namespace pk {

class MainMDI;

// The main window's selectors as SelectorLists. Setting a position runs the click through
// the main window; ID_Object keeps its entries in Swedish order without regard to case.
class MainSelectors final : public SelectorLists {
 public:
  explicit MainSelectors(MainMDI& main);

  int Count(Selector selector) const override;
  int Position(Selector selector) const override;
  void SetPosition(Selector selector, int position) override;
  void SetEnabled(Selector selector, bool enabled) override;
  void Click(Selector selector) override;
  void Clear(Selector selector) override;
  void AddItem(Selector selector, const std::string& text) override;
  std::string ItemText(Selector selector, int position) const override;
  void ShowEntry(Selector selector, int position) override;
  void SetToolTip(Selector selector, const std::string& text) override;
  EditText Edit(Selector selector) const override;
  void SetEdit(Selector selector, const EditText& edit) override;
  void ShowComboDropDown(Selector selector) override;

 private:
  QComboBox* Box(Selector selector) const;
  MainMDI& main_;
  QCollator order_;
};

// Owns the object selection of the main window and connects it to the selectors.
class ObjectSelectorStrip final : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `main` (its child). `env` must outlive it.
  ObjectSelectorStrip(MainMDI& main, ShellState& state, const ShellEnvironment& env);

  ObjectSelection& Selection() { return *selection_; }
  SelectorLists& Selectors() { return selectors_; }
  SelectorKeys& Keys() { return keys_; }

  // The group and object fields show the chart window's object and group again when they
  // hold a text that names no entry; the user has left them (a command runs).
  void ShowWindowObject();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The selector whose combo box or list view `watched` is; nullopt for others.
  std::optional<Selector> SelectorOf(QObject* watched) const;
  bool KeyPressed(Selector selector, QKeyEvent* event);
  // The group or object selector holds a text that names no entry (typed, emptied): both
  // show the object in force again.
  void ShowObjectInForceUnlessChosen(Selector selector);
  // Ctrl+V or Shift+Insert in a field: the clipboard's first line completes as if typed.
  bool Pasted(Selector selector);
  // The filters are taken off the selectors: the main window goes.
  void Stop();
  // The user typed into the selector's field (true), or chose with Enter (false).
  void Typed(Selector selector, bool typed);

  MainMDI& main_;
  MainSelectors selectors_;
  SelectorKeys keys_;
  MainWindowFlags& flags_;
  std::unique_ptr<ObjectSelection> selection_;
  std::array<QObject*, 4> editors_{};
  std::array<QObject*, 4> views_{};
};

}  // namespace pk
