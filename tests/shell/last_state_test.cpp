// The last state's pieces: chart-window descriptions to "LastState.csv" lines and back,
// the selector look-ups of the restore, LastItems, and the windows' places and indicators.
#include "shell/last_state.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Copies the bytes one for one into a string, so the file's exact bytes can be compared, including
// single-byte letters.
std::string Text(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(LastState, DescriptionsAndLastCharts) {
  // With the flag set, "F14##" is appended to the description; without it, the description comes
  // back unchanged.
  EXPECT_EQ(CollectedChartTag("2 ## Demo AB ## Alla##9##", true), "2 ## Demo AB ## Alla##9##F14##");
  EXPECT_EQ(CollectedChartTag("2 ## Demo AB ## Alla##", false), "2 ## Demo AB ## Alla##");
  // An empty list joins to an empty string; otherwise the descriptions are joined with ",".
  EXPECT_EQ(JoinLastCharts({}), "");
  EXPECT_EQ(JoinLastCharts({"1 ## A ## Alla##", "2 ## B ## Bank##8##"}),
            "1 ## A ## Alla##,2 ## B ## Bank##8##");
}

TEST(LastState, FileLinesFromLastCharts) {
  struct Row {
    const char* last_charts;
    const char* text;
  };
  // Each comma-separated description becomes one CR LF line: " ## " turns into " , ", and each
  // inner "##" into ",", and the trailing "##" is dropped. Empty parts, as in ",,", give no line.
  const Row rows[] = {
      {"", ""},
      {",,", ""},
      {"2 ## Demo AB ## Alla##9##12##21##F14##", "2 , Demo AB , Alla,9,12,21,F14\r\n"},
      {"1 ## A ## Alla##8##,2 ## B ## Bank##", "1 , A , Alla,8\r\n2 , B , Bank\r\n"},
      // A name holding "," falls apart into two parts, as the value is split at ",".
      {"1 ## A, B ## Alla##8##", "1 , A\r\n B , Alla,8\r\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(LastStateFileText(row.last_charts), row.text) << row.last_charts;
}

TEST(LastState, ParsingLines) {
  using B = LastStateButton;
  struct Row {
    const char* text;
    // Each expected line's chart index is held as text, so it can be compared with std::to_string
    // of the parsed number.
    std::vector<std::vector<std::string>> lines;  // index, object, group
    std::vector<std::vector<B>> buttons;
    bool empty_line = false;
  };
  // Plain numbers become {false, n} and "F14" becomes {true, 0}. In the fourth row only " 13 "
  // (kept despite its spaces) and 99 survive, while 11, 15, empty, "x", "F15" and "8x" are
  // dropped. A line with fewer than three fields is skipped. An empty line ends the reading and
  // sets ended_by_empty_line. A non-numeric index reads as 0.
  const Row rows[] = {
      {"2 , Demo AB , Alla,9,12,21,F14\r\n",
       {{"2", "Demo AB", "Alla"}},
       {{{false, 9}, {false, 12}, {false, 21}, {true, 0}}}},
      // A last line without CR LF is a line.
      {"1 , A , Alla,8", {{"1", "A", "Alla"}}, {{{false, 8}}}},
      {"1 , A\r\n2 , B , Bank\r\n", {{"2", "B", "Bank"}}, {{}}},
      {"1 , A , Alla,11,15,,x,F15,8x, 13 ,99\r\n", {{"1", "A", "Alla"}}, {{{false, 13}, {false, 99}}}},
      {"1 , A , Alla\r\n\r\n2 , B , Alla\r\n", {{"1", "A", "Alla"}}, {{}}, true},
      {"\r\n", {}, {}, true},
      {"x , A , Alla\r\n", {{"0", "A", "Alla"}}, {{}}},
  };
  for (const Row& row : rows) {
    const LastStateFile file = ParseLastStateFile(row.text);
    ASSERT_EQ(file.lines.size(), row.lines.size()) << row.text;
    // Any non-empty text, even a bare "\r\n" that yields no lines, is not empty; only "" sets
    // empty, as the last check shows.
    EXPECT_FALSE(file.empty);
    EXPECT_EQ(file.ended_by_empty_line, row.empty_line) << row.text;
    for (size_t i = 0; i < row.lines.size(); ++i) {
      const LastStateLine& line = file.lines[i];
      EXPECT_EQ(std::to_string(line.chart_index), row.lines[i][0]) << row.text;
      EXPECT_EQ(line.object, row.lines[i][1]) << row.text;
      EXPECT_EQ(line.group, row.lines[i][2]) << row.text;
      EXPECT_EQ(line.buttons, row.buttons[i]) << row.text;
    }
  }
  EXPECT_TRUE(ParseLastStateFile("").empty);
}

TEST(LastState, FileRoundTripInWindows1252) {
  MemoryFileSystem files;
  const std::string charts = "2 ## Ståhl ## Sökresultat##9##F14##,3 ## Öst ## Alla##8##";
  // "/prog" does not exist yet, and the write creates it before placing LastState.csv there.
  ASSERT_TRUE(WriteLastStateFile(files, "/prog/", charts).ok());  // the folder is made
  EXPECT_TRUE(files.IsDirectory("/prog"));
  const Bytes* bytes = files.Get("/prog/LastState.csv");
  ASSERT_NE(bytes, nullptr);
  // The UTF-8 letters are stored as single Windows-1252 bytes, for example "å" as 0xE5, and
  // reading decodes them back to the same UTF-8 text.
  EXPECT_EQ(Text(*bytes), "2 , St\xE5hl , S\xF6kresultat,9,F14\r\n3 , \xD6st , Alla,8\r\n");
  const auto file = ReadLastStateFile(files, "/prog/");
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->lines.size(), 2u);
  EXPECT_EQ(file->lines[0].object, "Ståhl");
  EXPECT_EQ(file->lines[0].group, "Sökresultat");
  EXPECT_EQ(file->lines[1].chart_index, 3);
  // After the write, only the one file exists below the folder.
  EXPECT_EQ(files.Paths(), (std::vector<std::string>{"/prog/LastState.csv"}));
}

// A write into a folder that cannot be created leaves no file behind. A failed rewrite keeps the
// old contents byte for byte. A failed read and a missing file both return an error rather than an
// empty state.
TEST(LastState, FailedWritesKeepTheOldFile) {
  MemoryFileSystem files;
  files.FailWritesOf("/gone");
  EXPECT_FALSE(WriteLastStateFile(files, "/gone/", "1 ## A ## Alla##").ok());
  EXPECT_FALSE(LastStateFileExists(files, "/gone/"));
  files.Put("/prog/LastState.csv", "1 , A , Alla\r\n");
  files.FailWritesOf("/prog/LastState.csv");
  EXPECT_FALSE(WriteLastStateFile(files, "/prog/", "").ok());
  EXPECT_EQ(Text(*files.Get("/prog/LastState.csv")), "1 , A , Alla\r\n");
  files.FailReadsOf("/prog/LastState.csv");
  EXPECT_FALSE(ReadLastStateFile(files, "/prog/").ok());
  EXPECT_FALSE(ReadLastStateFile(files, "/none/").ok());
}

TEST(LastState, SelectorLookUps) {
  const std::vector<std::string> swedish = {"Alla", "Portfölj", "Sökresultat", "Bank", "All"};
  const std::vector<std::string> english = {"All", "Portfolio", "Search Results", "Bank"};
  struct Row {
    const std::vector<std::string>* entries;
    const char* field;
    int group;
  };
  // Fields are trimmed, so " Alla" and " Bank " match. A group name matches in either language
  // list through its translation. Matching is case-sensitive, so "bank" gives -1. In the Swedish
  // list, "All" finds its own entry 4 before the translation of "Alla" at 0.
  const Row rows[] = {
      {&swedish, " Alla", 0},    {&english, " Alla", 0},          {&swedish, "Portfolio", 1},
      {&english, "Portfölj", 1}, {&swedish, "Search Results", 2}, {&english, "Sökresultat", 2},
      {&swedish, " Bank ", 3},   {&swedish, "bank", -1},          {&english, "Gone", -1},
      {&swedish, "All", 4},  // a group of that name comes before the translation
  };
  for (const Row& row : rows) EXPECT_EQ(FindGroupEntry(*row.entries, row.field), row.group) << row.field;
  // Objects match by their own text only; the first of two equal names wins.
  EXPECT_EQ(FindObjectEntry({"Alla", " Demo AB", "Demo AB "}, " Demo AB "), 1);
  // Objects get no translation, so "Alla" does not find "All".
  EXPECT_EQ(FindObjectEntry({"All"}, "Alla"), -1);
}

TEST(LastState, LastItems) {
  // The four numbers are joined with "," exactly as given, including -1.
  EXPECT_EQ(FormatLastItems({-1, -1, -1, -1}), "-1,-1,-1,-1");
  EXPECT_EQ(FormatLastItems({0, 12, 3, 5}), "0,12,3,5");
}

// Each place is written as "index:x,y,width,height", with ",max" added when maximised, and ";"
// separates places. When parsing, entries with a non-numeric index, three numbers, "min", a zero
// width, a trailing space or no colon are each dropped.
TEST(LastState, ChartWindowPlaces) {
  const std::vector<ChartWindowPlace> places{{2, 0, 7, 640, 480, false}, {5, -3, 20, 800, 600, true}};
  const std::string text = FormatChartWindowPlaces(places);
  EXPECT_EQ(text, "2:0,7,640,480;5:-3,20,800,600,max");
  EXPECT_EQ(ParseChartWindowPlaces(text), places);
  EXPECT_TRUE(FormatChartWindowPlaces({}).empty());
  EXPECT_TRUE(ParseChartWindowPlaces("").empty());
  // Damaged entries are left out, the others kept.
  EXPECT_EQ(ParseChartWindowPlaces("x:1,2,3,4;1:1,2,3;1:1,2,3,4,min;1:1,2,0,4;1:1,2,3,4 ;3:1,2,3,4;4"),
            (std::vector<ChartWindowPlace>{{3, 1, 2, 3, 4, false}}));
}

TEST(LastState, ChartWindowIndicators) {
  const std::vector<ChartWindowIndicators> windows{
      {2, "MACD", "Relative Strength Index"}, {5, "Pris Oscillator", ""}, {-1, "", "Volatilitet"}};
  const std::string text = FormatChartWindowIndicators(windows);
  EXPECT_EQ(text, "2:MACD|Relative Strength Index;5:Pris Oscillator|;-1:|Volatilitet");
  EXPECT_EQ(ParseChartWindowIndicators(text), windows);
  EXPECT_TRUE(FormatChartWindowIndicators({}).empty());
  EXPECT_TRUE(ParseChartWindowIndicators("").empty());
  // Names holding the separators or the escape sign come back as they were.
  const std::vector<ChartWindowIndicators> odd{{3, "a;b|c%d", "%25 ;;"}, {4, "100%", "x:y,z"}};
  // ";" is written as %3B, "|" as %7C and "%" as %25. ":" and "," stay as they are, so "100%"
  // becomes "100%25".
  const std::string odd_text = FormatChartWindowIndicators(odd);
  EXPECT_EQ(odd_text, "3:a%3Bb%7Cc%25d|%2525 %3B%3B;4:100%25|x:y,z");
  EXPECT_EQ(ParseChartWindowIndicators(odd_text), odd);
}

// A value damaged by hand, or one of the places' key: each damaged entry is left out, the
// others kept.
TEST(LastState, DamagedChartWindowIndicators) {
  struct Row {
    const char* text;
    std::vector<ChartWindowIndicators> kept;
  };
  // Each row drops one damaged entry: a missing or non-numeric index, a space before ":", one name
  // or three names, no ":", "%CD" (which Format never writes), a cut-off "%" or "%3", and an index
  // too large for its type. Empty ";" parts are skipped. A places text has no "|", so it yields
  // nothing.
  const Row rows[] = {
      {"2:MACD|RSI", {{2, "MACD", "RSI"}}},
      {"x:MACD|RSI;3:A|B", {{3, "A", "B"}}},
      {":MACD|RSI;3:A|B", {{3, "A", "B"}}},
      {"2 :MACD|RSI;3:A|B", {{3, "A", "B"}}},
      {"2:MACD;3:A|B", {{3, "A", "B"}}},
      {"2:MACD|RSI|Momentum;3:A|B", {{3, "A", "B"}}},
      {"2MACD|RSI;3:A|B", {{3, "A", "B"}}},
      {"2:MA%CD|RSI;3:A|B", {{3, "A", "B"}}},
      {"2:MACD|RSI%;3:A|B", {{3, "A", "B"}}},
      {"2:MACD|RSI%3;3:A|B", {{3, "A", "B"}}},
      {"99999999999:MACD|RSI;3:A|B", {{3, "A", "B"}}},
      {";;3:A|B;", {{3, "A", "B"}}},
      {"2:0,7,640,480;5:-3,20,800,600,max", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(ParseChartWindowIndicators(r.text), r.kept) << r.text;
}

// A stored place put in a 1000 x 700 area: a window that fits keeps its place, one past an
// edge is moved in until its far edge meets the area's, one larger than the area shrinks
// to it.
TEST(LastState, StoredPlacesAreMovedIntoTheArea) {
  struct Row {
    const char* name;
    ChartWindowPlace place;
    WindowRect placed;
  };
  // Each axis is handled on its own. In "past the right edge", 900 + 300 = 1200 exceeds 1000, so x
  // becomes 1000 − 300 = 700. Negative positions clamp to 0. A size larger than the area is cut to
  // 1000 × 700, placed at 0, 0.
  const Row rows[] = {
      {"inside", {1, 40, 30, 640, 480, false}, {40, 30, 640, 480}},
      {"touching the far corner", {1, 360, 220, 640, 480, false}, {360, 220, 640, 480}},
      {"past the right edge", {1, 900, 30, 300, 200, false}, {700, 30, 300, 200}},
      {"past the bottom", {1, 40, 650, 300, 200, false}, {40, 500, 300, 200}},
      {"before the left and top", {1, -50, -20, 300, 200, false}, {0, 0, 300, 200}},
      {"wider and higher than the area", {1, 30, 40, 1400, 900, false}, {0, 0, 1000, 700}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const WindowRect r = PlaceInsideArea(row.place, 1000, 700);
    EXPECT_EQ(r.x, row.placed.x);
    EXPECT_EQ(r.y, row.placed.y);
    EXPECT_EQ(r.width, row.placed.width);
    EXPECT_EQ(r.height, row.placed.height);
  }
}

}  // namespace
}  // namespace pk
