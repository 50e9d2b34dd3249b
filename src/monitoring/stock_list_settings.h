// Which groups take part in the day-quotes list: the layout of the group check boxes and
// storing the ticks into the include flags and the settings.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

inline constexpr char kStockListSection[] = "StockList";

// Group names 1..count (element 0 unused): own files the catalogue's GroupNames up to
// GroupCount, MetaStock each folder's own name.
std::vector<std::string> StockListGroupNames(const Catalogue& catalogue, bool metastock_mode,
                                             std::span<const fs::path> metastock_folders);

// The place of the box of one group, in twips inside its frame.
struct GroupBoxPlace {
  std::string Caption;  // the trimmed name, "&" doubled so that it shows literally
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  bool Visible = false;        // named groups only; an unnamed group's box lies at left 10000
  std::int32_t TabIndex = -1;  // order among the visible boxes; -1 out of the tab order
  bool Ticked = false;
};

// Box n - 1 for group n = 1..count: the named groups in two columns of fifteen from the top
// of the left column (left 240 / 2500, top 360 + 300 * row), ticked by their include flag;
// unnamed groups take no place. No groups give the one designed box (ticked, no caption).
std::vector<GroupBoxPlace> BuildGroupCheckBoxes(const std::vector<std::string>& group_names,
                                                const std::vector<bool>& include_flags);

// For n = 1..group count: flag n = box n - 1 ticked, and "StockList" "Include<n>" = "True"
// or "False", written at once. The flags are resized to 0..count (0 stays false). No groups
// store nothing.
Status SaveStockListSettings(const std::vector<bool>& ticked, std::int32_t group_count,
                             std::vector<bool>& include_flags, SettingsStore& settings);

}  // namespace pk
