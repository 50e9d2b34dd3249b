// The chart drawing surface over QPainter: a QImage or a widget's backing image. Runs of
// line segments in one pen go to the painter in one drawLines call, in drawing order.
// On a 32-bit image that the painter neither clips nor transforms, the pixels of the bulk
// of a chart are written directly, in drawing order: horizontal and vertical lines (bars,
// close ticks, grid and time marks), thin lines (antialiased when the painter is) and
// sub-pixel dots, without one painter call each; a net of thin polylines column by column. A clip rectangle
// bounds both the painter and the direct writes.
#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart/draw_surface.h"

namespace pk {

// The one place a stored colour (0x00BBGGRR) becomes a QColor.
QColor ToQColor(DrawColor color);

// The height of a line of the chart font on a chart image (chart/ui/chart_image.h), in whole pixels: the room
// the pane layout keeps for the chart's texts with the fonts of this machine.
std::int32_t ChartImageLineHeight();

// Text widths as measured on surfaces of one kind of device (the same resolution), each
// text once per font: a chart window's redraws measure the same header items, legends and
// scale values again and again. Kept by whoever makes those surfaces.
class TextWidths {
 public:
  TextWidths() = default;
  TextWidths(const TextWidths&) = delete;
  TextWidths& operator=(const TextWidths&) = delete;

 private:
  friend class QPainterSurface;
  static constexpr std::size_t kMostTexts = 1024;  // beyond it the memo starts again
  // The width of `text` in `font` on a device of `dpi` dots per inch (across, down),
  // measured by `measure` when not known yet.
  template <typename Measure>
  double Width(const FontSpec& font, std::pair<int, int> dpi, std::string_view text, const Measure& measure);

  std::pair<int, int> dpi_;
  std::size_t texts_ = 0;
  std::vector<std::pair<FontSpec, std::unordered_map<std::string, double>>> fonts_;
};

class QPainterSurface final : public DrawSurface {
 public:
  // The painter must be active on its device for the surface's whole life; its clipping,
  // transform, composition mode, opacity and antialiasing are taken as they are now.
  // `widths`, when given, keeps the texts measured beyond the surface's life.
  explicit QPainterSurface(QPainter& painter, TextWidths* widths = nullptr);
  ~QPainterSurface() override;
  QPainterSurface(const QPainterSurface&) = delete;
  QPainterSurface& operator=(const QPainterSurface&) = delete;

  // Hands batched segments to the painter; done before every other operation and at the end.
  void Flush();
  // Writes the clear owed, if any, so that the device shows what was drawn so far.
  void SettleClear();
  // Whether anything was drawn or cleared since the surface was made.
  bool Drawn() const { return drawn_; }

  double TextWidth(std::string_view text) override;
  double TextHeight(std::string_view text) override;

 protected:
  void DoSetClip(const std::optional<ClipRect>& clip) override;
  void DoClear(DrawColor background) override;
  void DoLine(double x1, double y1, double x2, double y2, const PenState& pen) override;
  void DoBox(double x1, double y1, double x2, double y2, BoxKind kind, const PenState& pen) override;
  void DoCircle(double cx, double cy, double radius, const PenState& pen) override;
  void DoText(std::string_view text, double x, double y, const PenState& pen) override;
  void DoPolyline(const std::vector<SurfacePoint>& points, const PenState& pen) override;
  void DoPolylines(const PolylineNet& net, const PenState& pen) override;
  void DoPatternMark(double x, double tipY, const PenState& pen) override;

 private:
  struct PenKey {
    DrawColor Color = 0;
    std::int32_t Width = 1;
    DrawStyle Style = DrawStyle::Solid;
    bool operator==(const PenKey&) const = default;
  };

  static PenKey KeyOf(const PenState& pen) { return {pen.ForeColor, pen.Width, pen.Style}; }
  static QPen MakePen(const PenKey& key);
  void Queue(const PenState& pen);
  // Hands batched segments to the painter (none are batched while a clear is owed).
  void FlushLines();
  const QFontMetricsF& Metrics(const FontSpec& font);

  // Direct pixel writes; each returns false when the painter has to draw instead.
  bool DirectLine(double x1, double y1, double x2, double y2, const PenState& pen);
  void FillSpan(int left, int top, int right, int bottom, QRgb rgb, bool dotted);
  // A solid rectangle with whole corners, within the clip.
  bool DirectFill(const QRectF& rect, DrawColor color);
  // Such a rectangle and the clear owed, in one pass over the image; false when no clear is
  // owed or the rectangle is not one DirectFill sets.
  bool ClearWithBox(const QRectF& rect, DrawColor color);
  // Calls rows(first, end) for bands of the image's rows that together cover it, side by
  // side for a large image; the streamed stores are done when it returns.
  void InRowBands(const std::function<void(int first, int end)>& rows);
  // A thin line; smooth: antialiased, each step shared between the two nearest pixels.
  void PlotLine(int x1, int y1, int x2, int y2, QRgb rgb, bool smooth);
  // PlotLine's pixels of a line to the next pixel column over two or more rows, both ends
  // inside.
  void SteepStep(int x1, int y1, int x2, int y2, QRgb rgb);
  // Segments first .. end - 1 of a net (each from column c to c + 1), in one colour.
  void NetColumns(const PolylineNet& net, QRgb rgb, std::size_t first, std::size_t end);
  bool Smooth() const { return antialiased_ && blendable_; }
  // Sets the painter's clip: the device's own, narrowed to `clip` when there is one.
  void ApplyPainterClip(const std::optional<ClipRect>& clip);

  QPainter& painter_;
  QImage* image_ = nullptr;  // the device, when its pixels can be written directly
  bool antialiased_ = false;
  bool blendable_ = false;  // pixels hold premultiplied colour, so coverage blends simply
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + stride_ * y); }
  // The pixels direct writes may change, inclusive: the image within the clip (kept, not
  // asked for, since PlotLine runs per segment).
  int left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;
  // The background of a clear of the whole image not yet written: every drawing but a
  // filled box writes it first.
  std::optional<QRgb> pending_clear_;
  std::optional<QRegion> device_clip_;  // the clip the painter came with
  bool batching_ = false;
  PenKey batch_pen_;
  std::vector<QLineF> lines_;
  std::optional<FontSpec> font_spec_;
  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  TextWidths own_widths_;
  TextWidths& widths_;
  bool painter_has_font_ = false;
  bool drawn_ = false;
};

}  // namespace pk
