// The screen's typed choices, one a line: the group position, the days searched, the
// signal side, then criterion keys and object names (a line "-" between them). The screen
// runs over three objects' price files in either storage mode's lookups.
#include <charconv>

#include "fuzz_fields.h"
#include "fuzz_input.h"
#include "sample_data/sample_writer.h"
#include "screening/stock_search.h"
#include "support/price_walk.h"

namespace {

// Reads a leading decimal integer with from_chars, which leaves value untouched when there are no
// digits or the number is out of range, so empty, "x" or overlong text gives 0 and "12abc" gives
// 12.
int Whole(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  const std::vector<std::string> f = fuzz::Fields(data, size, 64);
  // Made once and kept across inputs, so every run reads the same three price files.
  static MemoryFileSystem files = [] {
    MemoryFileSystem made;
    made.AddFolder("/data");
    made.Put("/data/ABJ.prc", sample::EncodePriceFile(test::RandomWalkBars(60, 1)));
    made.Put("/data/SEJ.prc", sample::EncodePriceFile(test::RandomWalkBars(3, 2)));
    made.Put("/data/ONE.prc", sample::EncodePriceFile(test::RandomWalkBars(1, 3)));
    return made;
  }();
  static const Catalogue catalogue = [] {
    Catalogue c;
    // Slot 0 stays empty so entries count from 1; the count of 4 covers the second ABJ entry in
    // group 2.
    c.InvestmentArray = {
        {}, {"ABJ", "ABJ", 1}, {"SEJ", "SEJ A", 2}, {"ONE", "Volby B", 1}, {"ABJ", "ABJ", 2}};
    c.InvestmentCount = 4;
    c.GroupNames = {"", "Verkstad", "Banker"};
    c.GroupCount = 2;
    return c;
  }();
  SearchRequest request;
  request.groupPosition = Whole(f[0]);
  request.days = Whole(f[1]);
  // A side other than "buy" or "sell", including empty, asks for both sides.
  request.buyWanted = f[2] != "sell";
  request.sellWanted = f[2] != "buy";
  std::size_t i = 3;
  // Criteria run up to a "-" line, which the next loop's ++i steps over; with no "-" the objects
  // stay empty.
  for (; i < f.size() && f[i] != "-"; ++i)
    if (!f[i].empty()) request.criteria.push_back(f[i]);
  for (++i; i < f.size(); ++i)
    if (!f[i].empty()) request.objects.push_back(f[i]);
  // More than eight criteria or objects ends the input to keep runs quick.
  if (request.criteria.size() > 8 || request.objects.size() > 8) return 0;
  PriceStore store;
  store.Files = &files;
  store.DataFolder = "/data/";
  ParameterState parameters;
  parameters.CurrentParameters = RegistryDefaultParameters();
  SearchServices services;
  services.prices = &store;
  services.parameters = &parameters;
  services.catalogue = &catalogue;
  (void)SearchObjectCount(request, services);
  (void)RunStockSearch(request, services);
  return 0;
}
