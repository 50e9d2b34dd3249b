// Collects points in a surface's user scale and draws them as one polyline.
#pragma once
#include <vector>

#include "chart/draw_surface.h"

namespace pk {

// A coordinate rounded to a whole pixel, half to even, as CLng rounds.
std::int32_t RoundToPixel(float v);

class Polygon {
 public:
  // Attaches the surface and takes its scale. Our surfaces work in pixels, so the origin is
  // 0, 0 and both factors are 1.
  void Device(DrawSurface& surface);
  // Appends a point, converted to pixels and rounded half to even.
  void Point(float x, float y);
  // Draws the collected points as one polyline in the surface's pen (nothing below two
  // points) and empties the list.
  void Draw();
  void Clear() { points_.clear(); }
  const std::vector<SurfacePoint>& Points() const { return points_; }

 private:
  std::int32_t ScaleToPixelX(float x) const;
  std::int32_t ScaleToPixelY(float y) const;

  DrawSurface* device_ = nullptr;
  float scale_left_ = 0;
  float scale_top_ = 0;
  float factor_x_ = 1;
  float factor_y_ = 1;
  std::vector<SurfacePoint> points_;
};

}  // namespace pk
