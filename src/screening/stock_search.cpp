// The screen: each object read once and all its criteria computed, then the hits recorded
// pass by pass so that the rows read as the passes give them.
#include "screening/stock_search.h"

#include <algorithm>
#include <optional>

#include "core/metastock_folders.h"
#include "screening/criterion_signals.h"

namespace pk {
namespace {

// Where one object's prices and parameters come from.
struct ObjectSource {
  std::string key;        // the price-file code, or the MetaStock price key
  std::string hitName;    // the name its hits carry
  std::int32_t index = -1;  // catalogue and workspace index; -1 when none
};

// A hit waiting to be recorded in its pass.
struct PendingHit {
  int object = 0;
  PriceBar bar;
  bool isBuy = true;
};

std::string FolderOfEntry(const std::string& entry) {
  const std::size_t comma = entry.rfind(',');
  return comma == std::string::npos ? std::string() : entry.substr(0, comma);
}

class Screen {
 public:
  Screen(const SearchRequest& request, const SearchServices& services)
      : req_(request), svc_(services), own_set_(*services.parameters) {}

  SearchResult Run() {
    SearchResult result;
    const int n = SearchObjectCount(req_, svc_);
    if (n <= 0 || req_.criteria.empty()) return result;
    std::vector<const CriterionInfo*> passes;
    for (const std::string& key : req_.criteria) passes.push_back(FindCriterion(key));
    std::vector<std::vector<PendingHit>> by_pass(passes.size());
    std::vector<std::string> hit_names(static_cast<std::size_t>(n) + 1);

    const IndicatorContext ctx = QuietContext(svc_.messenger, req_.showIndicatorErrors);
    const int days = std::clamp(req_.days, 1, kMaxSearchDays);
    PriceSeries bars = EmptyPriceSeries();
    PatternFlags flags;
    std::vector<ScanHit> scan;
    for (int p = 1; p <= n; ++p) {
      const std::string name = p <= static_cast<int>(req_.objects.size()) ? req_.objects[p - 1] : std::string();
      const std::optional<ObjectSource> source = Resolve(p, name);
      if (source && ReadPriceFile(*svc_.prices, source->key, bars, svc_.messenger).ok() && BarCount(bars) > 2) {
        const ParameterSet& params = ParametersOf(source->index);
        const int count = BarCount(bars);
        for (std::size_t k = 0; k < passes.size(); ++k) {
          const CriterionInfo* criterion = passes[k];
          if (criterion == nullptr) continue;
          scan.clear();
          if (criterion->IsPattern()) {
            criterion->find(bars, flags);
            ScanPatternSignals(flags, count, days, scan);
          } else {
            const Result<SignalArray> signals = IndicatorCriterionSignals(*criterion, bars, params, ctx);
            if (signals.ok()) ScanIndicatorSignals(*signals, count, days, req_.buyWanted, req_.sellWanted, scan);
          }
          for (const ScanHit& hit : scan)
            by_pass[k].push_back({p, bars[static_cast<std::size_t>(hit.bar)], hit.is_buy});
          if (!scan.empty()) hit_names[static_cast<std::size_t>(p)] = source->hitName;
        }
      }
      if (svc_.afterObject) svc_.afterObject(static_cast<int>(100LL * p / n));
    }

    for (std::size_t k = 0; k < passes.size(); ++k)
      for (const PendingHit& hit : by_pass[k])
        AddSearchHit(result.hits, passes[k]->id, hit_names[static_cast<std::size_t>(hit.object)], hit.bar,
                     hit.isBuy);
    result.names = SearchResultNames(result.hits);
    return result;
  }

 private:
  std::optional<ObjectSource> Resolve(int position, const std::string& name) const {
    return req_.metaStockMode ? ResolveMetaStock(position, name) : ResolveOwnFile(name);
  }

  std::optional<ObjectSource> ResolveOwnFile(const std::string& name) const {
    if (svc_.catalogue == nullptr) return std::nullopt;
    const std::int32_t index = FindObjectIndex(*svc_.catalogue, name);
    if (index < 1) return std::nullopt;
    const InvestInfo& entry = svc_.catalogue->InvestmentArray[static_cast<std::size_t>(index)];
    return ObjectSource{entry.FileCode, std::string(TrimBlanks(entry.DisplayName)), index};
  }

  // A folder group reads the folder the group selector listed; the fixed groups read each
  // security's own folder from its entry: "Alla" lists the entries in their order, so the
  // entry at the object's position when it holds the name, otherwise the name's first entry.
  std::optional<ObjectSource> ResolveMetaStock(int position, const std::string& name) const {
    const std::span<const std::string> entries = svc_.metaStockEntries;
    if (req_.groupPosition > kGroupSearchResults) {
      const std::string folder = req_.dataFolder + req_.groupText;
      return ObjectSource{MetaStockKey(folder, name), name,
                          EntryIndex(MetaStockEntryText(folder, std::string(TrimBlanks(name))))};
    }
    std::int32_t index = -1;
    if (req_.groupPosition == kGroupAll && position < static_cast<int>(entries.size()) &&
        FindObjectIndex(entries.subspan(static_cast<std::size_t>(position) - 1, 2), name) == 1)
      index = position;
    else
      index = FindObjectIndex(entries, name);
    if (index < 1) return std::nullopt;
    const std::string folder = FolderOfEntry(entries[static_cast<std::size_t>(index)]);
    return ObjectSource{MetaStockKey(folder, std::string(TrimBlanks(name))), name, index};
  }

  // The entry with exactly this text, -1 when none; only object parameters ask for it.
  std::int32_t EntryIndex(const std::string& text) const {
    if (req_.useGeneralParameters) return -1;
    const std::span<const std::string> entries = svc_.metaStockEntries;
    for (std::size_t k = 1; k < entries.size(); ++k)
      if (entries[k] == text) return static_cast<std::int32_t>(k);
    return -1;
  }

  // The object's own set when object parameters are in use and the workspace has its
  // record; otherwise the set in force when the screen began.
  const ParameterSet& ParametersOf(std::int32_t index) {
    if (req_.useGeneralParameters || svc_.workspace == nullptr || !svc_.workspace->HasRecord(index))
      return svc_.parameters->CurrentParameters;
    LoadObjectParameters(own_set_, *svc_.workspace, index, svc_.messenger);
    return own_set_.CurrentParameters;
  }

  const SearchRequest& req_;
  const SearchServices& svc_;
  ParameterState own_set_;
};

}  // namespace

int SearchObjectCount(const SearchRequest& request, const SearchServices& services) {
  if (request.metaStockMode && request.groupPosition == kGroupAll)
    return std::max(static_cast<int>(services.metaStockEntries.size()) - 1, 0);
  return static_cast<int>(request.objects.size());
}

SearchResult RunStockSearch(const SearchRequest& request, const SearchServices& services) {
  return Screen(request, services).Run();
}

}  // namespace pk
