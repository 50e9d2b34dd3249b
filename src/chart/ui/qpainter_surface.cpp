// QPainter drawing for the chart panes.
#include "chart/ui/qpainter_surface.h"

#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "chart/legend_item.h"
#include "chart/ui/chart_image.h"
#include "core/parallel_parts.h"
#include "indicators/kernel_level.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pk {

namespace {
bool Whole(double v) {
  return v == std::floor(v) && std::abs(v) < 1e9;
}
// An opaque pixel of a 32-bit image.
QRgb Pixel(DrawColor color) {
  const auto c = static_cast<std::uint32_t>(color);
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
// `src` over `dst` with coverage alpha 0..255; both premultiplied, src opaque.
QRgb Blend(QRgb dst, QRgb src, std::uint32_t alpha) {
  const std::uint32_t inverse = 255 - alpha;
  std::uint32_t rb = (src & 0x00FF00FFu) * alpha + (dst & 0x00FF00FFu) * inverse + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((src >> 8) & 0x00FF00FFu) * alpha + ((dst >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return ag | rb;
}

// Sets `count` pixels from `row` to `rgb` with stores that bypass the caches where the
// processor has them; StreamFillDone orders them before what follows.
void StreamFill(QRgb* row, int count, QRgb rgb) {
#if defined(__SSE2__)
  int x = 0;
  for (; x < count && (reinterpret_cast<std::uintptr_t>(row + x) & 15) != 0; ++x) row[x] = rgb;
  const __m128i four = _mm_set1_epi32(static_cast<int>(rgb));
  for (; x + 4 <= count; x += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
  for (; x < count; ++x) row[x] = rgb;
#else
  std::fill(row, row + count, rgb);
#endif
}
// Segments of a net drawn by one thread at the least: far more than it costs to start one.
constexpr std::int64_t kSegmentsPerPart = std::int64_t{1} << 17;

// Bytes of a clear written by one thread at the least.
constexpr std::int64_t kClearBytesPerPart = std::int64_t{1} << 23;

void StreamFillDone() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// One pixel column of a net of polylines: the lines' rows there and in the next column, and
// the rows that may change.
struct NetColumn {
  const std::int32_t* from;
  const std::int32_t* to;
  std::size_t lines;
  std::uint32_t top;
  std::uint32_t rows;  // bottom - top
  std::int32_t row_pixels;
  std::int32_t x;
};

// A step within the rows that moves at most one row: its two end pixels are all it sets.
bool FlatInside(const NetColumn& c, std::size_t k) {
  const auto y1 = static_cast<std::uint32_t>(c.from[k]), y2 = static_cast<std::uint32_t>(c.to[k]);
  return y1 - c.top <= c.rows && y2 - c.top <= c.rows && y2 - y1 + 1u <= 2u;
}

// Sets the end pixels of every flat step of the column (`pixels` is pixel 0 of row 0) and
// lists the other lines in `others`, in order; returns how many.
std::size_t FlatSteps(const NetColumn& c, QRgb* pixels, QRgb rgb, std::uint32_t* others) {
  std::size_t left_over = 0;
  for (std::size_t k = 0; k < c.lines; ++k) {
    if (FlatInside(c, k)) {
      pixels[static_cast<std::ptrdiff_t>(c.from[k]) * c.row_pixels + c.x] = rgb;
      pixels[static_cast<std::ptrdiff_t>(c.to[k]) * c.row_pixels + c.x + 1] = rgb;
    } else {
      others[left_over++] = static_cast<std::uint32_t>(k);
    }
  }
  return left_over;
}

#if defined(__GNUC__) && defined(__x86_64__)
// The offset of a line's pixel in column x from pixel 0 of row 0, in 32 bits as the vector
// lanes work it (unsigned: a line with no point there gives a number that is never used).
std::int32_t PixelOffset(std::int32_t y, std::int32_t row_pixels, std::int32_t x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(row_pixels) +
                                   static_cast<std::uint32_t>(x));
}

// Unsigned a <= b in each lane, as max(a, b) == b.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i AtMost(__m256i a, __m256i b) {
  return _mm256_cmpeq_epi32(_mm256_max_epu32(a, b), b);
}

// As FlatSteps, with the pixel offsets worked eight lines at a time and written in one run
// of stores without a branch per line (which way a line goes is a coin toss): a line left
// to the caller writes a pixel that a flat step sets anyway. `offsets` holds 2 * lines.
[[gnu::target("avx2")]] std::size_t FlatStepsAvx2(const NetColumn& c, QRgb* pixels, QRgb rgb,
                                                  std::int32_t* offsets, std::uint32_t* others) {
  const std::size_t lines = c.lines;
  const __m256i top = _mm256_set1_epi32(static_cast<int>(c.top));
  const __m256i rows = _mm256_set1_epi32(static_cast<int>(c.rows));
  const __m256i two = _mm256_set1_epi32(2);
  const __m256i row_pixels = _mm256_set1_epi32(c.row_pixels);
  const __m256i x = _mm256_set1_epi32(c.x);
  const __m256i next_x = _mm256_set1_epi32(c.x + 1);
  std::size_t left_over = 0;
  std::size_t k = 0;
  for (; k + 8 <= lines; k += 8) {
    const __m256i y1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.from + k));
    const __m256i y2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.to + k));
    const __m256i flat = _mm256_and_si256(
        _mm256_and_si256(AtMost(_mm256_sub_epi32(y1, top), rows), AtMost(_mm256_sub_epi32(y2, top), rows)),
        AtMost(_mm256_sub_epi32(_mm256_add_epi32(y2, _mm256_set1_epi32(1)), y1), two));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets + k),
                        _mm256_add_epi32(_mm256_mullo_epi32(y1, row_pixels), x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets + lines + k),
                        _mm256_add_epi32(_mm256_mullo_epi32(y2, row_pixels), next_x));
    auto other = static_cast<unsigned>(~_mm256_movemask_ps(_mm256_castsi256_ps(flat))) & 0xFFu;
    for (; other != 0; other &= other - 1)
      others[left_over++] = static_cast<std::uint32_t>(k + static_cast<unsigned>(__builtin_ctz(other)));
  }
  for (; k < lines; ++k) {
    offsets[k] = PixelOffset(c.from[k], c.row_pixels, c.x);
    offsets[lines + k] = PixelOffset(c.to[k], c.row_pixels, c.x + 1);
    if (!FlatInside(c, k)) others[left_over++] = static_cast<std::uint32_t>(k);
  }
  if (left_over == lines) return left_over;
  // The first flat line is the first one missing from the ordered list.
  std::size_t flat = 0;
  while (flat < left_over && others[flat] == flat) ++flat;
  for (std::size_t i = 0; i < left_over; ++i) offsets[others[i]] = offsets[lines + others[i]] = offsets[flat];
  for (std::size_t i = 0; i < 2 * lines; ++i) pixels[offsets[i]] = rgb;
  return left_over;
}
#endif

}  // namespace

QColor ToQColor(DrawColor color) {
  const auto c = static_cast<std::uint32_t>(color);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

std::int32_t ChartImageLineHeight() {
  // The fonts do not change while the program runs.
  static const std::int32_t height = [] {
    QImage image = NewChartImage(1, 1);
    QPainter painter(&image);
    QPainterSurface surface(painter);
    return ChartLineHeight(surface);
  }();
  return height;
}

QPainterSurface::QPainterSurface(QPainter& painter, TextWidths* widths)
    : painter_(painter),
      antialiased_(painter.testRenderHint(QPainter::Antialiasing)),
      widths_(widths != nullptr ? *widths : own_widths_) {
  if (painter.hasClipping()) device_clip_ = painter.clipRegion();
  QPaintDevice* device = painter.device();
  const bool plain = !painter.hasClipping() && painter.transform().type() == QTransform::TxNone &&
                     painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                     painter.opacity() == 1.0;
  if (plain && device != nullptr && device->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if ((f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 ||
         f == QImage::Format_RGB32) &&
        image->devicePixelRatio() == 1.0) {
      image_ = image;
      blendable_ = f != QImage::Format_ARGB32;
      bits_ = image->bits();  // the painter has already detached the image
      stride_ = image->bytesPerLine();
      right_ = image->width() - 1;
      bottom_ = image->height() - 1;
    }
  }
}

QPainterSurface::~QPainterSurface() {
  Flush();                                     // and a clear still owed
  if (Clip()) ApplyPainterClip(std::nullopt);  // the painter goes back as it came
}

void QPainterSurface::ApplyPainterClip(const std::optional<ClipRect>& clip) {
  if (device_clip_) painter_.setClipRegion(*device_clip_);
  if (clip) {
    // An empty rectangle (Right <= Left) clips everything away.
    const QRect rect(QPoint(clip->Left, clip->Top), QPoint(clip->Right - 1, clip->Bottom - 1));
    painter_.setClipRect(rect, device_clip_ ? Qt::IntersectClip : Qt::ReplaceClip);
  } else if (!device_clip_) {
    painter_.setClipping(false);
  }
}

void QPainterSurface::DoSetClip(const std::optional<ClipRect>& clip) {
  // Batched lines belong to the clip they were drawn under; a clear owed covers the whole
  // image under any clip.
  FlushLines();
  ApplyPainterClip(clip);
  if (image_ == nullptr) return;
  left_ = 0;
  top_ = 0;
  right_ = image_->width() - 1;
  bottom_ = image_->height() - 1;
  if (clip) {
    left_ = std::max(left_, clip->Left);
    top_ = std::max(top_, clip->Top);
    right_ = std::min(right_, clip->Right - 1);
    bottom_ = std::min(bottom_, clip->Bottom - 1);
  }
}

QPen QPainterSurface::MakePen(const PenKey& key) {
  QPen pen(ToQColor(key.Color));
  if (key.Style == DrawStyle::Dotted) {
    pen.setWidth(1);
    pen.setDashPattern({1, 1});  // every other pixel
  } else {
    pen.setWidth(key.Width);
  }
  return pen;
}

void QPainterSurface::Queue(const PenState& pen) {
  const PenKey key = KeyOf(pen);
  if (!batching_ || !(batch_pen_ == key)) {
    Flush();
    batching_ = true;
    batch_pen_ = key;
  }
}

void QPainterSurface::SettleClear() {
  if (!pending_clear_) return;
  const QRgb rgb = *pending_clear_;
  pending_clear_.reset();
  const int width = image_->width();
  InRowBands([&](int first, int end) {
    for (int y = first; y < end; ++y) StreamFill(Row(y), width, rgb);
  });
}

void QPainterSurface::InRowBands(const std::function<void(int first, int end)>& rows) {
  // Megabytes for a long chart: written past the caches, without reading them in first,
  // and by several processors side by side.
  const int height = image_->height();
  const int parts = PartsFor(static_cast<std::int64_t>(stride_) * height, kClearBytesPerPart);
  RunParts(parts, [&](int part) {
    rows(height * part / parts, height * (part + 1) / parts);
    StreamFillDone();
  });
}

void QPainterSurface::Flush() {
  SettleClear();
  FlushLines();
}

void QPainterSurface::FlushLines() {
  if (!batching_) return;
  painter_.setPen(MakePen(batch_pen_));
  // A chain of thin segments, as a series drawn from the pen, is one polyline: cheaper than
  // separate segments when antialiased.
  bool chain = batch_pen_.Width <= 1 && batch_pen_.Style == DrawStyle::Solid && lines_.size() > 1;
  for (std::size_t i = 1; chain && i < lines_.size(); ++i) chain = lines_[i].p1() == lines_[i - 1].p2();
  if (chain) {
    std::vector<QPointF> points;
    points.reserve(lines_.size() + 1);
    points.push_back(lines_.front().p1());
    for (const QLineF& l : lines_) points.push_back(l.p2());
    painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
  } else if (!lines_.empty()) {
    painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  }
  lines_.clear();
  batching_ = false;
}

void QPainterSurface::FillSpan(int left, int top, int right, int bottom, QRgb rgb, bool dotted) {
  const int first_x = left, first_y = top;
  left = std::max(left, left_);
  top = std::max(top, top_);
  right = std::min(right, right_);
  bottom = std::min(bottom, bottom_);
  if (left > right) return;  // wholly outside: nothing to fill
  for (int y = top; y <= bottom; ++y) {
    QRgb* row = Row(y);
    if (!dotted) {
      std::fill(row + left, row + right + 1, rgb);
      continue;
    }
    // Dots on every other pixel, counted from the line's start.
    const int start = left + (((left - first_x) + (y - first_y)) & 1);
    for (int x = start; x <= right; x += 2) row[x] = rgb;
  }
}

void QPainterSurface::PlotLine(int x1, int y1, int x2, int y2, QRgb rgb, bool smooth) {
  if (!smooth && std::abs(x2 - x1) <= 1 && std::abs(y2 - y1) <= std::abs(x2 - x1) && x1 >= left_ &&
      x1 <= right_ && x2 >= left_ && x2 <= right_ && y1 >= top_ && y1 <= bottom_ && y2 >= top_ &&
      y2 <= bottom_) {
    // A step to the next pixel column (the FishNet at one pixel a bar): the general walk
    // below sets just its two end pixels.
    Row(y1)[x1] = rgb;
    Row(y2)[x2] = rgb;
    return;
  }
  const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
  // Step along the longer axis; the other coordinate is rounded from the exact line.
  int a1 = x_major ? x1 : y1, a2 = x_major ? x2 : y2, b1 = x_major ? y1 : x1, b2 = x_major ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  // The pixels that may change, along and across the stepping axis.
  const int a_lo = x_major ? left_ : top_, a_hi = x_major ? right_ : bottom_;
  const int b_lo = x_major ? top_ : left_, b_hi = x_major ? bottom_ : right_;
  const double slope = a2 == a1 ? 0.0 : static_cast<double>(b2 - b1) / (a2 - a1);
  double from = std::max(a1, a_lo), to = std::min(a2, a_hi);
  // With both ends inside every step's other coordinate is inside too.
  const bool inside = b1 >= b_lo && b1 <= b_hi && b2 >= b_lo && b2 <= b_hi;
  if (slope != 0 && !inside) {
    // Only the steps whose other coordinate lies inside.
    double lo = a1 + (b_lo - 0.5 - b1) / slope, hi = a1 + (b_hi + 0.5 - b1) / slope;
    if (lo > hi) std::swap(lo, hi);
    from = std::max(from, std::floor(lo));
    to = std::min(to, std::ceil(hi));
  }
  const int first = static_cast<int>(from), last = static_cast<int>(to);
  if (first > last) return;
  const auto pixel = [&](int a, int bi) -> QRgb& { return x_major ? Row(bi)[a] : Row(a)[bi]; };
  if (!smooth) {
    double b = b1 + (first - a1) * slope + 0.5;
    for (int a = first; a <= last; ++a, b += slope) {
      const int bi = static_cast<int>(std::floor(b));
      if (bi >= b_lo && bi <= b_hi) pixel(a, bi) = rgb;
    }
    return;
  }
  double b = b1 + (first - a1) * slope;
  for (int a = first; a <= last; ++a, b += slope) {
    const double floor_b = std::floor(b);
    const int bi = static_cast<int>(floor_b);
    const auto upper = static_cast<std::uint32_t>((b - floor_b) * 255 + 0.5);
    if (bi >= b_lo && bi <= b_hi) pixel(a, bi) = Blend(pixel(a, bi), rgb, 255 - upper);
    if (upper != 0 && bi + 1 >= b_lo && bi + 1 <= b_hi)
      pixel(a, bi + 1) = Blend(pixel(a, bi + 1), rgb, upper);
  }
}

bool QPainterSurface::DirectLine(double x1, double y1, double x2, double y2, const PenState& pen) {
  if (!Whole(x1) || !Whole(y1) || !Whole(x2) || !Whole(y2) || image_ == nullptr) return false;
  const bool straight = x1 == x2 || y1 == y2;
  const bool thin = pen.Width <= 1 || pen.Style == DrawStyle::Dotted;
  if (!straight && !(thin && pen.Style == DrawStyle::Solid && (!antialiased_ || Smooth()))) return false;
  Flush();  // what came before lies under this line
  const QRgb rgb = Pixel(pen.ForeColor);
  if (!straight) {
    PlotLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), rgb,
             Smooth());
    return true;
  }
  // A square-capped pen of width w: w pixels across, w / 2 beyond each end.
  const int w = thin ? 1 : pen.Width;
  const int before = w / 2, after = w - 1 - w / 2;
  FillSpan(static_cast<int>(std::min(x1, x2)) - before, static_cast<int>(std::min(y1, y2)) - before,
           static_cast<int>(std::max(x1, x2)) + after, static_cast<int>(std::max(y1, y2)) + after, rgb,
           pen.Style == DrawStyle::Dotted);
  return true;
}

const QFontMetricsF& QPainterSurface::Metrics(const FontSpec& font) {
  if (!font_spec_ || !(*font_spec_ == font)) {
    font_spec_ = font;
    font_ = QFont(QString::fromStdString(font.Name));
    font_.setPointSizeF(font.Size > 0 ? font.Size : 8);
    font_.setBold(font.Bold);
    metrics_.emplace(font_, painter_.device());
    painter_has_font_ = false;
  }
  return *metrics_;
}

template <typename Measure>
double TextWidths::Width(const FontSpec& font, std::pair<int, int> dpi, std::string_view text,
                         const Measure& measure) {
  if (dpi != dpi_ || texts_ >= kMostTexts) {
    fonts_.clear();
    texts_ = 0;
    dpi_ = dpi;
  }
  auto in_font =
      std::find_if(fonts_.begin(), fonts_.end(), [&font](const auto& f) { return f.first == font; });
  if (in_font == fonts_.end()) in_font = fonts_.insert(fonts_.end(), {font, {}});
  const auto [it, added] = in_font->second.try_emplace(std::string(text), 0.0);
  if (added) {
    it->second = measure();
    ++texts_;
  }
  return it->second;
}

double QPainterSurface::TextWidth(std::string_view text) {
  const FontSpec& font = State().Font;
  const QFontMetricsF& metrics = Metrics(font);
  const QPaintDevice* device = painter_.device();
  const std::pair<int, int> dpi =
      device != nullptr ? std::pair{device->logicalDpiX(), device->logicalDpiY()} : std::pair{0, 0};
  return widths_.Width(font, dpi, text, [&] {
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  });
}

double QPainterSurface::TextHeight(std::string_view) {
  return Metrics(State().Font).height();
}

void QPainterSurface::DoClear(DrawColor background) {
  drawn_ = true;
  // A clear still owed would be written over whole: only the new one is owed.
  pending_clear_.reset();
  Flush();
  if (image_ != nullptr) {
    // Owed until the next drawing: a filled box next (the plot area) is written in the
    // same pass, so its pixels are not written twice.
    pending_clear_ = Pixel(background);
    return;
  }
  if (Clip()) ApplyPainterClip(std::nullopt);  // the whole surface, whatever the clip
  const QPaintDevice* device = painter_.device();
  painter_.fillRect(QRect(0, 0, device->width(), device->height()), ToQColor(background));
  if (Clip()) ApplyPainterClip(Clip());
}

void QPainterSurface::DoLine(double x1, double y1, double x2, double y2, const PenState& pen) {
  drawn_ = true;
  if (DirectLine(x1, y1, x2, y2, pen)) return;
  Queue(pen);
  lines_.emplace_back(x1, y1, x2, y2);
}

void QPainterSurface::DoBox(double x1, double y1, double x2, double y2, BoxKind kind, const PenState& pen) {
  drawn_ = true;
  const QRectF rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  if (kind == BoxKind::Filled && ClearWithBox(rect, pen.ForeColor)) return;
  Flush();
  if (kind == BoxKind::Filled) {
    if (!DirectFill(rect, pen.ForeColor)) painter_.fillRect(rect, ToQColor(pen.ForeColor));
    return;
  }
  if (pen.Fill == FillStyle::Solid && !DirectFill(rect, pen.FillColor))
    painter_.fillRect(rect, ToQColor(pen.FillColor));
  painter_.setPen(MakePen(KeyOf(pen)));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(rect);
}

bool QPainterSurface::ClearWithBox(const QRectF& rect, DrawColor color) {
  if (!pending_clear_ || batching_ || !Whole(rect.left()) || !Whole(rect.top()) || !Whole(rect.right()) ||
      !Whole(rect.bottom()))
    return false;
  const QRgb background = *pending_clear_;
  pending_clear_.reset();
  // The box's pixels as DirectFill sets them, the rest of the image as the clear does.
  const int left = std::max(static_cast<int>(rect.left()), left_);
  const int right = std::min(static_cast<int>(rect.right()) - 1, right_);
  const int top = std::max(static_cast<int>(rect.top()), top_);
  const int bottom = std::min(static_cast<int>(rect.bottom()) - 1, bottom_);
  const QRgb rgb = Pixel(color);
  const int width = image_->width();
  const bool any = left <= right && top <= bottom;
  InRowBands([&](int first, int end) {
    for (int y = first; y < end; ++y) {
      QRgb* const row = Row(y);
      if (!any || y < top || y > bottom) {
        StreamFill(row, width, background);
        continue;
      }
      StreamFill(row, left, background);
      StreamFill(row + left, right - left + 1, rgb);
      StreamFill(row + right + 1, width - right - 1, background);
    }
  });
  return true;
}

bool QPainterSurface::DirectFill(const QRectF& rect, DrawColor color) {
  if (image_ == nullptr || !Whole(rect.left()) || !Whole(rect.top()) || !Whole(rect.right()) ||
      !Whole(rect.bottom()))
    return false;
  // Whole corners: the pixels left..right - 1 and top..bottom - 1, as the painter fills them.
  const int left = std::max(static_cast<int>(rect.left()), left_);
  const int right = std::min(static_cast<int>(rect.right()) - 1, right_);
  const int top = std::max(static_cast<int>(rect.top()), top_);
  const int bottom = std::min(static_cast<int>(rect.bottom()) - 1, bottom_);
  if (left > right || top > bottom) return true;
  const QRgb rgb = Pixel(color);
  const int width = right - left + 1;
  // A large area goes past the caches (a long chart's background is megabytes).
  if (static_cast<std::int64_t>(width) * (bottom - top + 1) < (std::int64_t{1} << 16)) {
    for (int y = top; y <= bottom; ++y) std::fill(Row(y) + left, Row(y) + right + 1, rgb);
    return true;
  }
  for (int y = top; y <= bottom; ++y) StreamFill(Row(y) + left, width, rgb);
  StreamFillDone();
  return true;
}

void QPainterSurface::DoCircle(double cx, double cy, double radius, const PenState& pen) {
  drawn_ = true;
  if (radius < 1) {
    // A circle smaller than a pixel is a dot of the pen, filled or not.
    if (pen.Width <= 1 && Whole(cx) && Whole(cy) && image_ != nullptr) {
      Flush();
      if (cx >= left_ && cy >= top_ && cx <= right_ && cy <= bottom_)
        Row(static_cast<int>(cy))[static_cast<int>(cx)] = Pixel(pen.ForeColor);
      return;
    }
    Queue(pen);
    lines_.emplace_back(cx, cy, cx, cy);
    return;
  }
  Flush();
  painter_.setPen(MakePen(KeyOf(pen)));
  painter_.setBrush(pen.Fill == FillStyle::Solid ? QBrush(ToQColor(pen.FillColor)) : QBrush(Qt::NoBrush));
  painter_.drawEllipse(QPointF(cx, cy), radius, radius);
}

void QPainterSurface::DoText(std::string_view text, double x, double y, const PenState& pen) {
  drawn_ = true;
  Flush();
  const QFontMetricsF& metrics = Metrics(pen.Font);
  if (!painter_has_font_) {
    painter_.setFont(font_);
    painter_has_font_ = true;
  }
  painter_.setPen(ToQColor(pen.ForeColor));
  painter_.drawText(QPointF(x, y + metrics.ascent()),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QPainterSurface::DoPolyline(const std::vector<SurfacePoint>& points, const PenState& pen) {
  drawn_ = true;
  if (image_ != nullptr && (!antialiased_ || Smooth()) && pen.Width <= 1 && pen.Style == DrawStyle::Solid) {
    // Thin lines go straight to the pixels.
    Flush();
    const QRgb rgb = Pixel(pen.ForeColor);
    for (std::size_t i = 1; i < points.size(); ++i)
      PlotLine(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y, rgb, Smooth());
    return;
  }
  if (pen.Width > 1) {
    // Wide pens draw segment by segment: a wide drawPolyline is several times slower.
    for (std::size_t i = 1; i < points.size(); ++i)
      DoLine(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y, pen);
    return;
  }
  Flush();
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  painter_.setPen(MakePen(KeyOf(pen)));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolyline(polygon);
}

void QPainterSurface::SteepStep(int x1, int y1, int x2, int y2, QRgb rgb) {
  // As PlotLine walks it: down the rows from the upper end, b the column rounded from the
  // exact line. The first half of the rows falls in the upper end's column, the rest in the
  // other; only with an even number of steps does the middle row depend on how the sum of
  // the column steps rounds, so that sum is worked as the walk works it.
  const int a1 = std::min(y1, y2), a2 = std::max(y1, y2);
  const int b1 = y1 < y2 ? x1 : x2, b2 = y1 < y2 ? x2 : x1;
  const int steps = a2 - a1;
  int upper = (steps - 1) / 2;  // rows a1 .. a1 + upper in column b1
  if (steps % 2 == 0) {
    const double slope = static_cast<double>(b2 - b1) / steps;
    double b = b1 + 0.5;
    for (int a = 0; a < steps / 2; ++a) b += slope;
    upper = b >= b1 && b < b1 + 1 ? steps / 2 : steps / 2 - 1;  // floor(b) == b1
  }
  const qsizetype row_pixels = stride_ / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* pixel = Row(a1) + b1;
  for (int a = a1; a <= a1 + upper; ++a, pixel += row_pixels) *pixel = rgb;
  pixel += b2 - b1;
  for (int a = a1 + upper + 1; a <= a2; ++a, pixel += row_pixels) *pixel = rgb;
}

void QPainterSurface::DoPolylines(const PolylineNet& net, const PenState& pen) {
  drawn_ = true;
  if (image_ == nullptr || antialiased_ || pen.Width > 1 || pen.Style != DrawStyle::Solid) {
    DrawSurface::DoPolylines(net, pen);  // blended pixels depend on the drawing order
    return;
  }
  // Opaque pixels of one colour come out the same in any order, so the segments go column
  // by column, in runs of columns side by side. With the columns from left to right, two
  // neighbouring runs share only the pixel column where they meet: the segment that starts
  // a run is drawn after them all, so no pixel is written by two threads at once.
  Flush();
  const QRgb rgb = Pixel(pen.ForeColor);
  const std::size_t segments = net.X.size() < 2 ? 0 : net.X.size() - 1;
  bool rising = true;
  for (std::size_t c = 0; c < segments; ++c) rising = rising && net.X[c] < net.X[c + 1];
  const int parts = rising ? PartsFor(static_cast<std::int64_t>(segments) * net.Lines, kSegmentsPerPart) : 1;
  const auto run_start = [&](int part) { return segments * static_cast<std::size_t>(part) / parts; };
  RunParts(parts, [&](int part) {
    NetColumns(net, rgb, run_start(part) + (part > 0 ? 1 : 0), run_start(part + 1));
  });
  for (int part = 1; part < parts; ++part) NetColumns(net, rgb, run_start(part), run_start(part) + 1);
}

void QPainterSurface::NetColumns(const PolylineNet& net, QRgb rgb, std::size_t first, std::size_t end) {
  // Each segment is set as PlotLine sets it. A step to the neighbouring pixel column (one
  // pixel a bar) that stays inside sets its two end pixels, or for a steep step the rows
  // between in one column or the other.
  const std::size_t lines = static_cast<std::size_t>(net.Lines);
  // Kept in locals: the pixel stores could otherwise alias the members.
  const qsizetype row_pixels = stride_ / static_cast<qsizetype>(sizeof(QRgb));
  const auto top = static_cast<std::uint32_t>(top_);
  const std::uint32_t rows = static_cast<std::uint32_t>(bottom_) - top;
  // Unsigned, a row above the clip or no point at all lies past the last row.
  const auto row_inside = [&](std::int32_t y) { return static_cast<std::uint32_t>(y) - top <= rows; };
  // Pixel offsets from row 0 in 32 bits, worked in vectors where the processor has them.
  const bool vectors = ActiveKernelLevel() != KernelLevel::Portable &&
                       static_cast<std::int64_t>(row_pixels) * image_->height() < (std::int64_t{1} << 31);
  std::vector<std::int32_t> offsets(vectors ? 2 * lines : 0);
  std::vector<std::uint32_t> others(lines);
  for (std::size_t c = first; c < end; ++c) {
    const int x1 = net.X[c], x2 = net.X[c + 1];
    const std::int32_t* from = net.Y.data() + c * lines;
    const std::int32_t* to = from + lines;
    const auto other = [&](std::size_t k) {
      if (from[k] != PolylineNet::kNoPoint && to[k] != PolylineNet::kNoPoint)
        PlotLine(x1, from[k], x2, to[k], rgb, false);
    };
    if (!(x2 == x1 + 1 && x1 >= left_ && x2 <= right_ && top_ <= bottom_)) {
      for (std::size_t k = 0; k < lines; ++k) other(k);
      continue;
    }
    const NetColumn column{from, to, lines, top, rows, static_cast<std::int32_t>(row_pixels), x1};
    auto* const pixels = reinterpret_cast<QRgb*>(bits_);
    std::size_t left_over = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (vectors)
      left_over = FlatStepsAvx2(column, pixels, rgb, offsets.data(), others.data());
    else
#endif
      left_over = FlatSteps(column, pixels, rgb, others.data());
    for (std::size_t i = 0; i < left_over; ++i) {
      const std::uint32_t k = others[i];
      if (row_inside(from[k]) && row_inside(to[k]))
        SteepStep(x1, from[k], x2, to[k], rgb);
      else
        other(k);
    }
  }
}

void QPainterSurface::DoPatternMark(double x, double tipY, const PenState& pen) {
  drawn_ = true;
  Flush();
  const auto outline = PatternMarkOutline(qRound(x), qRound(tipY));
  QPolygon polygon(static_cast<int>(outline.size()));
  for (std::size_t i = 0; i < outline.size(); ++i)
    polygon.setPoint(static_cast<int>(i), outline[i].X, outline[i].Y);
  painter_.setPen(ToQColor(pen.ForeColor));
  painter_.setBrush(ToQColor(pen.ForeColor));
  painter_.drawPolygon(polygon);
}

}  // namespace pk
