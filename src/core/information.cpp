// The information window's content.
#include "core/information.h"

namespace pk {

InformationContent GatherInformation(const Catalogue& catalogue, const WorkspaceState& workspace) {
  InformationContent content;
  // A catalogue with no placeholder element leaves both fields nullopt.
  if (catalogue.InvestmentArray.empty()) return content;  // never set up
  // Counts the stored entries, not InvestmentCount.
  content.ObjectCount = static_cast<std::int32_t>(catalogue.InvestmentArray.size()) - 1;
  if (catalogue.InvestmentCount > 0 && !workspace.NewObjectNames.empty())
    content.NewObjects.emplace(workspace.NewObjectNames.begin() + 1, workspace.NewObjectNames.end());
  return content;
}

}  // namespace pk
