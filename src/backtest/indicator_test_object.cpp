// The price key of the profit test's object.
#include "backtest/indicator_test_object.h"

#include "core/metastock_folders.h"

namespace pk {

std::string PriceKeyForTestObject(const IndicatorTestObject& object, const Catalogue& catalogue,
                                  bool metastock_mode) {
  // In MetaStock mode the key comes from MetaStockKey over the folder and the name; an object
  // without a folder gives an empty key.
  if (metastock_mode) return object.Folder.empty() ? std::string() : MetaStockKey(object.Folder, object.Name);
  const std::int32_t i = object.CatalogueIndex;
  // The index must lie within both the catalogue's InvestmentCount and the array's size; 0, the
  // default, falls below 1 and gives an empty key.
  if (i < 1 || i > catalogue.InvestmentCount ||
      i >= static_cast<std::int32_t>(catalogue.InvestmentArray.size()))
    return {};
  return catalogue.InvestmentArray[static_cast<size_t>(i)].FileCode;
}

}  // namespace pk
