// The price key of the profit test's object in both storage modes.
#include "backtest/indicator_test_object.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Two entries whose codes are padded with trailing spaces; the key returned keeps that padding
// exactly.
Catalogue TwoEntries() {
  Catalogue c;
  c.InvestmentArray.push_back({"ERIK-B              ", "Eriksvik B          ", 1});
  c.InvestmentArray.push_back({"VOLB-B              ", "Volby B             ", 2});
  c.InvestmentCount = 2;
  return c;
}

// Without MetaStock the index counts the entries from 1, so index 2 gives the second entry's
// padded code.
TEST(PriceKeyForTestObject, OwnFilesGiveTheEntrysCode) {
  EXPECT_EQ(PriceKeyForTestObject({2, {}, {}}, TwoEntries(), false), "VOLB-B              ");
}

// Index 0 (no choice), 3 (past the two entries) and -1 all give the empty key, as does an empty
// object in MetaStock mode.
TEST(PriceKeyForTestObject, NoChoiceOrAnIndexGoneGivesNoKey) {
  for (std::int32_t index : {0, 3, -1})
    EXPECT_EQ(PriceKeyForTestObject({index, {}, {}}, TwoEntries(), false), "");
  EXPECT_EQ(PriceKeyForTestObject({}, TwoEntries(), true), "");
}

// In MetaStock mode the key is the folder's full path, two commas, then the name, with index 0.
TEST(PriceKeyForTestObject, MetaStockNamesTheFolderByItsFullPath) {
  EXPECT_EQ(PriceKeyForTestObject({0, "/data/Fler/Index", "OMX"}, TwoEntries(), true),
            "/data/Fler/Index,,OMX");
}

}  // namespace
}  // namespace pk
