// The main window's four selectors, named alike by the chart driver and the shell.
#pragma once

namespace pk {

enum class Selector { Group, Object, Indicator1, Indicator2, ColorSignallingIndicator };

}  // namespace pk
