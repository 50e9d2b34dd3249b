// Redraws held through a sequence: the last call noted is made once at the release, or
// dropped; a second release and the release at destruction change nothing more; a hold
// inside another hands its call to the outer one.
#include "shell/held_redraws.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pk {
namespace {

using Held = HeldRedraws<int>;

struct Service {
  Held::Redraw redraw = [this](int chart) { made.push_back(chart); };
  std::vector<int> made;
};

TEST(HeldRedraws, TheLastCallIsMadeOnceOrDropped) {
  struct Row {
    const char* name;
    std::vector<int> calls;
    std::optional<Held::Missed> release;  // none: only the destruction releases
    bool second_release;
    std::vector<int> made;
  };
  const Row rows[] = {
      {"made at the release", {1, 2, 3}, Held::Missed::Made, false, {3}},
      {"dropped at the release", {1, 2}, Held::Missed::Dropped, false, {}},
      {"nothing asked, nothing made", {}, Held::Missed::Made, false, {}},
      {"made at the destruction", {4, 5}, std::nullopt, false, {5}},
      {"a second release makes nothing more", {6}, Held::Missed::Made, true, {6}},
      {"dropped, then destroyed: still nothing", {7}, Held::Missed::Dropped, true, {}},
  };
  for (const Row& row : rows) {
    Service service;
    {
      Held held(&service.redraw);
      for (int chart : row.calls) service.redraw(chart);
      EXPECT_TRUE(service.made.empty()) << row.name;
      if (row.release) held.Release(*row.release);
      if (row.second_release) held.Release(Held::Missed::Made);
    }
    EXPECT_EQ(service.made, row.made) << row.name;
    // The service is given back: calls are made again.
    service.redraw(9);
    EXPECT_EQ(service.made.back(), 9) << row.name;
  }
}

TEST(HeldRedraws, AHoldInsideAnotherHandsItsCallToTheOuterOne) {
  struct Row {
    const char* name;
    Held::Missed inner;
    std::vector<int> made;
  };
  for (const Row& row :
       {Row{"inner made", Held::Missed::Made, {2}}, Row{"inner dropped", Held::Missed::Dropped, {1}}}) {
    Service service;
    {
      Held outer(&service.redraw);
      service.redraw(1);
      {
        Held inner(&service.redraw);
        service.redraw(2);
        inner.Release(row.inner);
      }
      EXPECT_TRUE(service.made.empty()) << row.name;  // still held by the outer
    }
    EXPECT_EQ(service.made, row.made) << row.name;
  }
}

}  // namespace
}  // namespace pk
