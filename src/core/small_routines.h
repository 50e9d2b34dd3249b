// Small shared routines: chart geometry and window units.
#pragma once

namespace pk {

// Straight-line distance of two chart points, as the hit tests use it.
float PointDistance(double x1, double y1, double x2, double y2);

// Window geometry is given in twips (1/1440 inch).
inline constexpr int kTwipsPerInch = 1440;
inline int TwipsToPixels(double twips, double dpi = 96.0) {
  return static_cast<int>(twips * dpi / kTwipsPerInch + 0.5);
}
inline double PixelsToTwips(int pixels, double dpi = 96.0) {
  return pixels * kTwipsPerInch / dpi;
}

}  // namespace pk
