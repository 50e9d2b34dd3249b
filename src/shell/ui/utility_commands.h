// The main window's commands that open the colour dialog, the price table and the
// information window, and the hooks through which utility windows reach the main window.
#pragma once
#include <functional>

#include "chart/ui/color_settings_dialog.h"
#include "core/information.h"
#include "core/price_table.h"
#include "core/ui/color_picker.h"
#include "core/ui/main_window_controls.h"
#include "platform/message_presenter.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

// ID_Object, ID_Group, ID_NextObject and ID_PrevObject, and Toolbar1 to Toolbar3, of `main`.
MainWindowControls MainWindowControlsOf(MainMDI& main);

// What the commands read from parts of the program that own it. A source left empty reads
// as nothing: no prices, an empty catalogue, no redraw.
struct UtilitySources {
  std::function<const PriceSeries&()> ActivePrices;  // the shown object's daily bars
  std::function<InformationContent()> Information;   // the catalogue and the new objects
  std::function<void()> RedrawGraph;                 // of CurrentChartForm and CurrentObjectIndex
};

class UtilityCommands {
 public:
  // Attaches ID_ColorSettings, ID_Quotes and ID_Information of `main`'s command table.
  // Everything handed in must outlive this object.
  UtilityCommands(MainMDI& main, ShellState& state, MessagePresenter& presenter, ColorPicker& picker,
                  UtilitySources sources);

  // Each translates its window with TranslateForm and shows it modally.
  void OpenColorSettingsForm();
  void OpenPricesForm();  // with no prices the information message instead
  void OpenInformationForm();

 private:
  Messenger messenger() const { return {&presenter_, &state_.Language()}; }

  MainMDI& main_;
  ShellState& state_;
  MessagePresenter& presenter_;
  ColorPicker& picker_;
  UtilitySources sources_;
  PriceTableState price_table_;  // PriceTableYear and the year index
};

}  // namespace pk
