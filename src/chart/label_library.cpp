// The chart label library: label sets in memory, their store, drawing and hit tests.
#include "chart/label_library.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_coordinates.h"
#include "chart/chart_layout.h"
#include "chart/label_store.h"
#include "chart/legend_item.h"
#include "core/basic_conversions.h"

namespace pk {

// Drops NUL characters and trailing blanks, uses "Ingen" when nothing is left, then adds a suffix
// for periods 1 to 3; any other period adds none. For example, "ABC  " with period 2 gives
// "ABC-Vecka", and an empty name with period 9 gives "Ingen".
std::string LabelSetKey(std::string_view name, std::int32_t period) {
  std::string key;
  for (char c : name)
    if (c != '\0') key += c;
  while (!key.empty() && key.back() == ' ') key.pop_back();
  if (key.empty()) key = "Ingen";
  switch (period) {
    case 1:
      return key + "-Dag";
    case 2:
      return key + "-Vecka";
    case 3:
      return key + "-Månad";
    default:
      return key;
  }
}

Status ChartLabels::InitStockLabels(FileSystem& files, const fs::path& store_path) {
  // Everything is cleared before the read, so any early return leaves an empty library with no
  // file attached, and Save then keeps changes in memory only.
  files_ = nullptr;
  store_path_.clear();
  sets_.clear();
  by_key_.clear();
  kept_lines_.clear();

  LabelStoreContents contents;
  Result<Bytes> bytes = files.ReadAll(store_path);
  // A missing store counts as an empty one; any other read failure is returned as is.
  if (!bytes.ok() && bytes.status().code() != ErrorCode::NotFound) return bytes.status();
  if (bytes.ok()) {
    Result<LabelStoreContents> parsed =
        ParseLabelStore(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!parsed.ok()) return parsed.status();
    contents = std::move(*parsed);
  }
  // Each stored label joins the set of its key, which is created the first time the key appears,
  // and takes that set's next id. Ids therefore follow store order within each set.
  for (StoredLabel& stored : contents.Labels) {
    LabelSet& set = SetOfKey(stored.Key);
    set.Labels.push_back(
        Label{set.NextId++, stored.Date, stored.Price, std::move(stored.Text), stored.Color});
  }
  // These lines are handed back to FormatLabelStore on every Save together with the labels.
  kept_lines_ = std::move(contents.KeptLines);
  // The file is attached only after a successful load, so Save writes to disk only from this point
  // on.
  files_ = &files;
  store_path_ = store_path;
  return Status::Ok();
}

// A set handle is its index in sets_ plus one, so 0, negative or past-the-end handles give null.
// sets_ only grows until the next InitStockLabels.
ChartLabels::LabelSet* ChartLabels::Find(std::int32_t set) {
  return set >= 1 && static_cast<std::size_t>(set) <= sets_.size() ? &sets_[static_cast<std::size_t>(set) - 1]
                                                                   : nullptr;
}

const ChartLabels::LabelSet* ChartLabels::Find(std::int32_t set) const {
  return const_cast<ChartLabels*>(this)->Find(set);
}

// by_key_ maps a key to its index in sets_. try_emplace records sets_.size() before the push,
// which is exactly the index the new set receives: with 3 sets, a new key maps to 3 and gets
// handle 4.
ChartLabels::LabelSet& ChartLabels::SetOfKey(const std::string& key) {
  const auto [it, added] = by_key_.try_emplace(key, sets_.size());
  if (added) {
    LabelSet set;
    set.Key = key;
    sets_.push_back(std::move(set));
  }
  return sets_[it->second];
}

// A linear search by id that returns end() when the id is absent.
std::vector<ChartLabels::Label>::iterator ChartLabels::FindLabel(LabelSet& set, std::int32_t id) {
  return std::find_if(set.Labels.begin(), set.Labels.end(), [id](const Label& l) { return l.Id == id; });
}

std::int32_t ChartLabels::ShowStockLabels(std::string_view key) {
  LabelSet& set = SetOfKey(std::string(key));
  set.Shown = true;
  // The same key always returns the same handle, and an unknown key creates an empty set on the
  // spot.
  return static_cast<std::int32_t>(by_key_.at(set.Key)) + 1;
}

void ChartLabels::HideStockLabels(std::int32_t set) {
  if (LabelSet* s = Find(set)) s->Shown = false;
}

void ChartLabels::SetStockLabelsScaling(std::int32_t set, const SharedPriceSeries& chart_bars,
                                        const ChartScaling& scaling) {
  // Until a set has a scaling, Anchor gives nothing for it, so it neither draws nor answers hit
  // tests.
  if (LabelSet* s = Find(set)) s->Scale = Scaling{chart_bars, scaling};
}

std::optional<std::pair<std::int32_t, std::int32_t>> ChartLabels::Anchor(const LabelSet& set,
                                                                         const Label& label) {
  // Returns nothing when the set has no scaling, the date has no x position, or either pixel value
  // is not finite or falls outside the 32-bit range. This keeps the casts below defined.
  if (!set.Scale) return std::nullopt;
  const std::optional<double> x = DateToX(set.Scale->Record, set.Scale->Bars, label.Date);
  const double y = PriceToY(set.Scale->Record, label.Price);
  const auto fits = [](double v) {
    return std::isfinite(v) && v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
  };
  if (!x || !fits(*x) || !fits(y)) return std::nullopt;
  return std::pair{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(y)};
}

// Requires Scale to be present; every caller checks Anchor first. The bounds are inclusive on all
// four sides.
bool ChartLabels::InsidePlot(const LabelSet& set, std::int32_t x, std::int32_t y) {
  const ChartScaling& s = set.Scale->Record;
  return s.X0 <= x && x <= s.X1 && s.YTop <= y && y <= s.YBottom;
}

LabelRect ChartLabels::RectAt(DrawSurface& dc, const Label& label, std::int32_t x, std::int32_t y) {
  // The caller's font is restored after measuring in the chart font. Right and bottom are
  // exclusive edges, as GetStockLabel uses them.
  const FontSpec font = dc.State().Font;
  SetChartFont(dc);
  // An anchor may lie anywhere in the 32-bit range: the far edges saturate there.
  const std::int32_t right = CLng(static_cast<double>(x) + std::ceil(dc.TextWidth(label.Text)));
  const std::int32_t bottom = CLng(static_cast<double>(y) + std::ceil(dc.TextHeight(label.Text)));
  dc.SetFont(font);
  return LabelRect{x, y, right, bottom};
}

void ChartLabels::DrawAt(DrawSurface& dc, const Label& label, std::int32_t x, std::int32_t y) {
  // Font, colour and pen position are put back afterwards, so the caller's drawing state is
  // unchanged.
  const PenState before = dc.State();
  SetChartFont(dc);
  dc.SetForeColor(label.Color);
  dc.MoveTo(x, y);
  dc.Print(label.Text);
  dc.SetFont(before.Font);
  dc.SetForeColor(before.ForeColor);
  dc.MoveTo(before.X, before.Y);
}

void ChartLabels::RefreshStockLabels(DrawSurface& dc, std::int32_t set) {
  const LabelSet* s = Find(set);
  // Unknown, hidden or unscaled sets draw nothing, and labels whose anchor lies outside the plot
  // rectangle are skipped.
  if (s == nullptr || !s->Shown || !s->Scale) return;
  // A label anchored near the plot's edge is cut at the price pane's edge.
  const SurfaceClip clip(dc, PaneClip(s->Scale->Record.Pane));
  for (const Label& label : s->Labels) {
    const auto anchor = Anchor(*s, label);
    if (anchor && InsidePlot(*s, anchor->first, anchor->second))
      DrawAt(dc, label, anchor->first, anchor->second);
  }
}

AddedLabel ChartLabels::AddStockLabel(std::int32_t set, double date, float price, std::string_view text,
                                      DrawColor color) {
  LabelSet* s = Find(set);
  if (s == nullptr) return {0, Status(ErrorCode::InvalidArgument, "no such label set")};
  // The id is taken before the push. The id comes back with Save's status, so the label stays in
  // memory even when writing fails.
  const std::int32_t id = s->NextId++;
  s->Labels.push_back(Label{id, date, price, std::string(text), color});
  return {id, Save()};
}

std::int32_t ChartLabels::GetStockLabel(DrawSurface& dc, std::int32_t set, std::int32_t x, std::int32_t y) {
  const LabelSet* s = Find(set);
  // Returns 0 when nothing is hit or the set is unknown or hidden.
  if (s == nullptr || !s->Shown) return 0;
  // Later labels are drawn over earlier ones: the last one holding the point wins.
  for (auto it = s->Labels.rbegin(); it != s->Labels.rend(); ++it) {
    const auto anchor = Anchor(*s, *it);
    if (!anchor || !InsidePlot(*s, anchor->first, anchor->second)) continue;
    const LabelRect r = RectAt(dc, *it, anchor->first, anchor->second);
    if (r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom) return it->Id;
  }
  return 0;
}

// Unlike the hit test, this needs neither a shown set nor an anchor inside the plot, only a usable
// anchor.
std::optional<LabelRect> ChartLabels::GetStockLabelRect(DrawSurface& dc, std::int32_t set, std::int32_t id) {
  LabelSet* s = Find(set);
  if (s == nullptr) return std::nullopt;
  const auto it = FindLabel(*s, id);
  if (it == s->Labels.end()) return std::nullopt;
  const auto anchor = Anchor(*s, *it);
  if (!anchor) return std::nullopt;
  return RectAt(dc, *it, anchor->first, anchor->second);
}

// Draws at the given point rather than at the label's anchor, with no clip and no check that the
// set is shown.
void ChartLabels::DrawStockLabel(DrawSurface& dc, std::int32_t set, std::int32_t id, std::int32_t x,
                                 std::int32_t y) {
  LabelSet* s = Find(set);
  if (s == nullptr) return;
  const auto it = FindLabel(*s, id);
  if (it != s->Labels.end()) DrawAt(dc, *it, x, y);
}

Status ChartLabels::MoveStockLabel(std::int32_t set, std::int32_t id, double date, float price) {
  LabelSet* s = Find(set);
  // The empty iterator is never compared when s is null, because the condition below stops at the
  // first test.
  const auto it = s != nullptr ? FindLabel(*s, id) : std::vector<Label>::iterator{};
  if (s == nullptr || it == s->Labels.end()) return Status(ErrorCode::InvalidArgument, "no such text label");
  it->Date = date;
  it->Price = price;
  return Save();
}

Status ChartLabels::DeleteStockLabel(std::int32_t set, std::int32_t id) {
  LabelSet* s = Find(set);
  const auto it = s != nullptr ? FindLabel(*s, id) : std::vector<Label>::iterator{};
  if (s == nullptr || it == s->Labels.end()) return Status(ErrorCode::InvalidArgument, "no such text label");
  // Erasing keeps the order of the remaining labels, and their ids are not reused because NextId
  // only rises.
  s->Labels.erase(it);
  return Save();
}

// Walks labels in stored order: 0 as previous_id starts the walk. An unknown previous id, or the
// last one, ends it with 0.
std::int32_t ChartLabels::EnumStockLabels(std::int32_t set, std::int32_t previous_id) const {
  const LabelSet* s = Find(set);
  if (s == nullptr) return 0;
  if (previous_id == 0) return s->Labels.empty() ? 0 : s->Labels.front().Id;
  const auto it = std::find_if(s->Labels.begin(), s->Labels.end(),
                               [previous_id](const Label& l) { return l.Id == previous_id; });
  if (it == s->Labels.end() || std::next(it) == s->Labels.end()) return 0;
  return std::next(it)->Id;
}

bool ChartLabels::GetStockLabelInfo(std::int32_t set, std::int32_t id, double& date, float& price,
                                    std::string& text) const {
  const LabelSet* s = Find(set);
  if (s == nullptr) return false;
  const auto it =
      std::find_if(s->Labels.begin(), s->Labels.end(), [id](const Label& l) { return l.Id == id; });
  if (it == s->Labels.end()) return false;
  date = it->Date;
  price = it->Price;
  text = it->Text;
  return true;
}

// Rewrites the whole store from every set, shown or hidden, in set order and then label order.
// Nothing is written until InitStockLabels has succeeded.
Status ChartLabels::Save() {
  if (files_ == nullptr) return Status::Ok();  // memory only
  std::vector<StoredLabel> labels;
  for (const LabelSet& set : sets_)
    for (const Label& label : set.Labels)
      labels.push_back(StoredLabel{set.Key, label.Date, label.Price, label.Color, label.Text});
  const std::string text = FormatLabelStore(labels, kept_lines_);
  return files_->WriteAtomic(store_path_,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace pk
