// Restoring the selector positions of the last run.
#include "shell/selector_restore.h"

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/setting_forms.h"

namespace pk {

LastItems ParseLastItems(std::string_view text) {
  LastItems items;
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) return items;
  items.four_parts = true;
  for (size_t i = 0; i < 4; ++i) {
    const auto value = WholeText(parts[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    items.positions[i] = value && *value > 0 ? static_cast<int>(*value) : 0;
  }
  return items;
}

namespace {

// Marks the restore for as long as one selector is put back, whatever the click does; the
// mark is as it was after.
class RestoringScope {
 public:
  explicit RestoringScope(bool* restoring)
      : restoring_(restoring), was_(restoring_ != nullptr && std::exchange(*restoring_, true)) {}
  ~RestoringScope() {
    if (restoring_) *restoring_ = was_;
  }
  RestoringScope(const RestoringScope&) = delete;
  RestoringScope& operator=(const RestoringScope&) = delete;

 private:
  bool* restoring_;
  bool was_;
};

}  // namespace

void AddSelectorRestoreSteps(StartupSequence& sequence, SettingsStore& store, SelectorPort& selectors,
                             const ChartSettingsState& charts, bool* restoring) {
  // What the first two steps found, shared by the steps after them.
  struct Restore {
    std::string text;
    LastItems items;
  };
  auto restore = std::make_shared<Restore>();
  SelectorPort* port = &selectors;
  const ChartSettingsState* chart_state = &charts;
  const auto skip = [restore] { return !restore->items.four_parts; };

  sequence.Add(420, "Read LastItems", Always([restore, &store] {
                 restore->text = store.Get("Misc", "LastItems", "");
                 if (restore->text.empty()) {
                   // In force either way; a failed write is made good by the next save.
                   (void)store.Save("Misc", "LastItems", kDefaultLastItems);
                   restore->text = store.Get("Misc", "LastItems", "");
                 }
               }));
  sequence.Add(
      440, "Split LastItems", Always([restore, port] {
        restore->items = ParseLastItems(restore->text);
        if (restore->items.four_parts) return;
        for (Selector s : {Selector::Group, Selector::Object, Selector::Indicator1, Selector::Indicator2})
          port->SetPosition(s, 0);
      }));
  sequence.Add(470, "Restore the group", Always([restore, port, skip, restoring] {
                 if (skip()) return;
                 const int g = restore->items.positions[0];
                 const RestoringScope scope(restoring);
                 if (g < port->Count(Selector::Group)) port->SetPosition(Selector::Group, g);
               }));
  sequence.Add(500, "Restore the object", Always([restore, port, skip, restoring] {
                 if (skip()) return;
                 // A group that went back elsewhere (the search results, empty at start)
                 // lists other objects: the stored position would name any one of them.
                 if (port->Position(Selector::Group) != restore->items.positions[0]) return;
                 const int o = restore->items.positions[1];
                 const int count = port->Count(Selector::Object);
                 const RestoringScope scope(restoring);
                 if (count > 0 && o < count) port->SetPosition(Selector::Object, o);
               }));

  // Indicator panes: position (or 0), enabled by the pane's flag, click once more when shown.
  struct Pane {
    int line;
    Selector selector;
    size_t part;
    bool ChartSettings::*shown;
  };
  for (const Pane& pane : {Pane{530, Selector::Indicator1, 2, &ChartSettings::ShowIndicator1},
                           Pane{580, Selector::Indicator2, 3, &ChartSettings::ShowIndicator2}}) {
    const std::string which = pane.selector == Selector::Indicator1 ? "1" : "2";
    sequence.Add(pane.line, "Restore indicator " + which, Always([restore, port, skip, pane] {
                   if (skip()) return;
                   const int wanted = restore->items.positions[pane.part];
                   port->SetPosition(pane.selector, wanted < port->Count(pane.selector) ? wanted : 0);
                 }));
    sequence.Add(pane.line + 10, "Enable indicator " + which, Always([port, skip, pane, chart_state] {
                   if (skip()) return;
                   port->SetEnabled(pane.selector, ActiveChart(*chart_state).*pane.shown);
                 }));
    sequence.Add(pane.line + 20, "Apply indicator " + which, Always([port, skip, pane, chart_state] {
                   if (skip()) return;
                   if (ActiveChart(*chart_state).*pane.shown && port->Position(pane.selector) > 0)
                     port->Click(pane.selector);
                 }));
  }
}

}  // namespace pk
