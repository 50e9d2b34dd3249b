// The optimiser's typed fields, one a line (method, start and stop of three parameters,
// step, commission kind, percent, minimum, invested, start and end day): read and checked
// as the dialog's OK does; a run small enough for a fuzz input runs over a price walk.
#include "backtest/optimizer.h"
#include "fuzz_fields.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  const std::vector<std::string> f = fuzz::Fields(data, size, 14);
  OptimizeInputs in;
  in.Method = f[0];
  in.Start1 = f[1];
  in.Stop1 = f[2];
  in.Start2 = f[3];
  in.Stop2 = f[4];
  in.Start3 = f[5];
  in.Stop3 = f[6];
  in.Step = f[7];
  in.Commission = f[8] == "Minimum"   ? OptimizeCommissionKind::Minimum
                  : f[8] == "Percent" ? OptimizeCommissionKind::Percent
                                      : OptimizeCommissionKind::None;
  in.PercentText = f[9];
  in.MinCommissionText = f[10];
  in.InvestedText = f[11];
  in.StartDay = fuzz::DayField(f[12]);
  in.EndDay = fuzz::DayField(f[13]);
  in.Options = RegistryDefaultParameters();
  OptimizeCommission commission;
  (void)ReadOptimizeCommission(in, commission);
  const OptimizeMethod* method = FindOptimizeMethod(in.Method);
  if (method == nullptr) return 0;
  OptimizeRanges ranges;
  if (ReadOptimizeRanges(in, method->Ranges, ranges)) return 0;
  // The whole run only where it stays quick: a fuzz input must not take seconds.
  double combinations = 1;
  for (int k = 0; k < method->Ranges; ++k)
    combinations *=
        std::max(1.0, (static_cast<double>(ranges.Stop[k]) - ranges.Start[k]) / std::max(1, ranges.Step) + 1);
  if (combinations > 64) return 0;
  static const PriceSeries prices = test::RandomWalkBars(60);
  (void)RunOptimization(in, prices);
  return 0;
}
