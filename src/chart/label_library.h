// The chart label library: free text labels of the charts, one set per key (object and
// period), each label anchored at a date and a price and drawn with the top-left corner of
// its text at that point of the price pane drawn last. Kept in the store "TextLabels.dat"
// in the program folder (format in chart/label_store.h) when initialised; in memory only
// otherwise (MetaStock mode).
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/draw_surface.h"
#include "chart/plot_state.h"
#include "core/price_bar.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// The one place a label set's key is built: the object name (NUL characters removed,
// trailing blanks trimmed; "Ingen" when nothing is left), "-" and the period word "Dag",
// "Vecka" or "Månad" — the same words in every language, so labels keep their key when the
// language changes. Another period code gives the name alone.
std::string LabelSetKey(std::string_view name, std::int32_t period);

// A label's pixel rectangle; right and bottom are just outside it.
struct LabelRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const LabelRect&) const = default;
};

// What an add hands back: the new label's id (0 when the set is unknown, nothing added)
// and how saving the store went.
struct AddedLabel {
  std::int32_t Id = 0;
  Status Saved;
};

// Set handles and ids are non-zero; 0 means none. The "device context" of each call that
// draws or measures is a drawing surface; the labels use the chart font, and a call leaves
// the surface's pen, colour and font as it found them.
class ChartLabels {
 public:
  // Loads the store at `store_path`. A missing file is an empty store. A file that cannot
  // be read, or is of a later version, is left alone: the error comes back and the labels
  // live in memory only. Replaces whatever the library held.
  Status InitStockLabels(FileSystem& files, const fs::path& store_path);
  bool HasStore() const { return files_ != nullptr; }

  // The handle of the key's set (made empty when new), the same for the same key during
  // the run; the set is drawn from now on.
  std::int32_t ShowStockLabels(std::string_view key);
  // The set is no longer drawn nor hit.
  void HideStockLabels(std::int32_t set);
  // The drawn bars (1-based, element 0 holds no bar; shared, not copied) and the scaling,
  // used by the set's drawing, rectangles and hit tests until the next call.
  void SetStockLabelsScaling(std::int32_t set, const SharedPriceSeries& chart_bars,
                             const ChartScaling& scaling);

  // Draws every label of a shown set whose anchor lies inside the price plot, cut at the
  // edge of the price pane.
  void RefreshStockLabels(DrawSurface& dc, std::int32_t set);
  // Adds a label; the caller refreshes. The store is rewritten; a failed write keeps the old
  // file and the label in memory, and is tried again at the next change.
  AddedLabel AddStockLabel(std::int32_t set, double date, float price, std::string_view text,
                           DrawColor color);
  // The label drawn last (the topmost) whose rectangle holds the point; 0 for none.
  std::int32_t GetStockLabel(DrawSurface& dc, std::int32_t set, std::int32_t x, std::int32_t y);
  // The rectangle of a label at its anchor; nothing for an unknown label or without a
  // scaling that places it.
  std::optional<LabelRect> GetStockLabelRect(DrawSurface& dc, std::int32_t set, std::int32_t id);
  // Draws one label with its top-left corner at (x, y); the set is not changed.
  void DrawStockLabel(DrawSurface& dc, std::int32_t set, std::int32_t id, std::int32_t x, std::int32_t y);
  // New anchor, and removal; both rewrite the store like an add. An unknown label is an
  // error and changes nothing.
  Status MoveStockLabel(std::int32_t set, std::int32_t id, double date, float price);
  Status DeleteStockLabel(std::int32_t set, std::int32_t id);
  // The id after `previous_id` in the order the labels were made (0 starts); 0 at the end
  // and for an unknown set or id.
  std::int32_t EnumStockLabels(std::int32_t set, std::int32_t previous_id) const;
  // The label's anchor and text; false for an unknown label.
  bool GetStockLabelInfo(std::int32_t set, std::int32_t id, double& date, float& price,
                         std::string& text) const;

 private:
  struct Label {
    std::int32_t Id = 0;
    double Date = 0;
    float Price = 0;
    std::string Text;
    DrawColor Color = 0;
  };
  struct Scaling {
    SharedPriceSeries Bars;
    ChartScaling Record;
  };
  struct LabelSet {
    std::string Key;
    bool Shown = false;
    std::int32_t NextId = 1;
    std::vector<Label> Labels;  // in the order they were made
    std::optional<Scaling> Scale;
  };

  LabelSet* Find(std::int32_t set);
  const LabelSet* Find(std::int32_t set) const;
  LabelSet& SetOfKey(const std::string& key);
  static std::vector<Label>::iterator FindLabel(LabelSet& set, std::int32_t id);
  // The anchor's pixel position under the set's scaling, when it has one that places it.
  static std::optional<std::pair<std::int32_t, std::int32_t>> Anchor(const LabelSet& set, const Label& label);
  static bool InsidePlot(const LabelSet& set, std::int32_t x, std::int32_t y);
  static LabelRect RectAt(DrawSurface& dc, const Label& label, std::int32_t x, std::int32_t y);
  static void DrawAt(DrawSurface& dc, const Label& label, std::int32_t x, std::int32_t y);
  Status Save();

  FileSystem* files_ = nullptr;
  fs::path store_path_;
  std::vector<LabelSet> sets_;  // handle = index + 1
  std::map<std::string, std::size_t> by_key_;
  std::vector<std::string> kept_lines_;
};

}  // namespace pk
