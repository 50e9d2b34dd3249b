// The names of the main window's three toolbars as the user knows them: the toolbar
// dialog's boxes and the title of a toolbar pulled off into a window of its own.
#pragma once

namespace pk {

// The name of toolbar 1 (main), 2 (chart) or 3 (drawing tools), in Swedish (the text
// table gives the English); nullptr for another number.
constexpr const char* ToolbarName(int toolbar) {
  switch (toolbar) {
    case 1:
      return "Arkiv";
    case 2:
      return "Diagraminställningar";
    case 3:
      return "Ritverktyg";
    default:
      return nullptr;
  }
}

}  // namespace pk
