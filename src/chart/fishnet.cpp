// FishNet drawing: the averages of all lengths worked side by side, bar by bar, into one
// net of polylines per batch of lengths.
#include "chart/fishnet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/polygon.h"
#include "indicators/indicator_series.h"
#include "indicators/kernel_level.h"
#include "indicators/moving_averages.h"

namespace pk {

FishNetRange UsableFishNetRange(const FishNetRange& range) {
  if (range.Step < 1 || range.Shortest < 1) return FishNetRange{1, 250, 1};
  return range;
}

namespace {

// Lengths drawn as one net: bounds the memory whatever range is asked for.
constexpr std::int64_t kNetLines = 256;
// Below this length a float division of the window sum rounds as the double one would.
constexpr std::int64_t kFloatDivisionBelow = std::int64_t{1} << 24;

// The lines are worked several at a time in vectors of L lanes: 4 (an SSE2 register of
// floats) anywhere, 8 where the processor has AVX2. Every array is padded to whole groups.
#define PK_INLINE [[gnu::always_inline]] inline
constexpr int kMostLanes = 8;

template <int L>
struct Lanes;
#define PK_LANES(L)                                                                            \
  template <>                                                                                  \
  struct Lanes<L> {                                                                            \
    typedef float Floats __attribute__((vector_size(L * sizeof(float))));                      \
    typedef double Doubles __attribute__((vector_size(L * sizeof(double))));                   \
    typedef std::int32_t Ints __attribute__((vector_size(L * sizeof(std::int32_t))));          \
    static std::size_t Padded(int n) { return static_cast<std::size_t>((n + L - 1) / L * L); } \
  };
PK_LANES(4)
PK_LANES(8)
#undef PK_LANES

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

// One batch of lengths: the net's rows for the visible bars first .. last.
struct NetBatch {
  const std::vector<float>* reversed_close;
  int count;
  std::int64_t shortest;
  std::int64_t step;
  int lines;
  int first;
  int last;
  ColumnPixels pixels;
  std::int32_t* y;  // (last - first + 1) * lines
};

template <int L>
PK_INLINE void FillNet(const NetBatch& b) {
  SideBySideAverages<L> averages(*b.reversed_close, b.count, b.shortest, b.step, b.lines);
  std::vector<std::int32_t> rows(Lanes<L>::Padded(b.lines));
  const auto column = [&](int bar) { return b.y + static_cast<std::ptrdiff_t>(bar - b.first) * b.lines; };
  // The averages run from bar 1 forward, so the bars after the last visible one are not needed.
  const int last_bar = std::min(b.count, b.last);
  for (int bar = b.first; bar <= b.last; ++bar) {
    if (bar >= 1 && bar <= last_bar) continue;
    b.pixels.Rows<L>(averages.Zeros(), b.lines, rows.data());
    std::copy_n(rows.data(), b.lines, column(bar));
  }
  for (int bar = 1; bar <= last_bar; ++bar) {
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
      // The too-few-prices message, once per drawing.
      IndicatorSeries unused;
      SmaOfClose(bars, unused, static_cast<int>(shortest + reached * r.Step), count, quiet);
      quiet.showIndicatorErrors = false;
    }
    if (columns == 0) continue;
    net.Lines = lines;
    net.Y.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(lines));
    FillNetRows(
        {&reversed_close, count, shortest, r.Step, lines, area.First, area.Last, pixels, net.Y.data()});
    surface.Polylines(net);
  }
}

}  // namespace pk
