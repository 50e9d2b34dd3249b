// The option calculator: 20 options (strikes around the money, calls and puts) priced
// with all their sensitivities, and the implied-volatility search for each of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "options/option_model.h"

namespace pk {
namespace {

struct Case {
  float strike;
  OptionType type;
  float price;  // the model price at 25 %, the quote the search starts from
};

std::vector<Case> TwentyOptions() {
  std::vector<Case> cases;
  for (int i = 0; i < 20; ++i) {
    const float strike = 80.0f + 4.0f * static_cast<float>(i / 2);
    const OptionType type = i % 2 == 0 ? OptionType::Call : OptionType::Put;
    const float price = BlackScholes::Make(100, strike, 0.04f, 0.25f, 0.5f)->Price(type);
    cases.push_back({strike, type, price});
  }
  return cases;
}

void BM_PriceWithSensitivities(benchmark::State& state) {
  const std::vector<Case> cases = TwentyOptions();
  for (auto _ : state) {
    for (const Case& c : cases) {
      const Result<BlackScholes> m = BlackScholes::Make(100, c.strike, 0.04f, 0.25f, 0.5f);
      benchmark::DoNotOptimize(m->Price(c.type) + m->Delta(c.type) + m->Gamma() + m->ThetaPerDay(c.type) +
                               m->VegaPerPoint());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cases.size()));
}
BENCHMARK(BM_PriceWithSensitivities);

void BM_ImpliedVolatility(benchmark::State& state) {
  const std::vector<Case> cases = TwentyOptions();
  for (auto _ : state)
    for (const Case& c : cases)
      benchmark::DoNotOptimize(ImpliedVolatility(100, c.strike, 0.04f, 0.5f, c.type, c.price));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cases.size()));
}
BENCHMARK(BM_ImpliedVolatility);

}  // namespace
}  // namespace pk
