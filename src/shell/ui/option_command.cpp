// The option calculator command.
#include "shell/ui/option_command.h"

#include "options/ui/frm_options.h"
#include "shell/ui/main_mdi.h"

namespace pk {

// The lambda copies the Messenger but keeps `main` by reference, so only what `m` points to must
// live on.
void AttachOptionCommand(MainMDI& main, const Messenger& m) {
  main.Commands().Attach(CommandRowOf("ID_Option"), [&main, m] { OpenOptionCalculatorForm(&main, m); });
}

}  // namespace pk
