// A page surface that keeps a list of what was drawn and measures texts with a fixed fake
// metric, so that the printed page's geometry is exact on every machine. For tests.
#pragma once
#include <string>
#include <vector>

#include "chart/page_surface.h"

namespace pk {

enum class PageOp { Line, Box, Text };

struct RecordedPageOp {
  PageOp Op = PageOp::Line;
  // Line: both ends; Box: both corners; Text: left, top, right (left + width), bottom.
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  PageLineStyle Style = PageLineStyle::Solid;
  PageBoxKind Kind = PageBoxKind::Outline;
  std::string Text;
  PageAlign Align = PageAlign::Left;
  PageFont Font;
  bool operator==(const RecordedPageOp&) const = default;
};

class RecordingPageSurface final : public PageSurface {
 public:
  // Fake metric: every character (UTF-8 code point) is size x 10 twips wide and a line is
  // size x 24 twips high, so 8 points give 80 x 192 twips a character.
  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;

  const std::vector<RecordedPageOp>& Ops() const { return ops_; }

 protected:
  void DoLine(double x1, double y1, double x2, double y2, PageLineStyle style) override;
  void DoBox(double x1, double y1, double x2, double y2, PageBoxKind kind, PageLineStyle style) override;
  void DoTextBox(std::string_view text, double left, double top, double width, double height, PageAlign align,
                 const PageFont& font) override;

 private:
  std::vector<RecordedPageOp> ops_;
};

}  // namespace pk
