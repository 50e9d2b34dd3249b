// The group check boxes of the day-quotes list settings.
#include "monitoring/stock_list_settings.h"

#include "core/basic_conversions.h"
#include "core/metastock_folders.h"

namespace pk {

namespace {
constexpr std::int32_t kRowsPerColumn = 15;
constexpr std::int32_t kFirstTop = 360;
constexpr std::int32_t kRowHeight = 300;
constexpr std::int32_t kLeftColumn = 240;
constexpr std::int32_t kRightColumn = 2500;
// This left position puts an unnamed group's box out of sight.
constexpr std::int32_t kOutOfSight = 10000;

// Example: "A&B" becomes "A&&B", so Qt does not treat the "&" as a mnemonic marker.
std::string LiteralAmpersands(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}
}  // namespace

std::vector<std::string> StockListGroupNames(const Catalogue& catalogue, bool metastock_mode,
                                             std::span<const fs::path> metastock_folders) {
  // Element 0 is a placeholder. In MetaStock mode the catalogue's GroupCount is not used.
  std::vector<std::string> names(1);
  if (metastock_mode) {
    for (const fs::path& folder : metastock_folders) names.push_back(MetaStockFolderName(folder.string()));
    return names;
  }
  // A group number past the end of GroupNames gets an empty name, so its box is hidden later.
  for (std::int32_t n = 1; n <= catalogue.GroupCount; ++n)
    names.push_back(static_cast<size_t>(n) < catalogue.GroupNames.size()
                        ? catalogue.GroupNames[static_cast<size_t>(n)]
                        : std::string());
  return names;
}

std::vector<GroupBoxPlace> BuildGroupCheckBoxes(const std::vector<std::string>& group_names,
                                                const std::vector<bool>& include_flags) {
  std::vector<GroupBoxPlace> boxes;
  // i counts only named groups. Example: the 17th named group (i = 16) goes to the right column at
  // top 360 + 300 * 1 = 660.
  std::int32_t i = 0;
  for (size_t n = 1; n < group_names.size(); ++n) {
    const std::string_view name = TrimBlanks(group_names[n]);
    GroupBoxPlace box;
    // An unnamed box keeps an empty caption, stays invisible and unticked, and has tab index -1.
    if (name.empty()) {
      box.Left = kOutOfSight;
      box.Top = kFirstTop;
    } else {
      box.Caption = LiteralAmpersands(name);
      box.Left = i < kRowsPerColumn ? kLeftColumn : kRightColumn;
      box.Top = kFirstTop + kRowHeight * (i < kRowsPerColumn ? i : i - kRowsPerColumn);
      box.Visible = true;
      box.TabIndex = i;
      box.Ticked = n < include_flags.size() && include_flags[n];
      ++i;
    }
    boxes.push_back(std::move(box));
  }
  if (boxes.empty()) {
    GroupBoxPlace designed;
    designed.Left = kLeftColumn;
    designed.Top = kFirstTop;
    designed.Visible = true;
    designed.TabIndex = 0;
    designed.Ticked = true;
    boxes.push_back(designed);
  }
  return boxes;
}

Status SaveStockListSettings(const std::vector<bool>& ticked, std::int32_t group_count,
                             std::vector<bool>& include_flags, SettingsStore& settings) {
  // Neither the flags nor the settings are touched in this case.
  if (group_count < 1) return Status::Ok();
  include_flags.resize(static_cast<size_t>(group_count) + 1, false);
  {
    SettingsStore::Batch batch(settings);
    for (std::int32_t n = 1; n <= group_count; ++n) {
      // A tick list shorter than the group count leaves the remaining groups off.
      const bool on = static_cast<size_t>(n - 1) < ticked.size() && ticked[static_cast<size_t>(n - 1)];
      include_flags[static_cast<size_t>(n)] = on;
      batch.Save(kStockListSection, "Include" + std::to_string(n), on ? "True" : "False");
    }
  }
  // The inner block has ended the batch before its status is read.
  return settings.LastWriteStatus();
}

}  // namespace pk
