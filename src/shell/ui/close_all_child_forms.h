// "Close All": closes every child window of the main window, each through its own close
// handling.
#pragma once

class QMainWindow;
class QMdiArea;

namespace pk {

// The sub-windows of `area` (the chart windows) and every open window that the main window
// owns (search, optimiser and its results, the progress window), the main window itself
// its menus and its toolbars (floating ones too) left alone. A window that refuses to close
// stays open.
void CloseAllChildForms(QMainWindow& main, QMdiArea& area);

}  // namespace pk
