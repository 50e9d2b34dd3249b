// Walks the indicator descriptor table: every row against a plain float32
// re-implementation of its formulas on the 7,500-bar walk (a row without one fails),
// its parameters, its message word and lengths below 1.
#include "indicators/indicator_descriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "indicators/indicator_names.h"
#include "indicators/indicator_test_util.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"
#include "support/price_walk.h"

namespace pk {
namespace {

using test::SameSeries;
using Lines = std::vector<IndicatorSeries>;

// ---- Plain re-implementations: one loop per formula, every stored value a float, each
// formula worked in double. Slow and obvious on purpose.

int Count(const PriceSeries& bars) {
  // Every reference loop runs from index 1 to this count, leaving index 0 at zero.
  return BarCount(bars);
}
// Rounds a double result to float; each stored value passes through here, so the references round
// at the same points that float storage would.
float F(double v) {
  return static_cast<float>(v);
}

// Close prices in a 1-based series, index 0 left at 0.
IndicatorSeries Closes(const PriceSeries& bars) {
  IndicatorSeries c(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) c[i] = bars[i].Close;
  return c;
}

// Smoothing factor k = 2/(n+1) rounded to float, e.g. n = 12 gives about 0.1538; the line starts
// at in[1], and each later value is (x − previous)·k + previous in double, rounded once. With n =
// 1, k is 1 and the output copies the input.
IndicatorSeries RefEma(const IndicatorSeries& in, int n) {
  IndicatorSeries out(in.size(), 0.0f);
  const float k = F(2.0 / (n + 1));
  out[1] = in[1];
  for (std::size_t i = 2; i < in.size(); ++i)
    out[i] = F((static_cast<double>(in[i]) - out[i - 1]) * k + out[i - 1]);
  return out;
}

// Simple average by running sum: the first n values average what exists so far (n = 3 on 1, 2, 3,
// 4 gives 1, 1.5, 2, 3), then each step adds in[n+j], drops in[j] and divides by n. The sum is
// rounded to float at every step, so its drift is part of the defined result.
IndicatorSeries RefSma(const IndicatorSeries& in, int n) {
  IndicatorSeries out(in.size(), 0.0f);
  const int count = static_cast<int>(in.size()) - 1;
  float sum = 0;
  for (int i = 1; i <= n; ++i) {
    sum = F(static_cast<double>(sum) + in[i]);
    out[i] = F(static_cast<double>(sum) / i);
  }
  for (int j = 1; j <= count - n; ++j) {
    sum = F(static_cast<double>(sum) + in[n + j] - in[j]);
    out[n + j] = F(static_cast<double>(sum) / n);
  }
  return out;
}

IndicatorSeries RefAverage(const PriceSeries& bars, int n, bool exponential) {
  return exponential ? RefEma(Closes(bars), n) : RefSma(Closes(bars), n);
}

IndicatorSeries RefMomentum(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  // Bars 1..n+1 start at 100; the loop below overwrites bar n+1, so in effect only bars 1..n keep
  // it.
  for (int i = 1; i <= n + 1; ++i) out[i] = 100;
  // Close over the close n bars back, times 100; e.g. n = 10 makes bar 11 close11/close1·100. A
  // zero close back repeats the previous value.
  for (int i = n + 1; i <= Count(bars); ++i) {
    const double back = bars[i - n].Close;
    out[i] = back != 0 ? F(bars[i].Close / back * 100) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefRsi(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  // Both averages start at 0 and are updated from bar 2 by (avg·(n−1) + move)/n, rounded once
  // each.
  float avg_up = 0, avg_down = 0;
  for (int i = 2; i <= Count(bars); ++i) {
    const double move = static_cast<double>(bars[i].Close) - bars[i - 1].Close;
    const double up = move > 0 ? move : 0, down = move < 0 ? -move : 0;
    avg_up = F((static_cast<double>(avg_up) * (n - 1) + up) / n);
    avg_down = F((static_cast<double>(avg_down) * (n - 1) + down) / n);
    // Values are written from bar n+1 on; with no down average left the value is 100 if anything
    // rose and 50 if nothing moved.
    if (i > n) {
      if (avg_down != 0) {
        out[i] = F(100 - 100 / (1 + static_cast<double>(avg_up) / avg_down));
      } else {
        out[i] = avg_up > 0 ? 100 : 50;
      }
    }
  }
  // Bars 1..n are set to 50 after the loop.
  for (int i = 1; i <= n; ++i) out[i] = 50;
  return out;
}

IndicatorSeries RefStochastic(const PriceSeries& bars, int n, int slowing) {
  IndicatorSeries raw(bars.size(), 0.0f);
  // Bars before the first full window of n bars hold 50.
  for (int i = 1; i <= n - 1; ++i) raw[i] = 50;
  for (int j = n; j <= Count(bars); ++j) {
    float lowest = std::numeric_limits<float>::infinity(), highest = 0;
    for (int k = 0; k <= n - 1; ++k) {
      if (bars[j - k].Low < lowest) lowest = bars[j - k].Low;
      if (bars[j - k].High > highest) highest = bars[j - k].High;
    }
    // A window with no range keeps the previous raw value; the raw line is then smoothed by an EMA
    // of the slowing length.
    if (highest - lowest != 0) {
      raw[j] =
          F(100.0 * (static_cast<double>(bars[j].Close) - lowest) / (static_cast<double>(highest) - lowest));
    } else {
      raw[j] = raw[j - 1];
    }
  }
  return RefEma(raw, slowing);
}

IndicatorSeries RefDpo(const PriceSeries& bars, int n) {
  const IndicatorSeries avg = RefSma(Closes(bars), n);
  IndicatorSeries out(bars.size(), 0.0f);
  // The close is compared with the average k = n/2 + 1 bars back, e.g. n = 20 gives k = 11; bars
  // up to k use their own bar's average.
  const int k = n / 2 + 1;
  for (int i = 1; i <= Count(bars); ++i)
    out[i] = F(static_cast<double>(bars[i].Close) - avg[i > k ? i - k : i]);
  return out;
}

IndicatorSeries RefRoc(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  // Percent change over n bars; bars 1..n hold 100 and a zero close n back repeats the previous
  // value.
  for (int i = 1; i <= n; ++i) out[i] = 100;
  for (int i = n + 1; i <= Count(bars); ++i) {
    const double back = bars[i - n].Close;
    out[i] = back != 0 ? F((bars[i].Close - back) / back * 100) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefTrix(const PriceSeries& bars, int n) {
  // Triple EMA of closes; the output is its percent change from the bar before, so bar 1 stays 0
  // and a zero previous value repeats the last output.
  const IndicatorSeries e3 = RefEma(RefEma(RefEma(Closes(bars), n), n), n);
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 2; i <= Count(bars); ++i) {
    out[i] = e3[i - 1] != 0 ? F((static_cast<double>(e3[i]) - e3[i - 1]) / e3[i - 1] * 100) : out[i - 1];
  }
  return out;
}

Lines RefMacd(const PriceSeries& bars) {
  // Fixed lengths 12, 26 and 9, as the reference map passes no parameters to this row.
  const IndicatorSeries e12 = RefEma(Closes(bars), 12), e26 = RefEma(Closes(bars), 26);
  IndicatorSeries line(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) line[i] = F(static_cast<double>(e12[i]) - e26[i]);
  return {line, RefEma(line, 9)};
}

IndicatorSeries RefTypicalPrice(const PriceSeries& bars) {
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) {
    out[i] = F((static_cast<double>(bars[i].Low) + bars[i].High + bars[i].Close) / 3);
  }
  return out;
}

IndicatorSeries RefMfi(const PriceSeries& bars, int n) {
  const IndicatorSeries tp = RefTypicalPrice(bars);
  // Money flow per bar is typical price times volume, kept in double.
  std::vector<double> flow(bars.size(), 0.0);
  for (int i = 1; i <= Count(bars); ++i) flow[i] = static_cast<double>(tp[i]) * bars[i].Volume;
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 1; i <= n - 1; ++i) out[i] = 50;
  // negative starts at 0.0001 rather than 0, so a window with only rising bars still gives a
  // finite ratio.
  double positive = 0, negative = 0.0001;
  // A bar's flow counts as positive or negative by whether its typical price rose or fell from the
  // bar before; equal prices count in neither, and sign −1 removes a bar.
  auto add = [&](int d, double sign) {
    if (tp[d] > tp[d - 1]) positive += sign * flow[d];
    if (tp[d] < tp[d - 1]) negative += sign * flow[d];
  };
  auto value = [&] {
    const double ratio = negative != 0 ? positive / negative : positive;
    return F(100 - 100 / (ratio + 1));
  };
  // Bar n's value covers the changes at bars 2..n; each later bar u adds its own change before
  // taking the value and drops bar u−n+1 after it, so bar u covers u−n+1..u, e.g. n = 14 has bar
  // 15 cover 2..15. Bars 1..n−1 hold 50.
  for (int d = 2; d <= n; ++d) add(d, 1);
  out[n] = value();
  for (int u = n + 1; u <= Count(bars); ++u) {
    add(u, 1);
    out[u] = value();
    add(u - n + 1, -1);
  }
  return out;
}

IndicatorSeries RefAccumDist(const PriceSeries& bars) {
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 2; i <= Count(bars); ++i) {
    const double h = bars[i].High, l = bars[i].Low, c = bars[i].Close;
    // Close location ((C−L)−(H−C))/(H−L) times volume, added to the running total; a bar with H =
    // L adds nothing and bar 1 stays 0.
    out[i] = h != l ? F(((c - l) - (h - c)) / (h - l) * bars[i].Volume + out[i - 1]) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefChaikinOsc(const PriceSeries& bars) {
  // 3-bar EMA minus 10-bar EMA of the accumulation line.
  const IndicatorSeries ad = RefAccumDist(bars), fast = RefEma(ad, 3), slow = RefEma(ad, 10);
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) out[i] = F(static_cast<double>(fast[i]) - slow[i]);
  return out;
}

IndicatorSeries RefEaseOfMovement(const PriceSeries& bars, int n) {
  IndicatorSeries box(bars.size(), 0.0f), move(bars.size(), 0.0f), raw(bars.size(), 0.0f);
  for (int i = 2; i <= Count(bars); ++i) {
    const double h = bars[i].High, l = bars[i].Low;
    // Box ratio is volume over the bar's range; a bar with no range reuses the previous box.
    box[i] = h != l ? F(bars[i].Volume / (h - l)) : box[i - 1];
    move[i] = F((h - l) / 2 - (static_cast<double>(bars[i - 1].High) - bars[i - 1].Low) / 2);
    // Raw value stays 0 where the box is 0; the raw line then gets an n-bar simple average.
    if (box[i] != 0) raw[i] = F(static_cast<double>(move[i]) / box[i]);
  }
  return RefSma(raw, n);
}

IndicatorSeries RefVolumeIndex(const PriceSeries& bars, bool falling) {
  IndicatorSeries out(bars.size(), 0.0f);
  // Bar 2 is seeded with the relative close change times bar 2's volume; if that stays 0 (also
  // when bar 1's close is 0), bars 1 and 2 both become 1, otherwise bar 1 copies bar 2.
  if (bars[1].Close != 0) {
    out[2] = F((static_cast<double>(bars[2].Close) - bars[1].Close) / bars[1].Close * bars[2].Volume);
  }
  if (out[2] != 0) {
    out[1] = out[2];
  } else {
    out[1] = out[2] = 1;
  }
  for (int i = 3; i <= Count(bars); ++i) {
    // The negative index moves only on bars whose volume fell and the positive only on bars whose
    // volume rose; every other bar, and one after a zero close, repeats the previous value.
    const bool takes = falling ? bars[i].Volume < bars[i - 1].Volume : bars[i].Volume > bars[i - 1].Volume;
    const double prev = bars[i - 1].Close;
    // Applies the relative close change to the last value: a 2% rise on 1000 gives 1020.
    out[i] = takes && prev != 0 ? F((bars[i].Close - prev) / prev * out[i - 1] + out[i - 1]) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefObv(const PriceSeries& bars) {
  IndicatorSeries out(bars.size(), 0.0f);
  for (int i = 2; i <= Count(bars); ++i) {
    // Volume is added on an up close, subtracted on a down close and ignored on an equal close;
    // bar 1 stays 0.
    if (bars[i].Close > bars[i - 1].Close) {
      out[i] = F(static_cast<double>(bars[i].Volume) + out[i - 1]);
    } else if (bars[i].Close < bars[i - 1].Close) {
      out[i] = F(static_cast<double>(out[i - 1]) - bars[i].Volume);
    } else {
      out[i] = out[i - 1];
    }
  }
  return out;
}

IndicatorSeries Volumes(const PriceSeries& bars) {
  IndicatorSeries v(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) v[i] = bars[i].Volume;
  return v;
}

IndicatorSeries RefVolumeOscillator(const PriceSeries& bars, int p, int q) {
  const IndicatorSeries a = RefEma(Volumes(bars), p), b = RefEma(Volumes(bars), q);
  IndicatorSeries out(bars.size(), 0.0f);
  // The difference of the two volume EMAs as a percent of the first; a zero first average repeats
  // the previous value, and bar 1 is fixed at 100 after the loop.
  for (int i = 2; i <= Count(bars); ++i) {
    out[i] = a[i] != 0 ? F((static_cast<double>(a[i]) - b[i]) / a[i] * 100) : out[i - 1];
  }
  out[1] = 100;
  return out;
}

IndicatorSeries RefVolumeRoc(const PriceSeries& bars, int n) {
  IndicatorSeries out(bars.size(), 0.0f);
  // The price rate of change applied to volumes: bars 1..n hold 100, a zero volume back repeats
  // the last value.
  for (int i = 1; i <= n; ++i) out[i] = 100;
  for (int i = n + 1; i <= Count(bars); ++i) {
    const double back = bars[i - n].Volume;
    out[i] = back != 0 ? F((bars[i].Volume - back) / back * 100) : out[i - 1];
  }
  return out;
}

Lines RefParabolic(const PriceSeries& bars, float step) {
  // flag holds −1 while long and 0 while short; bar 1 starts long with the SAR at its low and the
  // extreme at its high.
  IndicatorSeries sar(bars.size(), 0.0f), flag(bars.size(), 0.0f);
  sar[1] = bars[1].Low;
  flag[1] = -1;
  bool is_long = true;
  // The factor starts at 0.02 whatever the step; step only sets how much each new extreme adds.
  float factor = 0.02f, long_ext = bars[1].High, short_ext = 0;
  for (int i = 2; i <= Count(bars); ++i) {
    const PriceBar& bar = bars[i];
    if (is_long) {
      const float s =
          F(sar[i - 1] + static_cast<double>(factor) * (static_cast<double>(long_ext) - sar[i - 1]));
      // When the projected SAR reaches the bar's low the trend turns short: the SAR jumps to the
      // long extreme, the factor resets and the bar's low becomes the short extreme; continue
      // skips the extreme update on that bar.
      if (s >= bar.Low) {
        sar[i] = long_ext;
        flag[i] = 0;
        is_long = false;
        factor = 0.02f;
        short_ext = bar.Low;
        continue;
      }
      flag[i] = -1;
      // Bar 2 compares with bar 1's low only; later bars keep s if it is at or below either of the
      // two prior lows, else take the lower of them.
      if (i == 2) {
        sar[i] = s <= bars[1].Low ? s : bars[1].Low;
      } else if (s <= bars[i - 1].Low || s <= bars[i - 2].Low) {
        sar[i] = s;
      } else {
        sar[i] = bars[i - 2].Low < bars[i - 1].Low ? bars[i - 2].Low : bars[i - 1].Low;
      }
      // A new high adds step to the factor, capped at 0.2; with step 0.05 it goes 0.02, 0.07,
      // 0.12, 0.17 and then caps at 0.2 on the fourth new high.
      if (bar.High > long_ext) {
        factor = F(static_cast<double>(factor) + step);
        long_ext = bar.High;
        if (factor > 0.2f) factor = 0.2f;
      }
    } else {
      // The short side is reached only from bar 3 on, since a turn at bar 2 continues, so
      // bars[i−2] always exists here.
      const float s =
          F(sar[i - 1] + static_cast<double>(factor) * (static_cast<double>(short_ext) - sar[i - 1]));
      // A projected SAR at or below the bar's high turns the trend long, with the SAR at the short
      // extreme.
      if (s <= bar.High) {
        sar[i] = short_ext;
        flag[i] = -1;
        is_long = true;
        factor = 0.02f;
        long_ext = bar.High;
        continue;
      }
      flag[i] = 0;
      // Keeps s if it is at or above either prior high, else takes the lower of the two prior
      // highs.
      if (s >= bars[i - 1].High || s >= bars[i - 2].High) {
        sar[i] = s;
      } else {
        sar[i] = bars[i - 2].High < bars[i - 1].High ? bars[i - 2].High : bars[i - 1].High;
      }
      if (bar.Low < short_ext) {
        factor = F(static_cast<double>(factor) + step);
        short_ext = bar.Low;
        if (factor > 0.2f) factor = 0.2f;
      }
    }
  }
  return {sar, flag};
}

Lines RefBollinger(const PriceSeries& bars, int len, float width) {
  const IndicatorSeries middle = RefSma(Closes(bars), len);
  // Before bar len both bands equal the middle line.
  IndicatorSeries upper = middle, lower = middle;
  for (int i = len; i <= Count(bars); ++i) {
    float sum = 0;
    // Squared deviations of the window's closes from the current middle, summed in float, divided
    // by len, rooted, then width such deviations either side of the middle.
    for (int j = i - len + 1; j <= i; ++j) {
      const double d = static_cast<double>(bars[j].Close) - middle[i];
      sum = F(sum + d * d);
    }
    const float dev = F(std::sqrt(static_cast<double>(sum) / len));
    upper[i] = F(static_cast<double>(width) * dev + middle[i]);
    lower[i] = F(middle[i] - static_cast<double>(width) * dev);
  }
  return {upper, lower, middle};
}

IndicatorSeries RefAtr(const PriceSeries& bars, int n) {
  IndicatorSeries tr(bars.size(), 0.0f), out(bars.size(), 0.0f);
  for (int i = 2; i <= Count(bars); ++i) {
    const float a = F(static_cast<double>(bars[i].High) - bars[i].Low);
    const float b = F(std::fabs(static_cast<double>(bars[i - 1].Close) - bars[i - 1].High));
    const float c = F(static_cast<double>(bars[i - 1].Close) - bars[i - 1].Low);
    // The largest of a, b and c, where a wins only when strictly largest and c wins a tie with b.
    tr[i] = a > b && a > c ? a : c >= b ? c : b;
  }
  // Bars 1..n copy the true range; from bar n on each value is the plain mean of the last n true
  // ranges, so bar n's copy is overwritten.
  for (int i = 1; i <= n; ++i) out[i] = tr[i];
  for (int k = n; k <= Count(bars); ++k) {
    float sum = 0;
    for (int j = k - n + 1; j <= k; ++j) sum = F(static_cast<double>(sum) + tr[j]);
    out[k] = F(static_cast<double>(sum) / n);
  }
  return out;
}

IndicatorSeries RefChaikinVolatility(const PriceSeries& bars, int n, int m) {
  IndicatorSeries range(bars.size(), 0.0f), out(bars.size(), 0.0f);
  for (int i = 1; i <= Count(bars); ++i) range[i] = F(static_cast<double>(bars[i].High) - bars[i].Low);
  // n-bar EMA of the high−low range; the output is its percent change over m bars from bar m+1,
  // bars up to m staying 0.
  const IndicatorSeries avg = RefEma(range, n);
  for (int i = m + 1; i <= Count(bars); ++i) {
    out[i] = avg[i - m] != 0 ? F((static_cast<double>(avg[i]) - avg[i - m]) / avg[i - m] * 100) : out[i - 1];
  }
  return out;
}

IndicatorSeries RefStdDev(const PriceSeries& bars, int n) {
  IndicatorSeries ratio(bars.size(), 0.0f), r(bars.size(), 0.0f), r2(bars.size(), 0.0f),
      out(bars.size(), 0.0f);
  ratio[1] = 1;
  for (int i = 2; i <= Count(bars); ++i) {
    // Close over previous close, repeating the last ratio after a zero close; only positive ratios
    // give a log return, others leave 0.
    ratio[i] =
        bars[i - 1].Close != 0 ? F(static_cast<double>(bars[i].Close) / bars[i - 1].Close) : ratio[i - 1];
    if (ratio[i] > 0) {
      r[i] = F(std::log(static_cast<double>(ratio[i])));
      r2[i] = F(static_cast<double>(r[i]) * r[i]);
    }
  }
  if (n > 1) {
    for (int i = n; i <= Count(bars); ++i) {
      float s = 0, q = 0;
      for (int j = i - n + 1; j <= i; ++j) {
        s = F(static_cast<double>(s) + r[j]);
        q = F(static_cast<double>(q) + r2[j]);
      }
      const double radicand = static_cast<double>(q) / (n - 1) - static_cast<double>(s) * s / ((n - 1.0) * n);
      if (radicand >= 0) out[i] = F(std::sqrt(radicand));
    }
  }
  // Bars 1..n copy bar n's value.
  for (int i = 1; i <= n; ++i) out[i] = out[n];
  return out;
}

IndicatorSeries RefVolatility(const PriceSeries& bars, int n, int period) {
  IndicatorSeries out = RefStdDev(bars, n);
  // Annualising factor: √250 for period 1, √52 for period 2, √12 otherwise.
  const double factor = std::sqrt(period == 1 ? 250.0 : period == 2 ? 52.0 : 12.0);
  for (float& v : out) v = F(v * factor);
  return out;
}

using Reference = std::function<Lines(const PriceSeries&, const ParameterSet&, int period)>;

// One entry per descriptor row, by key.
const std::map<std::string, Reference>& References() {
  using B = const PriceSeries&;
  using Ps = const ParameterSet&;
  // Keyed by descriptor key; only the volatility entry uses the period argument.
  static const std::map<std::string, Reference> refs = {
      {"Moving Average",
       [](B b, Ps p, int) {
         return Lines{RefAverage(b, p.MAV1, p.MAVUseExp != 0), RefAverage(b, p.MAV2, p.MAVUseExp != 0)};
       }},
      {"Price Oscillator",
       [](B b, Ps p, int) {
         return Lines{RefAverage(b, p.PRIOSC1, p.OSCMAVExp != 0), RefAverage(b, p.PRIOSC2, p.OSCMAVExp != 0)};
       }},
      {"MACD", [](B b, Ps, int) { return RefMacd(b); }},
      {"Momentum", [](B b, Ps p, int) { return Lines{RefMomentum(b, p.MOM)}; }},
      {"Relative Strength Index", [](B b, Ps p, int) { return Lines{RefRsi(b, p.RSI)}; }},
      {"Stochastic", [](B b, Ps p, int) { return Lines{RefStochastic(b, p.STO, p.STOSlowing)}; }},
      {"Detrended Price Oscillator",
       [](B b, Ps p, int) { return Lines{RefDpo(b, p.DetrendedPriceOscillatorLength)}; }},
      {"Rate-Of-Change", [](B b, Ps p, int) { return Lines{RefRoc(b, p.RateOfChangeLength)}; }},
      {"TRIX", [](B b, Ps p, int) { return Lines{RefTrix(b, p.TRIXLength)}; }},
      {"Typical Price", [](B b, Ps, int) { return Lines{RefTypicalPrice(b)}; }},
      {"Money Flow Index", [](B b, Ps p, int) { return Lines{RefMfi(b, p.MFILength)}; }},
      {"Accumulation/Distribution", [](B b, Ps, int) { return Lines{RefAccumDist(b)}; }},
      {"Chaikin Oscillator", [](B b, Ps, int) { return Lines{RefChaikinOsc(b)}; }},
      {"Ease Of Movement",
       [](B b, Ps p, int) { return Lines{RefEaseOfMovement(b, p.EaseOfMovementLength)}; }},
      {"Negative Volume Index", [](B b, Ps, int) { return Lines{RefVolumeIndex(b, true)}; }},
      {"Positive Volume Index", [](B b, Ps, int) { return Lines{RefVolumeIndex(b, false)}; }},
      {"On Balance Volume", [](B b, Ps, int) { return Lines{RefObv(b)}; }},
      {"Volume Oscillator",
       [](B b, Ps p, int) {
         return Lines{RefVolumeOscillator(b, p.VolumeOscillatorMAV1Length, p.VolumeOscillatorMAV2Length)};
       }},
      {"Volume Rate-Of-Change",
       [](B b, Ps p, int) { return Lines{RefVolumeRoc(b, p.VolumeRateOfChangeLength)}; }},
      {"Parabolic", [](B b, Ps p, int) { return RefParabolic(b, p.AF); }},
      {"Bollinger", [](B b, Ps p, int) { return RefBollinger(b, p.BollingerMAV, p.BollingerSTD); }},
      {"Average True Range", [](B b, Ps p, int) { return Lines{RefAtr(b, p.AverageTrueRangeLength)}; }},
      {"Chaikin's Volatility",
       [](B b, Ps p, int) {
         return Lines{RefChaikinVolatility(b, p.ChaikinsVolatility, p.ChaikinsVolatilityROC)};
       }},
      {"Standard Deviation", [](B b, Ps p, int) { return Lines{RefStdDev(b, p.StandardDeviationLength)}; }},
      {"Volatilitet", [](B b, Ps p, int period) { return Lines{RefVolatility(b, p.Volatility, period)}; }},
  };
  return refs;
}

// The defaults, and a second set with the simple averages and other lengths.
std::vector<ParameterSet> ParameterSets() {
  // Simple averages and edge lengths: 1 for momentum, true range, ease of movement and volume rate
  // of change, 2 for RSI and standard deviation, a first volume average longer than the second,
  // and a parabolic step of 0.05.
  ParameterSet other = InitParameterDefaults();
  other.MAVUseExp = kFlagFalse;
  other.OSCMAVExp = kFlagFalse;
  other.MAV1 = 7;
  other.MAV2 = 50;
  other.PRIOSC1 = 3;
  other.PRIOSC2 = 200;
  other.MOM = 1;
  other.RSI = 2;
  other.STO = 5;
  other.STOSlowing = 1;
  other.DetrendedPriceOscillatorLength = 21;
  other.RateOfChangeLength = 30;
  other.TRIXLength = 3;
  other.MFILength = 3;
  other.AverageTrueRangeLength = 1;
  other.ChaikinsVolatility = 3;
  other.ChaikinsVolatilityROC = 30;
  other.EaseOfMovementLength = 1;
  other.StandardDeviationLength = 2;
  other.Volatility = 60;
  other.VolumeOscillatorMAV1Length = 40;
  other.VolumeOscillatorMAV2Length = 5;
  other.VolumeRateOfChangeLength = 1;
  other.BollingerMAV = 5;
  other.BollingerSTD = 1.5f;
  other.AF = 0.05f;
  return {InitParameterDefaults(), other};
}

TEST(IndicatorDescriptors, EveryRowEqualsItsPlainFloat32Formulas) {
  const PriceSeries bars = test::RandomWalkBars();
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    const auto ref = References().find(std::string(row.key));
    // A row with no reference fails rather than passing unchecked.
    if (ref == References().end()) {
      ADD_FAILURE() << "no reference case for the row \"" << row.key << "\"";
      continue;
    }
    // The first set runs at the day period and the second at the week period, as period changes
    // after the first pass; so the volatility row meets both √250 and √52.
    int period = kPeriodDay;
    for (const ParameterSet& params : ParameterSets()) {
      IndicatorOutputs out;
      test::MessageCapture cap;
      IndicatorContext ctx = cap.Chart();
      ctx.period = period;
      EXPECT_TRUE(row.compute(bars, params, ctx, out).ok());
      const Lines expected = ref->second(bars, params, period);
      period = kPeriodWeek;
      // The reference must give one line per declared output.
      ASSERT_EQ(expected.size(), row.outputs.size()) << row.key;
      // Bit for bit: the fused and fast forms must give exactly the defined floats (the
      // 1e-5 that differences in evaluation order would need is not used up).
      for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_TRUE(SameSeries(out[k], expected[k])) << row.key << " output " << row.outputs[k];
      }
      // Neither set may raise a message on the long walk.
      EXPECT_TRUE(cap.presenter.shown().empty()) << row.key;
    }
  }
}

// Values over many magnitudes, zeros and signs, where the float-only forms of the
// average steps often round differently from their definitions.
TEST(IndicatorDescriptors, AveragesKeepTheDefinedFloatsOnWildInput) {
  // Fixed seed for repeatable input; uniform divides the top 24 bits of each draw by 2^24, giving
  // values in [0, 1).
  std::mt19937 gen(7);
  auto uniform = [&gen] { return static_cast<double>(gen() >> 8) / 16777216.0; };
  IndicatorSeries wild(1, 0.0f);
  PriceSeries bars = EmptyPriceSeries();
  for (int i = 1; i <= 3000; ++i) {
    // Magnitudes spread from 1e−30 to 1e30, with about 5% zeros and 30% negatives.
    const double magnitude = std::pow(10.0, uniform() * 60.0 - 30.0);
    const float v = uniform() < 0.05 ? 0.0f : F((uniform() < 0.3 ? -1 : 1) * magnitude);
    wild.push_back(v);
    PriceBar bar;
    // Bars take absolute values, so RSI sees the same magnitudes without negative prices.
    bar.Close = bar.High = bar.Low = std::fabs(v);
    bars.push_back(bar);
  }
  for (int n : {1, 2, 3, 10, 26, 250}) {
    // sma starts empty, so its comparison passes only if SmaOfSeries sizes its output itself.
    IndicatorSeries ema(wild.size(), 0.0f), sma, rsi(wild.size(), 0.0f);
    EmaOfSeries(wild, ema, n, 3000);
    EXPECT_TRUE(SameSeries(ema, RefEma(wild, n))) << "EMA " << n;
    EXPECT_TRUE(SmaOfSeries(wild, sma, n, 3000, {}).ok());
    EXPECT_TRUE(SameSeries(sma, RefSma(wild, n))) << "SMA " << n;
    EXPECT_TRUE(CalcRSI(bars, rsi, n, 3000, {}).ok());
    EXPECT_TRUE(SameSeries(rsi, RefRsi(bars, n))) << "RSI " << n;
  }
}

TEST(IndicatorDescriptors, RowsAreNamedOutOfTheListsAndDescribed) {
  std::set<std::string_view> keys;
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    // Keys must be unique; a named row must use its name as key and find it in the name list;
    // outputs number 1..kMaxIndicatorOutputs; compute is set; lookup by key returns this very row.
    EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key " << row.key;
    if (!row.name.empty()) {
      EXPECT_EQ(row.name, row.key);
      const auto names = IndicatorNameList();
      EXPECT_NE(std::find(names.begin(), names.end(), row.name), names.end()) << row.name;
    }
    EXPECT_GE(row.outputs.size(), 1u) << row.key;
    EXPECT_LE(row.outputs.size(), static_cast<std::size_t>(kMaxIndicatorOutputs)) << row.key;
    EXPECT_NE(row.compute, nullptr) << row.key;
    EXPECT_EQ(FindIndicatorDescriptor(row.key), &row);
  }
  // A name close to a real key still finds nothing.
  EXPECT_EQ(FindIndicatorDescriptor("Pris Oscillator"), nullptr);
}

// Every name a chart, a pane or the colour signalling can choose has its row.
TEST(IndicatorDescriptors, EveryListedNameHasARow) {
  for (std::string_view name : IndicatorNameList()) {
    const IndicatorDescriptor* row = FindIndicatorDescriptor(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->name, name);
  }
  for (std::string_view name : SignalIndicatorNameList())
    EXPECT_NE(FindIndicatorDescriptor(name), nullptr) << name;
  // Bollinger and Typical Price are checked by key, since a row may carry an empty name.
  EXPECT_NE(FindIndicatorDescriptor("Bollinger"), nullptr);
  EXPECT_NE(FindIndicatorDescriptor("Typical Price"), nullptr);
}

// Each parameter a row lists is one its adapter reads: changing it changes the lines.
TEST(IndicatorDescriptors, EveryListedParameterIsRead) {
  const PriceSeries bars = test::RandomWalkBars(400);
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    IndicatorOutputs base;
    // Baseline outputs with the defaults and an empty context.
    EXPECT_TRUE(row.compute(bars, InitParameterDefaults(), {}, base).ok());
    for (const ParameterRef ref : row.parameters) {
      ParameterSet changed = InitParameterDefaults();
      const double value = GetParameter(changed, *ref);
      const bool is_flag = std::holds_alternative<Flag16 ParameterSet::*>(ref->member);
      // Flags flip between 0 and −1; numbers become value·1.5 + 1, e.g. 14 becomes 22; the next
      // line checks the setter really stored a new value.
      SetParameter(changed, *ref, is_flag ? (value != 0 ? 0 : -1) : value * 1.5 + 1);
      EXPECT_NE(GetParameter(changed, *ref), value) << ref->key;
      IndicatorOutputs out;
      EXPECT_TRUE(row.compute(bars, changed, {}, out).ok());
      bool differs = false;
      // At least one output must differ from the baseline.
      for (std::size_t k = 0; k < row.outputs.size(); ++k) differs = differs || out[k] != base[k];
      EXPECT_TRUE(differs) << row.key << ": " << ref->key << " changes nothing";
    }
  }
}

TEST(IndicatorDescriptors, ParameterValuesRoundAsStoredNumbers) {
  ParameterSet p = InitParameterDefaults();
  const ParameterField& length = *FieldOf(&ParameterSet::MOM);
  const ParameterField& flag = *FieldOf(&ParameterSet::MAVUseExp);
  const ParameterField& step = *FieldOf(&ParameterSet::AF);
  // Integer members take the even neighbour on a half: 12.5 gives 12, 13.5 gives 14.
  SetParameter(p, length, 12.5);
  EXPECT_EQ(p.MOM, 12);
  SetParameter(p, length, 13.5);
  EXPECT_EQ(p.MOM, 14);
  SetParameter(p, flag, 0);
  EXPECT_EQ(p.MAVUseExp, kFlagFalse);
  // A float member stores the nearest float, and reading it back widens that float, not the double
  // given.
  SetParameter(p, step, 0.03);
  EXPECT_EQ(p.AF, 0.03f);
  EXPECT_EQ(GetParameter(p, step), static_cast<double>(0.03f));
}

// One bar is too few for every row that has a test: its word under the quiet rule.
TEST(IndicatorDescriptors, MessageWordsFollowTheQuietRule) {
  const PriceSeries one_bar = test::RandomWalkBars(1);
  ParameterSet simple = InitParameterDefaults();  // the averages' message comes from the simple kind
  simple.MAVUseExp = kFlagFalse;
  simple.OSCMAVExp = kFlagFalse;
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    test::MessageCapture chart, quiet;
    IndicatorOutputs out;
    // The chart context shows messages; Context(true) keeps them quiet.
    const Status shown = row.compute(one_bar, simple, chart.Chart(), out);
    const Status kept = row.compute(one_bar, simple, quiet.Context(true), out);
    EXPECT_TRUE(quiet.presenter.shown().empty()) << row.key;
    // The refusal comes back as a value whether or not it is shown.
    for (const Status* s : {&shown, &kept}) {
      // Both statuses must be too-few-prices exactly when the row has a message word, carrying
      // that word as their message.
      EXPECT_EQ(IsTooFewPrices(*s), !row.messageWord.empty()) << row.key;
      if (!row.messageWord.empty()) {
        EXPECT_EQ(s->message(), row.messageWord) << row.key;
      }
    }
    // Rows without a word accept one bar and must show nothing.
    if (row.messageWord.empty()) {
      EXPECT_TRUE(chart.presenter.shown().empty()) << row.key;
      continue;
    }
    EXPECT_FALSE(chart.presenter.shown().empty()) << row.key;
    // Every text shown is the standard too-few-prices wording built from the row's word.
    for (const std::string& text : chart.Texts()) {
      EXPECT_EQ(text, test::TooFewPrices(std::string(row.messageWord))) << row.key;
    }
  }
}

// A signal row whose line or whose average lacks bars hands the refusal to its caller, so
// that no engine builds states over the zeros a refused routine leaves.
struct SignalRefusalRow {
  const char* name;
  std::string_view key;
  void (*set)(ParameterSet&);
  std::string_view word;
  // Lets gtest print a row by its label.
  friend void PrintTo(const SignalRefusalRow& r, std::ostream* os) { *os << r.name; }
};

class SignalLinesRefusal : public testing::TestWithParam<SignalRefusalRow> {};

TEST_P(SignalLinesRefusal, ComesBackFromTheLinesAndTheStates) {
  const SignalRefusalRow& r = GetParam();
  const PriceSeries bars = test::RandomWalkBars(30);  // every length below holds 40
  ParameterSet params = InitParameterDefaults();
  r.set(params);
  const IndicatorDescriptor& row = *FindIndicatorDescriptor(r.key);
  test::MessageCapture cap;
  IndicatorSignalLines lines;
  // Both the lines and the states must return the refusal with its word, in a quiet context.
  const Status status = ComputeSignalLines(row, bars, params, cap.Context(true), lines);
  EXPECT_TRUE(IsTooFewPrices(status));
  EXPECT_EQ(status.message(), r.word);
  const Result<SignalArray> states = IndicatorSignals(row, bars, params, cap.Context(true));
  ASSERT_FALSE(states.ok());
  EXPECT_EQ(states.status().message(), r.word);
  EXPECT_TRUE(cap.presenter.shown().empty());  // quiet: the caller decides
}

INSTANTIATE_TEST_SUITE_P(Rows, SignalLinesRefusal,
                         testing::Values(SignalRefusalRow{"TheLineItself", "Momentum",
                                                          [](ParameterSet& p) { p.MOM = 40; }, kWordMomentum},
                                         SignalRefusalRow{"TheSecondOutput", "Moving Average",
                                                          [](ParameterSet& p) {
                                                            p.MAVUseExp = kFlagFalse;
                                                            p.MAV1 = 5;
                                                            p.MAV2 = 40;
                                                          },
                                                          kWordAverage},
                                         SignalRefusalRow{"TheSimpleSignalLine", "TRIX",
                                                          [](ParameterSet& p) {
                                                            p.TRIXLength = 3;
                                                            p.TRIXMAVLength = 40;
                                                          },
                                                          kWordAverage},
                                         SignalRefusalRow{"TheAverageInPlaceOfTheLine", "Rate-Of-Change",
                                                          [](ParameterSet& p) {
                                                            p.RateOfChangeLength = 5;
                                                            p.PlotRateOfChangeAndMAV = kFlagTrue;
                                                            p.RateOfChangeMAVLength = 40;
                                                          },
                                                          kWordAverage}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every length of a row at 0 or -1: all outputs 0, sized to the bars, and no message.
TEST(IndicatorDescriptors, LengthsBelowOneGiveZerosSilently) {
  // 60 bars; every 32-bit integer parameter of a row takes the same bad value together, while
  // flags and floats keep their defaults.
  const PriceSeries bars = test::RandomWalkBars(60);
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    bool has_length = false;
    for (int bad : {0, -1}) {
      ParameterSet params = InitParameterDefaults();
      for (const ParameterRef ref : row.parameters) {
        if (std::holds_alternative<std::int32_t ParameterSet::*>(ref->member)) {
          SetParameter(params, *ref, bad);
          has_length = true;
        }
      }
      // has_length is set once any row parameter is an integer and stays set for the second bad
      // value; rows with none are skipped.
      if (!has_length) continue;
      test::MessageCapture cap;
      IndicatorOutputs out;
      // compute must still return ok, every output must equal test::Filled(60, 0.0f), and no
      // message may appear.
      EXPECT_TRUE(row.compute(bars, params, cap.Chart(), out).ok());
      for (std::size_t k = 0; k < row.outputs.size(); ++k) {
        EXPECT_TRUE(SameSeries(out[k], test::Filled(60, 0.0f))) << row.key << " " << bad;
      }
      EXPECT_TRUE(cap.presenter.shown().empty()) << row.key << " " << bad;
    }
  }
}

}  // namespace
}  // namespace pk
