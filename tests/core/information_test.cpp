// The information window's content: the object count and the objects the last start added.
#include "core/information.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

Catalogue WithObjects(int n) {
  Catalogue c;
  c.InvestmentArray.resize(static_cast<size_t>(n) + 1);
  c.InvestmentCount = n;
  return c;
}

TEST(GatherInformation, CountAndNewObjects) {
  WorkspaceState workspace;
  workspace.NewObjectNames = {"", "Alfa                ", "Beta                "};
  const InformationContent added = GatherInformation(WithObjects(3), workspace);
  EXPECT_EQ(added.ObjectCount, 3);
  EXPECT_EQ(added.NewObjects, (std::vector<std::string>{"Alfa                ", "Beta                "}));

  // A start that added nothing: an empty list, still set up.
  workspace.NewObjectNames = {""};
  EXPECT_EQ(GatherInformation(WithObjects(3), workspace).NewObjects, std::vector<std::string>{});
}

TEST(GatherInformation, AnEmptyCatalogueHasNoNewObjectTable) {
  const InformationContent empty = GatherInformation(WithObjects(0), WorkspaceState{});
  EXPECT_EQ(empty.ObjectCount, 0);
  EXPECT_FALSE(empty.NewObjects);

  Catalogue never_read;
  never_read.InvestmentArray.clear();
  EXPECT_FALSE(GatherInformation(never_read, WorkspaceState{}).ObjectCount);
}

}  // namespace
}  // namespace pk
