// What the information window shows: the catalogue's object count and the objects that
// the last start added to the workspace table.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/workspace.h"

namespace pk {

struct InformationContent {
  // The number of objects in the catalogue.
  std::optional<std::int32_t> ObjectCount;
  // NewObjectNames 1..its upper bound in order; nullopt when the table was never set up.
  std::optional<std::vector<std::string>> NewObjects;
};

// The start-up synchronisation sets up the new-object table exactly when the catalogue has
// objects, so an empty catalogue has none (and NewObjects is nullopt).
InformationContent GatherInformation(const Catalogue& catalogue, const WorkspaceState& workspace);

}  // namespace pk
