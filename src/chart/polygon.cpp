// The polyline collector: points rounded to pixels, drawn as one polyline.
#include "chart/polygon.h"

#include "core/basic_conversions.h"

namespace pk {

void Polygon::Device(DrawSurface& surface) {
  device_ = &surface;
  scale_left_ = 0;
  scale_top_ = 0;
  factor_x_ = 1;
  factor_y_ = 1;
}

// Pixel positions are small, and below 2^22 adding and taking away 1.5 x 2^23 rounds half
// to even exactly as CLng does, without a library call.
std::int32_t RoundToPixel(float v) {
  constexpr float kShift = 12582912.0f;  // 1.5 x 2^23
  if (v > -4194304.0f && v < 4194304.0f) return static_cast<std::int32_t>((v + kShift) - kShift);
  return CLng(v);
}

std::int32_t Polygon::ScaleToPixelX(float x) const {
  return RoundToPixel(static_cast<float>((x - scale_left_) * factor_x_));
}
std::int32_t Polygon::ScaleToPixelY(float y) const {
  return RoundToPixel(static_cast<float>((y - scale_top_) * factor_y_));
}

void Polygon::Point(float x, float y) {
  points_.push_back({ScaleToPixelX(x), ScaleToPixelY(y)});
}

void Polygon::Draw() {
  if (device_ != nullptr && points_.size() >= 2) device_->Polyline(points_);
  points_.clear();
}

}  // namespace pk
