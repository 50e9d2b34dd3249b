// A portfolio's object file and transaction file, packed into one input ("p.prt" and
// "p.trn"), opened as the program opens them in either storage mode; every report is made,
// the portfolio saved, and what was saved must open to the same portfolio.
#include "fuzz_input.h"
#include "portfolio/portfolio_files.h"
#include "portfolio/portfolio_reports.h"
#include "portfolio/valuation.h"

namespace {

class NoPrices final : public pk::PortfolioPriceSource {
 public:
  pk::PriceSeries DailyPrices(std::string_view) override { return pk::EmptyPriceSeries(); }
};

bool SameRecords(const pk::PortfolioState& a, const pk::PortfolioState& b) {
  if (a.PortfolioObjectCount != b.PortfolioObjectCount || a.TransactionCount != b.TransactionCount)
    return false;
  if (pk::EncodeTransactionFile(a) != pk::EncodeTransactionFile(b)) return false;
  return a.PortfolioObjects == b.PortfolioObjects;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  const fs::path folder = "/p";
  for (const bool metastock : {false, true}) {
    MemoryFileSystem files;
    fuzz::PutPackedFiles(files, folder, {data, size});
    PortfolioState p;
    const Result<bool> valid = ReadPortfolioFile(files, p, folder / "p.prt", metastock);
    if (!valid.ok() || !*valid) continue;
    if (!ReadTransactionFile(files, p, folder / "p.trn").ok()) continue;
    const LanguageState language;
    NoPrices prices;
    for (const double day : {45000.0, 1e300, -1e300}) {
      (void)FillTransactionsReport(p, day, language);
      (void)FillHoldingsReport(p, day, prices, language);
      (void)FillTaxReport(p, day, language);
      (void)ShowCashSummary(p, day, prices);
    }
    if (!SavePortfolioFiles(files, p, folder / "q.prt", metastock).ok()) __builtin_trap();
    PortfolioState again;
    const Result<bool> reread = ReadPortfolioFile(files, again, folder / "q.prt", metastock);
    if (!reread.ok() || !*reread || !ReadTransactionFile(files, again, folder / "q.trn").ok())
      __builtin_trap();
    if (!SameRecords(p, again)) __builtin_trap();
  }
  return 0;
}
