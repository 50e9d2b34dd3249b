// The option calculator command: Verktyg › Option (Ctrl+F) and main-toolbar button 13
// open the option analysis window.
#pragma once
#include "core/messages.h"

namespace pk {

class MainMDI;

// OpenOptionCalculatorForm behind ID_Option, which main-toolbar button 13 shares. What
// `m` points to must outlive `main`.
void AttachOptionCommand(MainMDI& main, const Messenger& m);

}  // namespace pk
