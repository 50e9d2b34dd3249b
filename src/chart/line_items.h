// The chart window's 31 line items as plain records: the trend-line placement and the
// drawing tools set them, the chart window draws the visible ones over its chart image.
// Item k shows slot k + 1 of the trend-line table; item 30 is never placed.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "chart/draw_surface.h"

namespace pk {

inline constexpr int kLineItemCount = 31;

// Border styles the tools use.
inline constexpr std::int32_t kLineSolid = 1;
inline constexpr std::int32_t kLineDash = 2;
inline constexpr std::int32_t kLineDot = 3;
inline constexpr std::int32_t kLineDashDot = 4;
inline constexpr std::int32_t kLineDashDotDot = 5;

struct LineItem {
  float X1 = 0;  // pixels of the chart window
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
  DrawColor BorderColor = 0;  // 0x00BBGGRR
  std::int32_t BorderStyle = kLineSolid;
  bool Visible = false;
  // The line's own colour as decimal text while a highlight colour covers it; the tools set
  // it, the placement leaves it as it is.
  std::string Tag;
  bool operator==(const LineItem&) const = default;
};

using LineItems = std::array<LineItem, kLineItemCount>;

}  // namespace pk
