// The toolbar layouts in the settings file, read as the main window restores its toolbars:
// each stored layout arranges the toolbar's buttons and is written back.
#include <numeric>

#include "fuzz_input.h"
#include "shell/toolbar_layouts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::SettingsInput input({data, size});
  SettingsStore& store = input.Store();
  for (int toolbar = 1; toolbar <= 3; ++toolbar) {
    const std::optional<ToolbarLayout> layout = LoadToolbarLayout(store, toolbar);
    if (!layout) continue;
    std::vector<int> design(20);
    std::iota(design.begin(), design.end(), 1);
    (void)ArrangeButtons(design, layout->buttons);
    // What was read writes back as it reads.
    if (ParseToolbarLayout(FormatToolbarLayout(*layout)) != layout) __builtin_trap();
    (void)SaveToolbarLayout(store, toolbar, *layout);
  }
  return 0;
}
