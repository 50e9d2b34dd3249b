// The last state's descriptions, "LastState.csv" and "LastItems".
#include "shell/last_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "core/basic_conversions.h"
#include "core/text_codec.h"
#include "shell/object_table_startup.h"

namespace pk {

namespace {

// Always returns at least one part: "" gives one empty part, "a,,b" gives "a", "" and "b", and a
// trailing separator gives a trailing empty part.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Plain text concatenation, not a path join, so the folder text must end with its separator for
// the name to land inside it.
fs::path LastStatePath(std::string_view program_folder) {
  return fs::path(std::string(program_folder) + std::string(kLastStateFileName));
}

// A button field: "F14", or a whole number naming a chart-toolbar button.
bool ParseButton(std::string_view field, LastStateButton& button) {
  const std::string_view text = TrimBlanks(field);
  if (text == kFishNetField) {
    button = {true, 0};
    return true;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole trimmed field must be the number: "3x" and "" are refused. std::from_chars takes a
  // leading "-" but not "+" or blanks.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  if (number == 11 || number == 15) return false;  // the separators
  button = {false, number};
  return true;
}

}  // namespace

std::string CollectedChartTag(std::string_view tag, bool fishnet) {
  std::string collected(tag);
  // For example, the tag "T##" with FishNet on becomes "T##F14##".
  if (fishnet) collected += std::string(kFishNetField) + "##";
  return collected;
}

std::string JoinLastCharts(const std::vector<std::string>& tags) {
  std::string joined;
  for (const std::string& tag : tags) {
    if (!joined.empty()) joined += ',';
    joined += tag;
  }
  return joined;
}

// For example, "1##A##B##,2##C##" gives "1,A,B\r\n2,C\r\n". A part made only of "##" pieces gives
// an empty line, which ParseLastStateFile reads as the end.
std::string LastStateFileText(std::string_view last_charts) {
  std::string text;
  for (std::string_view part : SplitAt(last_charts, ",")) {
    if (part.empty()) continue;
    std::string line;
    for (std::string_view piece : SplitAt(part, "##")) {
      if (piece.empty()) continue;
      if (!line.empty()) line += ',';
      line += piece;
    }
    text += line + "\r\n";
  }
  return text;
}

Status WriteLastStateFile(FileSystem& files, std::string_view program_folder, std::string_view last_charts) {
  const fs::path path = LastStatePath(program_folder);
  const fs::path folder = path.parent_path();
  // Only the last folder level is made. If it cannot be made, its status is returned before
  // anything is written.
  if (!folder.empty() && !files.IsDirectory(folder))
    if (Status made = files.CreateFolder(folder); !made.ok()) return made;
  // Converts the UTF-8 text to Windows-1252, then writes it through WriteAtomic.
  const std::string bytes = Utf8ToCp1252(LastStateFileText(last_charts));
  return files.WriteAtomic(path,
                           std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

LastStateFile ParseLastStateFile(std::string_view text) {
  LastStateFile file;
  // Taken from the raw text before splitting, so a file holding only CR LF is not empty but has no
  // lines.
  file.empty = text.empty();
  std::vector<std::string_view> lines = SplitAt(text, "\r\n");
  // The piece after the last CR LF is a line only when it holds something.
  if (lines.back().empty()) lines.pop_back();
  for (std::string_view line : lines) {
    // Lines after the first empty one are never read.
    if (line.empty()) {
      file.ended_by_empty_line = true;
      break;
    }
    const std::vector<std::string_view> fields = SplitAt(line, ",");
    // A short line is skipped and reading goes on. This differs from an empty line, which stops
    // it.
    if (fields.size() < 3) continue;
    LastStateLine parsed;
    const double index = Val(fields[0]);
    // A result that is not finite, or whose magnitude is 2e9 or more, becomes 0. Others are cut
    // toward zero by the cast, so 3.7 gives 3.
    parsed.chart_index = std::isfinite(index) && std::abs(index) < 2e9 ? static_cast<std::int32_t>(index) : 0;
    parsed.object = std::string(TrimBlanks(fields[1]));
    parsed.group = std::string(TrimBlanks(fields[2]));
    for (size_t i = 3; i < fields.size(); ++i)
      if (LastStateButton button; ParseButton(fields[i], button)) parsed.buttons.push_back(button);
    file.lines.push_back(std::move(parsed));
  }
  return file;
}

Result<LastStateFile> ReadLastStateFile(const FileSystem& files, std::string_view program_folder) {
  auto bytes = files.ReadAll(LastStatePath(program_folder));
  if (!bytes.ok()) return bytes.status();
  const std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // A failed read passes its status up unchanged. Otherwise the bytes are decoded from
  // Windows-1252 before parsing.
  return ParseLastStateFile(Cp1252ToUtf8(raw));
}

bool LastStateFileExists(const FileSystem& files, std::string_view program_folder) {
  const fs::path path = LastStatePath(program_folder);
  // A directory with the file's name counts as no file.
  return files.Exists(path) && !files.IsDirectory(path);
}

int FindGroupEntry(const std::vector<std::string>& entries, std::string_view field) {
  // An exact match is tried first, so a real entry wins over the fixed-name fallback.
  if (const int exact = FindObjectEntry(entries, field); exact >= 0) return exact;
  const std::string_view wanted = TrimBlanks(field);
  // The loop stops at the shorter of the two lists, so the index returned always names an existing
  // entry.
  for (size_t i = 0; i < std::min(entries.size(), kFixedGroupEntries.size()); ++i)
    if (wanted == kFixedGroupEntries[i] || wanted == kFixedGroupEntriesMetaStock[i])
      return static_cast<int>(i);
  return -1;
}

int FindObjectEntry(const std::vector<std::string>& entries, std::string_view field) {
  const std::string_view wanted = TrimBlanks(field);
  for (size_t i = 0; i < entries.size(); ++i)
    if (TrimBlanks(entries[i]) == wanted) return static_cast<int>(i);
  return -1;
}

std::string FormatLastItems(const std::array<int, 4>& positions) {
  std::string text;
  for (int p : positions) {
    if (!text.empty()) text += ',';
    // Any negative position is written as -1, so {2,-5,0,7} gives "2,-1,0,7".
    text += std::to_string(p < 0 ? -1 : p);
  }
  return text;
}

std::string FormatChartWindowPlaces(const std::vector<ChartWindowPlace>& places) {
  std::string text;
  for (const ChartWindowPlace& p : places) {
    if (!text.empty()) text += ';';
    // For example, index 3 at 10,20, sized 300x200 and maximised, gives "3:10,20,300,200,max".
    text += std::to_string(p.chart_index) + ':' + std::to_string(p.x) + ',' + std::to_string(p.y) + ',' +
            std::to_string(p.width) + ',' + std::to_string(p.height);
    if (p.maximised) text += ",max";
  }
  return text;
}

namespace {

// A whole decimal number and nothing else.
bool WholeNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The "index:rest" entries of a value joined by ";", each with a whole chart index; the
// others are left out.
std::vector<std::pair<int, std::string_view>> ChartIndexedEntries(std::string_view text) {
  std::vector<std::pair<int, std::string_view>> entries;
  // An empty value gives no entries, rather than one entry that fails.
  if (text.empty()) return entries;
  for (std::string_view entry : SplitAt(text, ";")) {
    const size_t colon = entry.find(':');
    int chart_index = 0;
    // The index is the text before the first colon. The rest, colons included, goes to the caller.
    if (colon == std::string_view::npos || !WholeNumber(entry.substr(0, colon), chart_index)) continue;
    entries.emplace_back(chart_index, entry.substr(colon + 1));
  }
  return entries;
}

}  // namespace

std::vector<ChartWindowPlace> ParseChartWindowPlaces(std::string_view text) {
  std::vector<ChartWindowPlace> places;
  for (const auto& [chart_index, rest] : ChartIndexedEntries(text)) {
    ChartWindowPlace p;
    p.chart_index = chart_index;
    const std::vector<std::string_view> fields = SplitAt(rest, ",");
    // Exactly four fields are taken, or five when the fifth is "max". "max" in any other place
    // makes the entry fail.
    if (fields.size() != 4 && !(fields.size() == 5 && fields[4] == "max")) continue;
    // x and y may be negative, but width and height must be above zero.
    if (!WholeNumber(fields[0], p.x) || !WholeNumber(fields[1], p.y) || !WholeNumber(fields[2], p.width) ||
        !WholeNumber(fields[3], p.height) || p.width <= 0 || p.height <= 0)
      continue;
    // The far edges too must be ints: rectangle arithmetic on them would overflow.
    if (std::int64_t{p.x} + p.width > std::numeric_limits<int>::max() ||
        std::int64_t{p.y} + p.height > std::numeric_limits<int>::max())
      continue;
    p.maximised = fields.size() == 5;
    places.push_back(p);
  }
  return places;
}

namespace {

// "%" is escaped too, so a name that holds "%3B" itself comes back as it was.
constexpr std::pair<char, std::string_view> kNameEscapes[] = {{'%', "%25"}, {';', "%3B"}, {'|', "%7C"}};

std::string EscapeName(std::string_view name) {
  std::string text;
  // For example, "A;B%" becomes "A%3BB%25".
  for (const char c : name) {
    const auto* escape = std::find_if(std::begin(kNameEscapes), std::end(kNameEscapes),
                                      [c](const auto& e) { return e.first == c; });
    if (escape != std::end(kNameEscapes))
      text += escape->second;
    else
      text += c;
  }
  return text;
}

// False for a "%" that starts none of the escapes.
bool UnescapeName(std::string_view text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    const std::string_view rest = text.substr(i);
    const auto* escape = std::find_if(std::begin(kNameEscapes), std::end(kNameEscapes),
                                      [rest](const auto& e) { return rest.starts_with(e.second); });
    // Any other "%" sequence, or a "%" at the end, fails the whole name.
    if (escape == std::end(kNameEscapes)) return false;
    name += escape->first;
    // Steps past the rest of the escape; the loop's ++i covers the "%" itself.
    i += escape->second.size() - 1;
  }
  return true;
}

}  // namespace

std::string FormatChartWindowIndicators(const std::vector<ChartWindowIndicators>& windows) {
  std::string text;
  for (const ChartWindowIndicators& w : windows) {
    if (!text.empty()) text += ';';
    text += std::to_string(w.chart_index) + ':' + EscapeName(w.indicator1) + '|' + EscapeName(w.indicator2);
  }
  return text;
}

std::vector<ChartWindowIndicators> ParseChartWindowIndicators(std::string_view text) {
  std::vector<ChartWindowIndicators> windows;
  for (const auto& [chart_index, rest] : ChartIndexedEntries(text)) {
    ChartWindowIndicators w;
    w.chart_index = chart_index;
    const std::vector<std::string_view> names = SplitAt(rest, "|");
    // Names hold no raw "|" after escaping, so a valid entry splits into exactly two names.
    if (names.size() != 2 || !UnescapeName(names[0], w.indicator1) || !UnescapeName(names[1], w.indicator2))
      continue;
    windows.push_back(std::move(w));
  }
  return windows;
}

WindowRect PlaceInsideArea(const ChartWindowPlace& place, int area_width, int area_height) {
  // The room is at least one pixel, so each clamp below has a low bound no greater than its high
  // bound.
  const int room_x = std::max(area_width, 1);
  const int room_y = std::max(area_height, 1);
  const int width = std::clamp(place.width, 1, room_x);
  const int height = std::clamp(place.height, 1, room_y);
  // For example, a place at 500,400 sized 800x600 in a 1000x700 area keeps its size and moves to
  // 200,100.
  return {std::clamp(place.x, 0, room_x - width), std::clamp(place.y, 0, room_y - height), width, height};
}

}  // namespace pk
