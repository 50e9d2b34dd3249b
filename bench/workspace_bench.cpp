// Start-up cost of the workspace: read, synchronise with a slightly changed catalogue and
// write back, for catalogues of a few hundred to a few thousand objects.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "core/workspace.h"

namespace pk {
namespace {

class NoMessages final : public MessagePresenter {
 public:
  int Show(const MessageRequest&) override { return kAnswerOk; }
};

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// `count` saved objects; the catalogue has `newcomers` new objects inserted at `at`
// (shifting every later object by that many places). Reports the page faults per load as
// well: the tables and file images of a few thousand records are megabytes, which the
// allocator may hand back to the system after each load and take anew at the next.
void LoadWithNewcomers(benchmark::State& bench, int count, int newcomers, int at) {
  std::vector<std::string> names;
  WorkspaceState saved;
  for (int k = 1; k <= count; ++k) {
    names.push_back("Object " + std::to_string(k));
    saved.Workspace.push_back(FreshWorkspaceRecord(names.back()));
  }
  for (int k = 1; k <= newcomers; ++k) names.insert(names.begin() + at, "Newcomer " + std::to_string(k));
  NoMessages presenter;
  LanguageState language;
  const Messenger messenger{&presenter, &language};
  MemoryFileSystem files;
  (void)WriteWorkspaceSettings(saved, files, "/prog", messenger);
  const Bytes original = *files.Get("/prog/wspset.dat");
  const long faults_before = MinorFaults();
  for (auto _ : bench) {
    files.Put("/prog/wspset.dat", original);
    WorkspaceState state;
    benchmark::DoNotOptimize(LoadWorkspaceFile(state, files, "/prog", names, messenger));
  }
  bench.counters["faults/load"] =
      static_cast<double>(MinorFaults() - faults_before) / static_cast<double>(bench.iterations());
  bench.SetItemsProcessed(bench.iterations() * count);
}

// One object joins the middle of the catalogue.
void BM_LoadWorkspaceFile(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  LoadWithNewcomers(bench, count, 1, count / 2);
}
BENCHMARK(BM_LoadWorkspaceFile)->Arg(300)->Arg(3000);

// Twenty objects join the front: every old object sits beyond the near search.
void BM_LoadWorkspaceFileShifted(benchmark::State& bench) {
  LoadWithNewcomers(bench, static_cast<int>(bench.range(0)), 20, 0);
}
BENCHMARK(BM_LoadWorkspaceFileShifted)->Arg(300)->Arg(3000);

}  // namespace
}  // namespace pk
