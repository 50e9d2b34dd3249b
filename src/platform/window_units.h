// Window units: window geometry is given in twips (1/1440 inch).
#pragma once

namespace pk {

inline constexpr int kTwipsPerInch = 1440;
inline int TwipsToPixels(double twips, double dpi = 96.0) {
  return static_cast<int>(twips * dpi / kTwipsPerInch + 0.5);
}
inline double PixelsToTwips(int pixels, double dpi = 96.0) {
  return pixels * kTwipsPerInch / dpi;
}

}  // namespace pk
