// Work in parts side by side: every part runs once whoever runs it, however many parts
// there are against threads, parts inside parts, and a part that throws.
#include "core/parallel_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pk {
namespace {

TEST(ParallelParts, EveryPartRunsOnce) {
  // One part, a few, and far more parts than there are threads.
  for (const int parts : {1, 2, 7, 200}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int part) { runs[static_cast<std::size_t>(part)].fetch_add(1); });
    for (int part = 0; part < parts; ++part)
      EXPECT_EQ(runs[static_cast<std::size_t>(part)].load(), 1) << parts << " parts, part " << part;
  }
}

TEST(ParallelParts, PartsInsidePartsAndCallersSideBySide) {
  // Each part asks for parts of its own, and two callers ask at once: every inner part
  // still runs exactly once.
  std::vector<std::atomic<int>> runs(2 * 4 * 5);
  const auto job = [&](int base) {
    RunParts(4, [&](int outer) {
      RunParts(5, [&](int inner) { runs[static_cast<std::size_t>(base + outer * 5 + inner)].fetch_add(1); });
    });
  };
  std::thread other([&] { job(20); });
  job(0);
  other.join();
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "inner part " << i;
}

TEST(ParallelParts, AThrowingPartIsThrownOnceTheOthersAreDone) {
  std::atomic<int> finished{0};
  EXPECT_THROW(RunParts(6,
                        [&](int part) {
                          if (part == 3) throw std::runtime_error("part 3");
                          finished.fetch_add(1);
                        }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 5);
  // The threads are free for the next caller.
  std::atomic<int> after{0};
  RunParts(6, [&](int) { after.fetch_add(1); });
  EXPECT_EQ(after.load(), 6);
}

TEST(ParallelParts, PartsForKeepsEveryPartWorthAThread) {
  struct Case {
    std::int64_t size, least;
    int most, parts;
  };
  const Case cases[] = {
      {0, 100, 8, 1},       // nothing to cut: one part
      {99, 100, 8, 1},      // less than one part's worth
      {250, 100, 8, 2},     // two whole parts' worth
      {10'000, 100, 8, 8},  // held to the most
      {10'000, 100, 1, 1}, {10'000, 0, 3, 3},
  };
  for (const Case& c : cases) {
    SetMostParts(c.most);
    EXPECT_EQ(PartsFor(c.size, c.least), c.parts) << c.size << " / " << c.least << ", most " << c.most;
  }
  SetMostParts(0);
  EXPECT_GE(PartsFor(std::int64_t{1} << 40, 1), 1);
}

}  // namespace
}  // namespace pk
