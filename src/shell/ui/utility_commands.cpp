// The colour, price table and information commands of the main window.
#include "shell/ui/utility_commands.h"

#include <QToolBar>

#include "core/ui/information_window.h"
#include "core/ui/price_table_window.h"
#include "shell/ui/main_mdi.h"

namespace pk {

MainWindowControls MainWindowControlsOf(MainMDI& main) {
  MainWindowControls controls;
  controls.window = &main;
  // These callbacks capture `main` by reference. They let the opened form lock or unlock the
  // object and group selectors together with the next and previous buttons.
  controls.set_object_selectors_enabled = [&main](bool enabled) {
    main.SetEnabled(Selector::Object, enabled);
    main.SetEnabled(Selector::Group, enabled);
    main.Commands().SetEnabled("ID_NextObject", enabled);
    main.Commands().SetEnabled("ID_PrevObject", enabled);
  };
  controls.set_toolbars_enabled = [&main](bool enabled) {
    // Toolbars 1 to 3 are switched together, and a missing toolbar is skipped.
    for (int t = 1; t <= 3; ++t)
      if (QToolBar* bar = main.Toolbar(t)) bar->setEnabled(enabled);
  };
  return controls;
}

UtilityCommands::UtilityCommands(MainMDI& main, ShellState& state, MessagePresenter& presenter,
                                 ColorPicker& picker, UtilitySources sources)
    : main_(main), state_(state), presenter_(presenter), picker_(picker), sources_(std::move(sources)) {
  // Each lambda captures `this`, so this object must outlive the commands attached to the main
  // window.
  main_.Commands().Attach("ID_ColorSettings", [this] { OpenColorSettingsForm(); });
  main_.Commands().Attach("ID_Quotes", [this] { OpenPricesForm(); });
  main_.Commands().Attach("ID_Information", [this] { OpenInformationForm(); });
}

void UtilityCommands::OpenColorSettingsForm() {
  // The refresh holds pointers to the redraw flags, not copies, so changes made in the colour form
  // reach the shared state.
  ChartRefresh refresh{&state_.Redraw.RecalcNeeded, &state_.Redraw.ChartsLive, sources_.RedrawGraph};
  pk::OpenColorSettingsForm(&main_, state_.Chart, picker_, std::move(refresh));
}

void UtilityCommands::OpenPricesForm() {
  // This function-local empty series is built once, on first use. The reference passed below then
  // stays valid even when no ActivePrices source is set.
  static const PriceSeries kNoPrices = EmptyPriceSeries();
  const PriceSeries& prices = sources_.ActivePrices ? sources_.ActivePrices() : kNoPrices;
  pk::OpenPricesForm(price_table_, prices, MainWindowControlsOf(main_), messenger());
}

void UtilityCommands::OpenInformationForm() {
  // A supplied Information source takes precedence. Otherwise the content is gathered from a
  // default Catalogue and the current workspace.
  const InformationContent content =
      sources_.Information ? sources_.Information() : GatherInformation(Catalogue{}, state_.Workspace);
  pk::OpenInformationForm(&main_, content, messenger());
}

}  // namespace pk
