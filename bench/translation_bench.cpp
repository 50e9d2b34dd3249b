// TranslateText: a text found early, one found late and one the table lacks (the ordered
// scan's worst case), and the first use that builds the table's lookups.
#include <benchmark/benchmark.h>

#include "core/text_table.h"
#include "core/text_table_resource.h"
#include "core/translation.h"

namespace pk {
namespace {

void BM_TranslateText(benchmark::State& state, const char* text) {
  const LanguageState language{kEnglish};
  for (auto _ : state) benchmark::DoNotOptimize(TranslateText(text, language));
}
BENCHMARK_CAPTURE(BM_TranslateText, early_entry, "Avbryt");
BENCHMARK_CAPTURE(BM_TranslateText, late_entry, "Ta bort");
BENCHMARK_CAPTURE(BM_TranslateText, missing, "Du måste ange ett korrekt decimaltaltal.");

void BM_BuildTextTable(benchmark::State& state) {
  for (auto _ : state) {
    TextTable table(std::span(kTextTableEntries, static_cast<size_t>(kTextTableStoredEntries)),
                    kTextTableCountEntry);
    benchmark::DoNotOptimize(table.count());
  }
}
BENCHMARK(BM_BuildTextTable);

}  // namespace
}  // namespace pk
