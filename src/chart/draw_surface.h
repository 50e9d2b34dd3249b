// The drawing surface every chart pane draws on: pixel coordinates (x right, y down) and
// the pen state the pane drawers rely on. Implemented over QPainter in chart/ui and by a
// recording surface for tests.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// A colour as the settings store it: 0x00BBGGRR, red in the low byte.
using DrawColor = std::int32_t;

enum class DrawStyle { Solid, Dotted };
enum class FillStyle { Solid, Transparent };
// Where the pen goes after a printed text.
enum class TextEnd { NewLine, SameLine };
// An outlined box is drawn in the fore colour and, with the solid fill style, filled with
// the fill colour; a filled box is one solid area in the fore colour.
enum class BoxKind { Outlined, Filled };

struct FontSpec {
  std::string Name = "Arial";
  double Size = 8;  // points
  bool Bold = false;
  bool operator==(const FontSpec&) const = default;
};

struct SurfacePoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const SurfacePoint&) const = default;
};

// Many polylines over the same x positions, as the FishNet draws them: line k has at
// column c the point (X[c], Y[c * Lines + k]) unless that y is kNoPoint, which breaks the
// line there. Kept column by column, as the points are made.
struct PolylineNet {
  static constexpr std::int32_t kNoPoint = std::numeric_limits<std::int32_t>::min();
  std::int32_t Lines = 0;
  std::vector<std::int32_t> X;
  std::vector<std::int32_t> Y;  // X.size() * Lines values
  std::int32_t At(std::size_t column, std::int32_t line) const { return Y[column * Lines + line]; }
};

// A rectangle that drawing stays inside: columns Left..Right - 1, rows Top..Bottom - 1.
struct ClipRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const ClipRect&) const = default;
};

// The state in force for one drawing operation.
struct PenState {
  double X = 0;  // pen position
  double Y = 0;
  std::int32_t Width = 1;  // pixels
  DrawStyle Style = DrawStyle::Solid;
  DrawColor ForeColor = 0;
  FillStyle Fill = FillStyle::Transparent;
  DrawColor FillColor = 0;
  FontSpec Font;
  bool operator==(const PenState&) const = default;
};

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // Pen state.
  double CurrentX() const { return state_.X; }
  double CurrentY() const { return state_.Y; }
  void MoveTo(double x, double y) {
    state_.X = x;
    state_.Y = y;
  }
  void SetDrawWidth(std::int32_t pixels) { state_.Width = pixels < 1 ? 1 : pixels; }
  void SetDrawStyle(DrawStyle style) { state_.Style = style; }
  void SetForeColor(DrawColor color) { state_.ForeColor = color; }
  void SetFillStyle(FillStyle fill) { state_.Fill = fill; }
  void SetFillColor(DrawColor color) { state_.FillColor = color; }
  void SetFont(const FontSpec& font) { state_.Font = font; }
  const PenState& State() const { return state_; }

  // Drawing outside the clip rectangle changes nothing there; none: the whole surface.
  const std::optional<ClipRect>& Clip() const { return clip_; }
  void SetClip(const std::optional<ClipRect>& clip);

  // Every operation below draws nothing where a coordinate (or the pen it starts from, or
  // the radius) is not a finite number; the pen still goes where the operation says.
  // Clears the whole surface, whatever the clip, to the colour (the pen goes to 0, 0).
  void Clear(DrawColor background);
  // A line in the fore colour; the pen ends at (x2, y2).
  void Line(double x1, double y1, double x2, double y2);
  // A line from the pen; the pen ends at (x, y).
  void LineTo(double x, double y);
  // A box between two corners; the pen ends at the second corner.
  void Box(double x1, double y1, double x2, double y2, BoxKind kind);
  // A circle around a centre in the fore colour, filled with the fill colour when the fill
  // style is solid; the pen ends at the centre.
  void Circle(double cx, double cy, double radius);
  // Prints a text with its top-left corner at the pen.
  void Print(std::string_view text, TextEnd end = TextEnd::NewLine);
  // The width and height in pixels of a text in the current font.
  virtual double TextWidth(std::string_view text) = 0;
  virtual double TextHeight(std::string_view text) = 0;
  // The points joined in order by straight lines; leaves the pen where it is.
  void Polyline(const std::vector<SurfacePoint>& points);
  // Every line of the net, first to last, as the polylines of its runs of two or more
  // points, in the order they run; leaves the pen where it is.
  void Polylines(const PolylineNet& net);
  // Our reversal-pattern mark: a small filled arrow pointing up, about 9 pixels wide and 11
  // high, with its tip at (x, tipY); in the fore colour. Leaves the pen where it is.
  void PatternMark(double x, double tipY);

 protected:
  // The clip rectangle changes: what is drawn from now on stays inside it.
  virtual void DoSetClip(const std::optional<ClipRect>& clip) = 0;
  // What an implementation draws, with finite coordinates; the pen state is the one in
  // force for the operation.
  virtual void DoClear(DrawColor background) = 0;
  virtual void DoLine(double x1, double y1, double x2, double y2, const PenState& pen) = 0;
  virtual void DoBox(double x1, double y1, double x2, double y2, BoxKind kind, const PenState& pen) = 0;
  virtual void DoCircle(double cx, double cy, double radius, const PenState& pen) = 0;
  virtual void DoText(std::string_view text, double x, double y, const PenState& pen) = 0;
  virtual void DoPolyline(const std::vector<SurfacePoint>& points, const PenState& pen) = 0;
  // By default each run goes to DoPolyline; a surface may draw the net its own way when
  // the pixels come out the same.
  virtual void DoPolylines(const PolylineNet& net, const PenState& pen);
  virtual void DoPatternMark(double x, double tipY, const PenState& pen) = 0;

 private:
  PenState state_;
  std::optional<ClipRect> clip_;
};

// Narrows a surface's clip to a rectangle (inside the clip already in force) for the
// scope's life, then gives the earlier clip back.
class SurfaceClip {
 public:
  SurfaceClip(DrawSurface& surface, const ClipRect& clip);
  ~SurfaceClip();
  SurfaceClip(const SurfaceClip&) = delete;
  SurfaceClip& operator=(const SurfaceClip&) = delete;

 private:
  DrawSurface& surface_;
  std::optional<ClipRect> earlier_;
};

// The mark's outline, shared by every surface: tip first, then clockwise.
std::vector<SurfacePoint> PatternMarkOutline(std::int32_t x, std::int32_t tipY);

}  // namespace pk
