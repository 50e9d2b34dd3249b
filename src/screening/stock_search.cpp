// The screen: each object read once and all its criteria computed, then the hits recorded
// pass by pass so that the rows read as the passes give them.
#include "screening/stock_search.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "core/metastock_folders.h"
#include "screening/criterion_signals.h"

namespace pk {
namespace {

// Where one object's prices and parameters come from.
struct ObjectSource {
  std::string key;          // the price-file code, or the MetaStock price key
  std::string hitName;      // the name its hits carry
  std::int32_t index = -1;  // catalogue and workspace index; -1 when none
};

// A hit waiting to be recorded in its pass: the object's position and the hit's bar.
struct PendingHit {
  int object = 0;
  PriceBar bar;
  bool isBuy = true;
};

// Messages of a read on a worker thread, held until the calling thread collects the object
// and shows them there, in object order.
class HeldMessages final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override {
    held_.push_back(request);
    return UnansweredAnswer(request.buttons);
  }
  void ShowAndClear(MessagePresenter* to) {
    if (to != nullptr)
      for (const MessageRequest& request : held_) to->Show(request);
    held_.clear();
  }

 private:
  std::vector<MessageRequest> held_;
};

class Screen {
 public:
  Screen(const SearchRequest& request, const SearchServices& services) : req_(request), svc_(services) {}

  SearchResult Run() {
    SearchResult result;
    const int n = SearchObjectCount(req_, svc_);
    if (n <= 0 || req_.criteria.empty()) return result;
    for (const std::string& key : req_.criteria) passes_.push_back(FindCriterion(key));
    by_pass_.resize(passes_.size());
    hit_names_.resize(static_cast<std::size_t>(n) + 1);

    if (!req_.metaStockMode) IndexCatalogue();
    if (req_.metaStockMode && req_.groupPosition == kGroupAll) CountNamesakes();
    // Indicator messages go to the presenter, which belongs to the calling thread.
    const int workers = req_.showIndicatorErrors ? 1 : std::max(svc_.workers, 1);
    if (workers == 1) {
      ObjectWork work(*svc_.parameters);
      for (int p = 1; p <= n; ++p) {
        Read(p, work, svc_.messenger);
        Compute(work);
        Collect(p, n, work);
      }
    } else {
      RunSideBySide(n, workers);
    }

    for (std::size_t k = 0; k < passes_.size(); ++k)
      for (const PendingHit& hit : by_pass_[k])
        AddSearchHit(result.hits, passes_[k]->id, hit_names_[static_cast<std::size_t>(hit.object)], hit.bar,
                     hit.isBuy);
    result.names = SearchResultNames(result.hits);
    return result;
  }

 private:
  // One object between its read and the recording of its hits; the memory is reused.
  struct ObjectWork {
    explicit ObjectWork(const ParameterState& parameters) : ownSet(parameters) {}
    bool ready = false;  // found, read, and more than 2 bars
    PriceSeries bars = EmptyPriceSeries();
    ParameterSet params;
    std::string hitName;
    std::vector<std::vector<ScanHit>> hits;  // per pass
    PatternFlags flags;
    IndicatorSignalLines lines;
    ParameterState ownSet;  // the object's own set is loaded here
    HeldMessages messages;  // a worker's read
  };
  static constexpr int kObjectsPerWorker = 4;  // slots of the ring per worker

  // Finds and reads the object at `position` and takes its parameter set; a read's message
  // goes to `m`.
  void Read(int position, ObjectWork& work, const Messenger& m) {
    const std::string name =
        position <= static_cast<int>(req_.objects.size()) ? req_.objects[position - 1] : std::string();
    const std::optional<ObjectSource> source = Resolve(position, name);
    work.hits.resize(passes_.size());
    for (std::vector<ScanHit>& h : work.hits) h.clear();
    work.ready =
        source && ReadPriceFile(*svc_.prices, source->key, work.bars, m).ok() && BarCount(work.bars) > 2;
    if (!work.ready) return;
    work.params = ParametersOf(source->index, work.ownSet);
    work.hitName = source->hitName;
  }

  // Each criterion of the object once, scanned over the latest days.
  void Compute(ObjectWork& work) const {
    if (!work.ready) return;
    const IndicatorContext ctx = QuietContext(svc_.messenger, req_.showIndicatorErrors);
    const int days = std::clamp(req_.days, 1, kMaxSearchDays);
    const int count = BarCount(work.bars);
    for (std::size_t k = 0; k < passes_.size(); ++k) {
      const CriterionInfo* criterion = passes_[k];
      if (criterion == nullptr) continue;
      if (criterion->IsPattern()) {
        criterion->find(work.bars, work.flags);
        ScanPatternSignals(work.flags, count, days, work.hits[k]);
      } else {
        const Result<SignalArray> signals =
            IndicatorCriterionSignals(*criterion, work.bars, work.params, ctx, work.lines);
        if (signals.ok())
          ScanIndicatorSignals(*signals, count, days, req_.buyWanted, req_.sellWanted, work.hits[k]);
      }
    }
  }

  // The object's hits join their passes; then the caller hears of it.
  void Collect(int position, int n, const ObjectWork& work) {
    for (std::size_t k = 0; k < passes_.size(); ++k) {
      for (const ScanHit& hit : work.hits[k])
        by_pass_[k].push_back({position, work.bars[static_cast<std::size_t>(hit.bar)], hit.is_buy});
      if (!work.hits[k].empty()) hit_names_[static_cast<std::size_t>(position)] = work.hitName;
    }
    if (svc_.afterObject) svc_.afterObject(static_cast<int>(100LL * position / n));
  }

  // The objects go round a ring of slots and are collected in order on the calling thread.
  // Own files are read by the workers, each object whichever worker takes it next, its
  // messages held for the collection; MetaStock securities are read by the calling thread,
  // which the source belongs to. A slot is used again only after its object was collected.
  void RunSideBySide(int n, int workers) {
    const int slots = workers * kObjectsPerWorker;
    const bool workers_read = !req_.metaStockMode;
    std::vector<ObjectWork> ring;
    ring.reserve(static_cast<std::size_t>(slots));
    for (int k = 0; k < slots; ++k) ring.emplace_back(*svc_.parameters);
    std::vector<char> done(ring.size(), 0);
    const auto slot = [slots](int p) { return static_cast<std::size_t>((p - 1) % slots); };
    std::mutex mutex;
    std::condition_variable work_ready, work_done;
    int read = 0, taken = 0;
    bool finished = false;
    const auto worker = [&] {
      for (;;) {
        int p = 0;
        {
          std::unique_lock lock(mutex);
          work_ready.wait(lock, [&] { return finished || taken < read; });
          if (taken >= read) return;
          p = ++taken;
        }
        ObjectWork& work = ring[slot(p)];
        if (workers_read) Read(p, work, Messenger{&work.messages, svc_.messenger.language});
        Compute(work);
        {
          std::lock_guard lock(mutex);
          done[slot(p)] = 1;
        }
        work_done.notify_one();
      }
    };
    int collected = 0;
    const auto collect_next = [&](bool wait) {
      const int p = collected + 1;
      {
        std::unique_lock lock(mutex);
        if (!wait && !done[slot(p)]) return false;
        work_done.wait(lock, [&] { return done[slot(p)] != 0; });
        done[slot(p)] = 0;
      }
      ring[slot(p)].messages.ShowAndClear(svc_.messenger.presenter);
      Collect(p, n, ring[slot(p)]);
      collected = p;
      return true;
    };

    std::vector<std::jthread> threads;
    for (int t = 0; t < workers; ++t) threads.emplace_back(worker);
    for (int p = 1; p <= n; ++p) {
      while (p - collected > slots) collect_next(true);
      if (!workers_read) Read(p, ring[slot(p)], svc_.messenger);
      {
        std::lock_guard lock(mutex);
        read = p;
      }
      work_ready.notify_one();
      while (collected < p && collect_next(false)) {
      }
    }
    {
      std::lock_guard lock(mutex);
      finished = true;
    }
    work_ready.notify_all();
    while (collected < n) collect_next(true);
  }

  std::optional<ObjectSource> Resolve(int position, const std::string& name) const {
    return req_.metaStockMode ? ResolveMetaStock(position, name) : ResolveOwnFile(name);
  }

  // Each trimmed display name to its first catalogue index, as FindObjectIndex finds it,
  // built once: a search of the catalogue per object grows with the square of the group.
  void IndexCatalogue() {
    if (svc_.catalogue == nullptr) return;
    const std::vector<InvestInfo>& entries = svc_.catalogue->InvestmentArray;
    const std::size_t stored = entries.empty() ? 0 : entries.size() - 1;
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(svc_.catalogue->InvestmentCount, 0)), stored);
    by_name_.reserve(count);
    for (std::size_t i = 1; i <= count; ++i)
      by_name_.try_emplace(TrimBlanks(entries[i].DisplayName), static_cast<std::int32_t>(i));
  }

  std::optional<ObjectSource> ResolveOwnFile(const std::string& name) const {
    if (svc_.catalogue == nullptr) return std::nullopt;
    const auto found = by_name_.find(TrimBlanks(name));
    if (found == by_name_.end()) return std::nullopt;
    const std::int32_t index = found->second;
    const InvestInfo& entry = svc_.catalogue->InvestmentArray[static_cast<std::size_t>(index)];
    return ObjectSource{entry.FileCode, std::string(TrimBlanks(entry.DisplayName)), index};
  }

  // "Alla" lists every entry, namesakes in entry order: the objects before `position`
  // (1-based) with its name say the how-manieth namesake it is.
  void CountNamesakes() {
    std::map<std::string, int, std::less<>> seen;
    for (const std::string& object : req_.objects)
      namesakes_.push_back(seen[std::string(TrimBlanks(object))]++);
  }
  int NamesakesBefore(int position) const {
    return position >= 1 && position <= static_cast<int>(namesakes_.size()) ? namesakes_[position - 1] : 0;
  }

  // A folder group reads the folder the group selector listed; the fixed groups read each
  // security's own folder from its whole entry: in "Alla" the row's own namesake, in the
  // portfolio and the search results the name's first security.
  std::optional<ObjectSource> ResolveMetaStock(int position, const std::string& name) const {
    const std::span<const std::string> entries = svc_.metaStockEntries;
    if (req_.groupPosition > kGroupSearchResults) {
      const std::string folder = req_.dataFolder + req_.groupText;
      return ObjectSource{MetaStockKey(folder, name), name,
                          EntryIndex(MetaStockEntryText(folder, std::string(TrimBlanks(name))))};
    }
    const int namesake = req_.groupPosition == kGroupAll ? NamesakesBefore(position) : 0;
    const MetaStockEntryMatch match =
        FindMetaStockEntry(entries, svc_.metaStockFolders, name, svc_.catalogue, namesake);
    if (match.index < 1) return std::nullopt;
    return ObjectSource{MetaStockKey(match.folder, std::string(TrimBlanks(name))), name, match.index};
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
  const ParameterSet& ParametersOf(std::int32_t index, ParameterState& own_set) const {
    if (req_.useGeneralParameters || svc_.workspace == nullptr || !svc_.workspace->HasRecord(index))
      return svc_.parameters->CurrentParameters;
    // The record exists, so the load has nothing to say (and may run on a worker).
    LoadObjectParameters(own_set, *svc_.workspace, index, Messenger{});
    return own_set.CurrentParameters;
  }

  const SearchRequest& req_;
  const SearchServices& svc_;
  std::vector<int> namesakes_;                // per object of the request: namesakes listed before it
  std::vector<const CriterionInfo*> passes_;  // nullptr for a key of no criterion
  std::vector<std::vector<PendingHit>> by_pass_;
  std::vector<std::string> hit_names_;  // by object position; set for objects with hits
  std::unordered_map<std::string_view, std::int32_t> by_name_;  // own files: see IndexCatalogue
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
