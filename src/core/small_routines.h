// Small shared routines: chart geometry and window units.
#pragma once
#include "platform/window_units.h"

namespace pk {

// Straight-line distance of two chart points, as the hit tests use it.
float PointDistance(double x1, double y1, double x2, double y2);

}  // namespace pk
