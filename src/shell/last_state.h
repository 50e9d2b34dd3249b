// The last state of a run: the open chart windows' descriptions ("Misc" LastCharts), the
// file "LastState.csv" built from them and read back at the next start, and "LastItems".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"
#include "shell/window_arrangement.h"

namespace pk {

inline constexpr std::string_view kLastStateFileName = "LastState.csv";
// The FishNet piece of a description: main-toolbar button 14.
inline constexpr std::string_view kFishNetField = "F14";

// A window's Tag as collected at exit: the Tag, then "F14##" while FishNet is on.
std::string CollectedChartTag(std::string_view tag, bool fishnet);
// The descriptions joined by "," ("" for none).
std::string JoinLastCharts(const std::vector<std::string>& tags);

// The text of "LastState.csv" for a LastCharts value: for each non-empty part between
// ",", its "##" pieces without the empty ones joined by ",", each line ended by CR LF.
// UTF-8; the file holds it in Windows-1252.
std::string LastStateFileText(std::string_view last_charts);
// Writes the file `program_folder` + "LastState.csv" whole (the program folder is kept as
// a text that file names are appended to), making the folder first when it is missing
// (one level). A failure keeps the old file and comes back.
Status WriteLastStateFile(FileSystem& files, std::string_view program_folder, std::string_view last_charts);

// One pressed button of a line: FishNet, or a chart-toolbar button number.
struct LastStateButton {
  bool fishnet = false;
  int number = 0;
  bool operator==(const LastStateButton&) const = default;
};

// One line with at least three fields.
struct LastStateLine {
  std::int32_t chart_index = 0;  // the number at the start of field 0
  std::string object;            // field 1, trimmed
  std::string group;             // field 2, trimmed
  // Fields 3 on that name a button: "F14" or a whole number other than 11 and 15 (the
  // separators). Empty fields and other texts are left out.
  std::vector<LastStateButton> buttons;
};

struct LastStateFile {
  bool empty = false;  // the file holds nothing at all
  // The lines before the first empty one; lines of fewer than three fields are left out.
  std::vector<LastStateLine> lines;
  bool ended_by_empty_line = false;  // an empty line stopped the reading
};

// The file's text (UTF-8) split at CR LF; a final line without CR LF is read too.
LastStateFile ParseLastStateFile(std::string_view text);
// Reads "LastState.csv" from the program folder (Windows-1252); nothing when the file is
// missing, the read error when it cannot be read.
Result<LastStateFile> ReadLastStateFile(const FileSystem& files, std::string_view program_folder);
bool LastStateFileExists(const FileSystem& files, std::string_view program_folder);

// The first entry whose trimmed text equals the trimmed `field` (case counts); -1 when
// none.
int FindObjectEntry(const std::vector<std::string>& entries, std::string_view field);
// As FindObjectEntry; failing that, entries 0 to 2 of the group selector (the fixed
// groups) also match either language's name of that group, so a language change loses
// no window.
int FindGroupEntry(const std::vector<std::string>& entries, std::string_view field);

// "Misc" LastItems: the four selector positions joined by "," (-1 for none).
std::string FormatLastItems(const std::array<int, 4>& positions);

// Where a recorded chart window stood at exit, so that it comes back there: its place in
// the main window's area (pixels) and whether it was maximised. Kept in "Misc"
// LastChartPlaces beside LastCharts, one entry per recorded window, found again by the
// chart index its description (and its "LastState.csv" line) starts with; the line format
// stays as it is.
inline constexpr std::string_view kLastChartPlacesKey = "LastChartPlaces";
struct ChartWindowPlace {
  std::int32_t chart_index = 0;
  int x = 0, y = 0, width = 0, height = 0;
  bool maximised = false;
  bool operator==(const ChartWindowPlace&) const = default;
};
// "index:x,y,width,height" with ",max" for a maximised window, the entries joined by ";".
std::string FormatChartWindowPlaces(const std::vector<ChartWindowPlace>& places);
// The entries of a stored value; an entry that is not of that form, has no positive size
// or whose right or bottom edge lies beyond the int range is left out (its window is
// arranged as one without a place).
std::vector<ChartWindowPlace> ParseChartWindowPlaces(std::string_view text);
// The two indicators each recorded chart window drew, so that it comes back with them and
// not with those the selectors showed at exit. Kept in "Misc" LastChartIndicators, a key
// of its own beside LastChartPlaces, one entry per recorded window found again by its
// chart index as the places are.
inline constexpr std::string_view kLastChartIndicatorsKey = "LastChartIndicators";
struct ChartWindowIndicators {
  std::int32_t chart_index = 0;
  std::string indicator1;
  std::string indicator2;
  bool operator==(const ChartWindowIndicators&) const = default;
};
// "index:indicator1|indicator2", the entries joined by ";"; in a name "%", ";" and "|" are
// written "%25", "%3B" and "%7C", so that any name comes back as it was.
std::string FormatChartWindowIndicators(const std::vector<ChartWindowIndicators>& windows);
// The entries of a stored value; an entry that is not of that form (no whole chart index,
// not two names, an escape other than those three) is left out, and its window keeps the
// indicators a new window gets.
std::vector<ChartWindowIndicators> ParseChartWindowIndicators(std::string_view text);

// The first stored entry for `chart_index` that `taken` does not mark yet, marked now; nullptr
// for none. Each stored entry serves one reopened window, also where a hand-made value
// repeats a chart index.
template <class Entry>
const Entry* TakeStoredEntry(const std::vector<Entry>& stored, std::vector<bool>& taken,
                             std::int32_t chart_index) {
  for (size_t k = 0; k < stored.size() && k < taken.size(); ++k)
    if (!taken[k] && stored[k].chart_index == chart_index) {
      taken[k] = true;
      return &stored[k];
    }
  return nullptr;
}

// Where a stored place puts its window in an area `area_width` x `area_height` pixels
// large (a smaller one than at exit, another screen): the size held to the area, the
// window moved wholly inside it.
WindowRect PlaceInsideArea(const ChartWindowPlace& place, int area_width, int area_height);

}  // namespace pk
