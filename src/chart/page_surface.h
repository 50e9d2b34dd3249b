// The surface the printed chart page is drawn on: coordinates in twips (1/1440 inch)
// measured from the paper's top-left corner, y growing downwards. Implemented over
// QPainter on a printer in chart/ui and by a recording surface for tests.
#pragma once
#include <string_view>

namespace pk {

enum class PageLineStyle { Solid, Dotted };
enum class PageBoxKind { Outline, Filled };
// Horizontal placement of a text in its box; the text starts at the box's top, and a
// centred text is also centred vertically.
enum class PageAlign { Left, Center };

struct PageFont {
  double Size = 10;  // points
  bool Bold = false;
  bool operator==(const PageFont&) const = default;
};

class PageSurface {
 public:
  virtual ~PageSurface() = default;

  void SetLineStyle(PageLineStyle style) { style_ = style; }
  PageLineStyle LineStyle() const { return style_; }
  void SetFont(double size, bool bold) { font_ = {size, bold}; }
  const PageFont& Font() const { return font_; }

  // A line in the current style; its end is where LineTo continues.
  void Line(double x1, double y1, double x2, double y2) {
    DoLine(x1, y1, x2, y2, style_);
    last_x_ = x2;
    last_y_ = y2;
  }
  // A line from the end of the previous one.
  void LineTo(double x, double y) { Line(last_x_, last_y_, x, y); }
  // A rectangle between two corners, in the current line style when outlined.
  void Box(double x1, double y1, double x2, double y2, PageBoxKind kind) {
    DoBox(x1, y1, x2, y2, kind, style_);
  }
  // A text in the current font, placed in the box; it is not wrapped nor cut at the box.
  void TextBox(std::string_view text, double left, double top, double width, double height, PageAlign align) {
    DoTextBox(text, left, top, width, height, align, font_);
  }
  // The size of a text in the current font, in twips.
  virtual double TextWidth(std::string_view text) = 0;
  virtual double TextHeight(std::string_view text) = 0;

 protected:
  virtual void DoLine(double x1, double y1, double x2, double y2, PageLineStyle style) = 0;
  virtual void DoBox(double x1, double y1, double x2, double y2, PageBoxKind kind, PageLineStyle style) = 0;
  virtual void DoTextBox(std::string_view text, double left, double top, double width, double height,
                         PageAlign align, const PageFont& font) = 0;

 private:
  PageLineStyle style_ = PageLineStyle::Solid;
  PageFont font_;
  double last_x_ = 0;
  double last_y_ = 0;
};

}  // namespace pk
