// The catalogue in force and the object shown: what the object selection fills and the
// chart reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/price_bar.h"

namespace pk {

struct ObjectState {
  Catalogue Objects;  // InvestmentArray, InvestmentCount, GroupNames, GroupCount
  // MetaStock mode: "folder,name" per security, entries 1..InvestmentCount (0 empty).
  std::vector<std::string> MetaStockEntries = std::vector<std::string>(1);
  // The shown object's daily bars; ActivePriceCount is BarCount(ActivePrices).
  PriceSeries ActivePrices = EmptyPriceSeries();
  // Catalogue (and workspace) index of the shown object; 0 before any, -1 for an empty list.
  std::int32_t CurrentObjectIndex = 0;

  std::int32_t ActivePriceCount() const { return BarCount(ActivePrices); }
};

}  // namespace pk
