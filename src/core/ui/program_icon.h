// The program's own window icon, drawn in code: the main window, the chart windows and
// every dialog show it instead of the toolkit's default.
#pragma once
#include <QIcon>

namespace pk {

// A night-blue square with a rising green price line, at the usual icon sizes.
QIcon ProgramIcon();

}  // namespace pk
