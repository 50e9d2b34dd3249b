// Small shared routines: chart geometry, window units and the trace class.
#pragma once
#include <cstdint>
#include <string>

namespace pk {

// Straight-line distance of two chart points, as the hit tests use it.
float PointDistance(double x1, double y1, double x2, double y2);

// Window geometry is given in twips (1/1440 inch).
inline constexpr int kTwipsPerInch = 1440;
inline int TwipsToPixels(double twips, double dpi = 96.0) { return static_cast<int>(twips * dpi / kTwipsPerInch + 0.5); }
inline double PixelsToTwips(int pixels, double dpi = 96.0) { return pixels * kTwipsPerInch / dpi; }

// The trace class: counts nesting; Out writes nothing, the program keeps no trace.
class CDebug {
 public:
  void Enter(const std::string& text) {
    ++depth_;
    Out("->" + text, true);
  }
  void Leave(const std::string& text) {
    Out("<-" + text, true);
    --depth_;
  }
  void Out(const std::string& /*text*/, bool /*no_blanks*/) {}
  std::int32_t depth() const { return depth_; }

 private:
  std::int32_t depth_ = -1;
};

// The one instance the chart code uses, created on first use.
CDebug& ChartTrace();

}  // namespace pk
