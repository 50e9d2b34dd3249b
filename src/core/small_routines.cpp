// Small shared routines: chart geometry and window units.
#include "core/small_routines.h"

#include <cmath>

namespace pk {

float PointDistance(double x1, double y1, double x2, double y2) {
  return static_cast<float>(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
}

}  // namespace pk
