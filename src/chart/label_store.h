// The store file of the chart's text labels, "TextLabels.dat" in the program folder.
//
// Format, version 1. UTF-8 text, lines ended by LF (a CR before the LF is ignored when
// reading, and a UTF-8 byte-order mark at the start is skipped).
//   - First line: the format name and its version, "PK2 TextLabels 1".
//   - Then one line per label, five fields separated by one TAB each:
//       key      the label set's key, e.g. "Norrverk-Dag" (object name, "-", period word)
//       day      the anchor date as a day number (days since 1899-12-30, fraction allowed)
//       price    the anchor price (a 32-bit float)
//       colour   the label's colour as a decimal integer 0x00BBGGRR, 0..16777215
//       text     the label's text
//     In key and text a backslash is written "\\", a TAB "\t", a LF "\n" and a CR "\r";
//     no other backslash sequence is valid. Numbers are in the C locale's shortest form
//     that reads back as the same value ("45000.5", "101.25", "1e+20").
//   - Labels of one key appear in the order they were made; that order is kept.
// A line that cannot be read as a label is kept as it stands and written back unchanged
// after the labels, so a damaged store loses nothing. Empty lines carry nothing and are
// dropped. A header naming a later version is refused as a whole (the file is left alone).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/draw_surface.h"
#include "platform/result.h"

namespace pk {

inline constexpr std::string_view kLabelStoreFileName = "TextLabels.dat";
inline constexpr std::string_view kLabelStoreMagic = "PK2 TextLabels";
inline constexpr int kLabelStoreVersion = 1;

struct StoredLabel {
  std::string Key;
  double Date = 0;  // day number
  float Price = 0;
  DrawColor Color = 0;  // 0x00BBGGRR
  std::string Text;
  bool operator==(const StoredLabel&) const = default;
};

struct LabelStoreContents {
  std::vector<StoredLabel> Labels;     // in file order
  std::vector<std::string> KeptLines;  // unreadable lines, as they stood
};

// One label line (without its line end); nullopt when it is not a valid label line.
std::optional<StoredLabel> ParseLabelLine(std::string_view line);
std::string FormatLabelLine(const StoredLabel& label);

// The whole store. Fails only for a header of a later version than this program reads.
// A first line that is no header at all is treated as one more line.
Result<LabelStoreContents> ParseLabelStore(std::string_view text);
std::string FormatLabelStore(const std::vector<StoredLabel>& labels,
                             const std::vector<std::string>& kept_lines);

}  // namespace pk
