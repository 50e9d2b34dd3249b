// FishNet drawing: the averages of all lengths worked side by side, bar by bar, into one
// net of polylines per batch of lengths.
#include "chart/fishnet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/polygon.h"
#include "core/parallel_parts.h"
#include "indicators/indicator_series.h"
#include "indicators/kernel_level.h"
#include "indicators/lane_vectors.h"
#include "indicators/moving_averages.h"

namespace pk {

FishNetRange UsableFishNetRange(const FishNetRange& range) {
  if (range.Step < 1 || range.Shortest < 1) return FishNetRange{1, 250, 1};
  return range;
}

namespace {

// Lengths drawn as one net: bounds the memory whatever range is asked for.
constexpr std::int64_t kNetLines = 256;
// Values of a net worked by one part at the least: far more than it costs to start a thread.
constexpr std::int64_t kValuesPerPart = std::int64_t{1} << 17;
// Below this length a float division of the window sum rounds as the double one would.
constexpr std::int64_t kFloatDivisionBelow = std::int64_t{1} << 24;

// The lines are worked several at a time in vectors of L lanes: 4 (an SSE2 register of
// floats) anywhere, 8 where the processor has AVX2. Every array is padded to whole groups.
#define PK_INLINE [[gnu::always_inline]] inline
constexpr int kMostLanes = 8;

template <int L>
struct Lanes : LaneVectors<L> {
  static std::size_t Padded(int n) { return static_cast<std::size_t>((n + L - 1) / L * L); }
};

// Where the values of one bar land: the pixel row of each line, or no point where the
// value does not lie strictly inside the axis. `values` and `rows` hold Padded(lines).
struct ColumnPixels {
  float axis_min;
  float axis_max;
  std::int32_t plot_bottom;
  float pixels_per_unit;

  template <int L>
  PK_INLINE void Rows(const float* values, int lines, std::int32_t* rows) const {
    using Floats = typename Lanes<L>::Floats;
    using Ints = typename Lanes<L>::Ints;
    constexpr float kShift = 12582912.0f;  // as RoundToPixel: 1.5 x 2^23
    const auto bottom = static_cast<float>(plot_bottom);
    Ints far = {};
    for (int k = 0; k < lines; k += L) {
      Floats v;
      std::memcpy(&v, values + k, sizeof v);
      const Floats y = bottom - (v - axis_min) * pixels_per_unit;
      const Ints inside = (axis_min < v) & (v < axis_max);
      const Ints near = (y > -4194304.0f) & (y < 4194304.0f);  // no number: not near
      far |= inside & ~near;
      Ints rounded = __builtin_convertvector((y + kShift) - kShift, Ints) & near;
      rounded = (rounded & inside) | (PolylineNet::kNoPoint & ~inside);
      std::memcpy(rows + k, &rounded, sizeof rounded);
    }
    bool any_far = false;
    for (int lane = 0; lane < L; ++lane) any_far |= far[lane] != 0;
    if (!any_far) return;
    for (int k = 0; k < lines; ++k) {
      const float v = values[k];
      if (axis_min < v && v < axis_max)
        rows[k] = RoundToPixel(static_cast<float>(plot_bottom - (v - axis_min) * pixels_per_unit));
    }
  }
};

// How many of the lengths shortest, shortest + step, ... (lines of them) the series reaches.
int ReachedLengths(int count, std::int64_t shortest, std::int64_t step, int lines) {
  int reached = 0;
  while (reached < lines && shortest + reached * step <= count) ++reached;
  return reached;
}

// Where the side-by-side averages stand after a bar: the carried sums of the lines whose
// window has started, and the running sum of every close so far; the same at every level.
struct AveragesAt {
  int bar = 0;
  int window = 0;
  float prefix = 0;
  std::vector<float> sum;
};

// Simple moving averages of the close for the lengths shortest, shortest + step, ... side
// by side, each value exactly as SmaOfClose gives it: while a length's first window fills,
// the running sum of all closes so far over the bars counted, then the carried window sum
// over the length. Lengths beyond the series are zero throughout, as SmaOfClose leaves them.
template <int L>
class SideBySideAverages {
  using Floats = typename Lanes<L>::Floats;
  using Doubles = typename Lanes<L>::Doubles;

 public:
  // `reversed_close[count - i]` is the close of bar i, followed by kMostLanes zeros.
  PK_INLINE SideBySideAverages(const std::vector<float>& reversed_close, int count, std::int64_t shortest,
                               std::int64_t step, int lines)
      : reversed_(reversed_close),
        count_(count),
        shortest_(shortest),
        step_(step),
        computed_(ReachedLengths(count, shortest, step, lines)),
        value_(Lanes<L>::Padded(lines), 0.0f) {
    sum_.assign(Lanes<L>::Padded(computed_), 0.0f);
    divisor_.assign(Lanes<L>::Padded(computed_), 1.0f);
    for (int k = 0; k < computed_; ++k) divisor_[static_cast<std::size_t>(k)] = static_cast<float>(Length(k));
    // The lengths grow with k: the float division serves only when the longest is below.
    if (computed_ > 0) float_division_ = Length(computed_ - 1) < kFloatDivisionBelow;
  }

  std::int64_t Length(int k) const { return shortest_ + k * step_; }
  int Bar() const { return bar_; }

  AveragesAt At() const { return {bar_, window_, prefix_, {sum_.begin(), sum_.begin() + window_}}; }
  // Goes on from where another run stood: the lanes past the window are set afresh when
  // their window starts.
  void Resume(const AveragesAt& at) {
    bar_ = at.bar;
    window_ = at.window;
    prefix_ = at.prefix;
    std::copy(at.sum.begin(), at.sum.end(), sum_.begin());
  }

  // Steps to the next bar (the first call: bar 1).
  PK_INLINE void Next() {
    ++bar_;
    while (window_ < computed_ && Length(window_) < bar_) sum_[static_cast<std::size_t>(window_++)] = prefix_;
    const float incoming = Close(bar_);
    prefix_ = static_cast<float>(static_cast<double>(prefix_) + incoming);
    // Close(bar - n) for line k lies at reversed[count - bar + n].
    const float* outgoing = reversed_.data() + (count_ - bar_ + shortest_);
    float* sum = sum_.data();
    if (step_ == 1) {
      // Whole groups: the lanes past the window read the zeros after the closes, and
      // their sums are set afresh when their window starts.
      for (int k = 0; k < window_; k += L) {
        Floats s, out;
        std::memcpy(&s, sum + k, sizeof s);
        std::memcpy(&out, outgoing + k, sizeof out);
        const Doubles t = __builtin_convertvector(s, Doubles) + static_cast<double>(incoming) -
                          __builtin_convertvector(out, Doubles);
        s = __builtin_convertvector(t, Floats);
        std::memcpy(sum + k, &s, sizeof s);
      }
    } else {
      for (int k = 0; k < window_; ++k)
        sum[k] = static_cast<float>(static_cast<double>(sum[k]) + incoming - outgoing[k * step_]);
    }
  }

  // The values of every line at the bar reached by Next, padded to whole groups.
  PK_INLINE const float* Values() {
    float* value = value_.data();
    const float* sum = sum_.data();
    if (float_division_) {
      for (int k = 0; k < window_; k += L) {
        Floats s, d;
        std::memcpy(&s, sum + k, sizeof s);
        std::memcpy(&d, divisor_.data() + k, sizeof d);
        s /= d;
        std::memcpy(value + k, &s, sizeof s);
      }
    } else {
      for (int k = 0; k < window_; ++k)
        value[k] = static_cast<float>(static_cast<double>(sum[k]) / static_cast<double>(Length(k)));
    }
    const float filling = static_cast<float>(static_cast<double>(prefix_) / bar_);
    std::fill(value + window_, value + computed_, filling);
    const auto worked = static_cast<std::ptrdiff_t>(Lanes<L>::Padded(window_));
    if (worked > computed_) std::fill(value + computed_, value + worked, 0.0f);
    return value;
  }

  // Zeros for every line: a bar outside the series.
  const float* Zeros() {
    std::fill(value_.begin(), value_.end(), 0.0f);
    return value_.data();
  }

 private:
  float Close(int bar) const { return reversed_[static_cast<std::size_t>(count_ - bar)]; }

  const std::vector<float>& reversed_;
  int count_;
  std::int64_t shortest_;
  std::int64_t step_;
  int computed_;  // lines whose length the series reaches
  bool float_division_ = true;
  int bar_ = 0;
  int window_ = 0;  // lines k < window_ carry a window sum; the others are still filling
  float prefix_ = 0;
  std::vector<float> sum_;
  std::vector<float> divisor_;
  std::vector<float> value_;
};

// One batch of lengths: the net's rows for the visible bars first .. last, or a part of them.
struct NetBatch {
  const std::vector<float>* reversed_close;
  int count;
  std::int64_t shortest;
  std::int64_t step;
  int lines;
  int first;
  int last;
  ColumnPixels pixels;
  std::int32_t* y;  // the rows of bar `first`, line by line, then those of the next bar
  // A part: the averages go on from `resume` (from bar 1 without one) and write the rows of
  // the bars up to `until`; `outside`: also the visible bars outside the series.
  const AveragesAt* resume = nullptr;
  int until = 0;
  bool outside = true;
  // A walk instead: where the averages stand after each of these bars, in order.
  const std::vector<int>* stops = nullptr;
  std::vector<AveragesAt>* stood = nullptr;
};

template <int L>
PK_INLINE void FillNet(const NetBatch& b) {
  SideBySideAverages<L> averages(*b.reversed_close, b.count, b.shortest, b.step, b.lines);
  if (b.stops != nullptr) {
    for (const int stop : *b.stops) {
      while (averages.Bar() < stop) averages.Next();
      b.stood->push_back(averages.At());
    }
    return;
  }
  if (b.resume != nullptr) averages.Resume(*b.resume);
  std::vector<std::int32_t> rows(Lanes<L>::Padded(b.lines));
  const auto column = [&](int bar) { return b.y + static_cast<std::ptrdiff_t>(bar - b.first) * b.lines; };
  // The averages run from bar 1 forward, so the bars after the last visible one are not needed.
  const int last_bar = std::min(b.count, b.last);
  for (int bar = b.first; b.outside && bar <= b.last; ++bar) {
    if (bar >= 1 && bar <= last_bar) continue;
    b.pixels.Rows<L>(averages.Zeros(), b.lines, rows.data());
    std::copy_n(rows.data(), b.lines, column(bar));
  }
  for (int bar = averages.Bar() + 1; bar <= std::min(last_bar, b.until); ++bar) {
    averages.Next();
    if (bar < b.first) continue;
    b.pixels.Rows<L>(averages.Values(), b.lines, rows.data());
    std::copy_n(rows.data(), b.lines, column(bar));
  }
}

void FillNetPortable(const NetBatch& b) {
  FillNet<4>(b);
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void FillNetAvx2(const NetBatch& b) {
  FillNet<8>(b);
}
#endif

void FillNetRows(const NetBatch& b) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (ActiveKernelLevel() != KernelLevel::Portable) return FillNetAvx2(b);
#endif
  FillNetPortable(b);
}

// The net's rows in parts side by side, each part a run of bars: the carried sums depend on
// every bar before, so a walk that only carries them finds where each part starts first.
void FillNetInParts(const NetBatch& whole) {
  const int last_bar = std::min(whole.count, whole.last);
  const int from = std::max(whole.first, 1);
  const int bars = std::max(0, last_bar - from + 1);
  const int parts = PartsFor(static_cast<std::int64_t>(bars) * whole.lines, kValuesPerPart);
  std::vector<int> stops;  // the last bar before each part but the first
  for (int part = 1; part < parts; ++part) stops.push_back(from - 1 + bars * part / parts);
  std::vector<AveragesAt> stood;
  if (!stops.empty()) {
    NetBatch walk = whole;
    walk.stops = &stops;
    walk.stood = &stood;
    FillNetRows(walk);
  }
  RunParts(parts, [&](int part) {
    NetBatch b = whole;
    b.resume = part > 0 ? &stood[static_cast<std::size_t>(part - 1)] : nullptr;
    b.until = part + 1 < parts ? stops[static_cast<std::size_t>(part)] : last_bar;
    b.outside = part == 0;
    FillNetRows(b);
  });
}

}  // namespace

void DrawFishNet(const PlotArea& area, const PriceSeries& bars, float axisMin, float axisMax, DrawColor color,
                 const FishNetRange& range, const IndicatorContext& context) {
  if (area.Surface == nullptr) return;
  DrawSurface& surface = *area.Surface;
  surface.SetFillStyle(FillStyle::Transparent);
  surface.SetForeColor(color);
  surface.SetDrawStyle(DrawStyle::Solid);

  const FishNetRange r = UsableFishNetRange(range);
  const int count = BarCount(bars);
  IndicatorContext quiet = context;
  quiet.quiet = true;
  // Index count - i holds the close of bar i, so each line's outgoing closes lie side by side.
  std::vector<float> reversed_close(static_cast<std::size_t>(count) + 1 + kMostLanes, 0.0f);
  for (int i = 1; i <= count; ++i) reversed_close[static_cast<std::size_t>(count - i)] = bars[i].Close;

  const int columns = std::max(0, area.Last - area.First + 1);
  PolylineNet net;
  // The rows of the last drawing's net are kept for the next one: every value is written
  // afresh, and a new net of megabytes would be cleared and paged in at every paint.
  thread_local std::vector<std::int32_t> kept_rows;
  net.Y.swap(kept_rows);
  struct GiveBack {
    std::vector<std::int32_t>& from;
    ~GiveBack() { kept_rows.swap(from); }
  } give_back{net.Y};
  for (int i = 0; i < columns; ++i)
    net.X.push_back(RoundToPixel(
        static_cast<float>(area.Pitch * static_cast<float>(i) + static_cast<float>(area.PlotLeft))));
  const ColumnPixels pixels{axisMin, axisMax, area.PlotBottom, area.PixelsPerUnit};

  for (std::int64_t shortest = r.Shortest; shortest <= r.Longest; shortest += kNetLines * r.Step) {
    const int lines =
        static_cast<int>(std::min<std::int64_t>(kNetLines, (r.Longest - shortest) / r.Step + 1));
    const int reached = ReachedLengths(count, shortest, r.Step, lines);
    if (reached < lines && quiet.showIndicatorErrors) {
      // The too-few-prices message, once per drawing: the call is made for its box alone.
      IndicatorSeries unused;
      (void)SmaOfClose(bars, unused, static_cast<int>(shortest + reached * r.Step), count, quiet);
      quiet.showIndicatorErrors = false;
    }
    if (columns == 0) continue;
    net.Lines = lines;
    net.Y.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(lines));
    FillNetInParts(
        {&reversed_close, count, shortest, r.Step, lines, area.First, area.Last, pixels, net.Y.data()});
    surface.Polylines(net);
  }
}

}  // namespace pk
