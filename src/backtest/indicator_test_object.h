// The profit test's object: the one chosen in the test dialog's tree, its daily prices,
// and the key that reads those prices.
#pragma once
#include <cstdint>
#include <string>

#include "core/catalogue.h"
#include "core/price_bar.h"

namespace pk {

// What the chosen tree node stood for: a catalogue entry (own files), or a security of
// a MetaStock folder given by its full path.
struct IndicatorTestObject {
  std::int32_t CatalogueIndex = 0;  // 1..InvestmentCount; 0 for none
  std::string Folder;               // MetaStock only
  std::string Name;                 // MetaStock only: the security's name
  bool operator==(const IndicatorTestObject&) const = default;
};

// The chosen object and its prices. The name and the object survive the dialog, so a
// later opening starts the last object at once.
struct IndicatorTestSelection {
  std::string TestObjectName;  // the node's text; "" until a first choice
  IndicatorTestObject Object;
  PriceSeries TestPrices = PriceSeries(1);  // element 0 empty, bars 1..TestPriceCount
  std::int32_t TestPriceCount = 0;
};

// The key ReadPriceFile takes for `object`: own files the catalogue entry's price-file
// code; MetaStock the folder's full path, ",," and the name. Empty when there is none
// (no choice yet, or an index the catalogue no longer has).
std::string PriceKeyForTestObject(const IndicatorTestObject& object, const Catalogue& catalogue,
                                  bool metastock_mode);

}  // namespace pk
