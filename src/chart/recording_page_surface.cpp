// The recording page surface: every operation appended as it was asked.
#include "chart/recording_page_surface.h"

#include <cstddef>

#include "core/text_codec.h"

namespace pk {

// Width counts UTF-8 code points rather than bytes, so a multi-byte character counts once; at 8
// points "AB" measures 2 x 8 x 10 = 160 twips.
double RecordingPageSurface::TextWidth(std::string_view text) {
  return static_cast<double>(CodePointCount(text)) * Font().Size * 10;
}

// The text is ignored: the height is one line at the current font size, 8 points giving 192 twips
// whatever the text holds.
double RecordingPageSurface::TextHeight(std::string_view) {
  return Font().Size * 24;
}

void RecordingPageSurface::DoLine(double x1, double y1, double x2, double y2, PageLineStyle style) {
  RecordedPageOp op;
  op.Op = PageOp::Line;
  op.X1 = x1, op.Y1 = y1, op.X2 = x2, op.Y2 = y2;
  op.Style = style;
  // Lines and boxes record the surface's current Font(), while a text box records the font passed
  // in with it.
  op.Font = Font();
  ops_.push_back(std::move(op));
}

void RecordingPageSurface::DoBox(double x1, double y1, double x2, double y2, PageBoxKind kind,
                                 PageLineStyle style) {
  RecordedPageOp op;
  op.Op = PageOp::Box;
  op.X1 = x1, op.Y1 = y1, op.X2 = x2, op.Y2 = y2;
  op.Kind = kind;
  op.Style = style;
  op.Font = Font();
  ops_.push_back(std::move(op));
}

void RecordingPageSurface::DoTextBox(std::string_view text, double left, double top, double width,
                                     double height, PageAlign align, const PageFont& font) {
  RecordedPageOp op;
  op.Op = PageOp::Text;
  // Right and bottom edges are stored instead of width and height, so a text at left 100 with
  // width 160 records X2 = 260.
  op.X1 = left, op.Y1 = top, op.X2 = left + width, op.Y2 = top + height;
  op.Text = std::string(text);
  op.Align = align;
  op.Font = font;
  ops_.push_back(std::move(op));
}

}  // namespace pk
