// Start-up cost of the workspace: read, synchronise with a slightly changed catalogue and
// write back, for catalogues of a few hundred to a few thousand objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/workspace.h"

namespace pk {
namespace {

class NoMessages final : public MessagePresenter {
 public:
  int Show(const MessageRequest&) override { return kAnswerOk; }
};

void BM_LoadWorkspaceFile(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  std::vector<std::string> names;
  WorkspaceState saved;
  for (int k = 1; k <= count; ++k) {
    names.push_back("Object " + std::to_string(k));
    saved.Workspace.push_back(FreshWorkspaceRecord(names.back()));
  }
  names.insert(names.begin() + count / 2, "Newcomer");  // shifts half the catalogue
  NoMessages presenter;
  LanguageState language;
  const Messenger messenger{&presenter, &language};
  MemoryFileSystem files;
  (void)WriteWorkspaceSettings(saved, files, "/prog", messenger);
  const Bytes original = *files.Get("/prog/wspset.dat");
  for (auto _ : bench) {
    files.Put("/prog/wspset.dat", original);
    WorkspaceState state;
    benchmark::DoNotOptimize(LoadWorkspaceFile(state, files, "/prog", names, messenger));
  }
  bench.SetItemsProcessed(bench.iterations() * count);
}
BENCHMARK(BM_LoadWorkspaceFile)->Arg(300)->Arg(600)->Arg(1200)->Arg(3000);

}  // namespace
}  // namespace pk
