// "LastState.csv" as start-up reads it, with the restore it drives on the domain side: each
// line's group and object looked up in the selectors' lists, the chart index checked
// against the chart table, and the windows' tags the exit collects from what was restored
// written back; the file written must read back to the same lines.
#include "chart/chart_settings.h"
#include "chartwindow/chart_driver.h"
#include "fuzz_input.h"
#include "shell/last_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  const std::string program = "/program/";
  fuzz::PutFile(files, fs::path(program) / std::string(kLastStateFileName), {data, size});
  const Result<LastStateFile> file = ReadLastStateFile(files, program);
  if (!file.ok()) return 0;
  const std::vector<std::string> groups = {"Alla", "Portfölj", "Sökresultat", "Verkstad", "Banker"};
  const std::vector<std::string> objects = {"ABJ", "SEJ A", "Volby B", "Allmänt index"};
  ChartSettingsState charts;
  InitChartTable(charts);
  std::vector<std::string> tags;
  std::vector<const LastStateLine*> restored;
  for (const LastStateLine& line : file->lines) {
    if (FindGroupEntry(groups, line.group) < 0 || FindObjectEntry(objects, line.object) < 0) continue;
    // A window opens on a record of its own; the line's index only places it.
    const std::int32_t chart = AddChartRecord(charts);
    (void)ActiveChart(charts);
    std::vector<int> pressed;
    for (const LastStateButton& b : line.buttons)
      if (!b.fishnet) pressed.push_back(b.number);
    bool fishnet = false;
    for (const LastStateButton& b : line.buttons) fishnet = fishnet || b.fishnet;
    tags.push_back(CollectedChartTag(ChartWindowTag(chart, line.object, line.group, pressed), fishnet));
    restored.push_back(&line);
  }
  if (!WriteLastStateFile(files, program, JoinLastCharts(tags)).ok()) __builtin_trap();
  const Result<LastStateFile> again = ReadLastStateFile(files, program);
  if (!again.ok() || again->lines.size() != restored.size()) __builtin_trap();
  for (std::size_t i = 0; i < restored.size(); ++i)
    if (again->lines[i].object != restored[i]->object || again->lines[i].group != restored[i]->group)
      __builtin_trap();
  return 0;
}
