// What the optimiser's dialog and result window are handed by the program.
#pragma once
#include <functional>

#include "core/messages.h"
#include "core/parameter_set.h"
#include "core/price_files.h"
#include "core/ui/object_tree.h"

namespace pk {

// What the optimiser windows work with; everything pointed to outlives them.
struct OptimizeContext {
  Messenger Messages;
  PriceStore Store;                    // where the chosen object's prices are read
  ObjectTreeSource Tree;               // the objects the tree lists
  ParameterSet* Parameters = nullptr;  // CurrentParameters: the run's options, the take-over's target
  bool ShowIndicatorErrors = false;
  // After a take-over: keeps the parameters in force for the next start as the parameter
  // mode in force stores them.
  std::function<void()> StoreAfterTakeOver;
  // After a take-over: marks the charts for recalculation and redraws the current one.
  std::function<void()> RedrawAfterTakeOver;
};

}  // namespace pk
