// The text-label store format: line round trips with escapes and shortest numbers, the
// header, damaged lines kept as they stand, and a later version refused.
#include "chart/label_store.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Each row is formatted, checked to hold no newline, and parsed back to an equal label. The rows
// cover a plain name, non-ASCII text with an ampersand, every escaped character (tab, newline,
// backslash, carriage return), a negative number, a very large float, the largest colour and an
// empty last field.
TEST(LabelStore, LinesRoundTripWithEscapesAndShortestNumbers) {
  const StoredLabel rows[] = {
      {"ABJ-Dag", 45000, 101.25f, 0x0000FF, "Topp"},
      {"Ågren & Co-Vecka", 45000.5, 0.1f, 0, "två\tflikar\noch \\ snedstreck\r"},
      {"X", -1.25, 1e20f, 0xFFFFFF, ""},
  };
  for (const StoredLabel& label : rows) {
    const std::string line = FormatLabelLine(label);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(ParseLabelLine(line), label) << line;
  }
  // The exact text is pinned: five tab-separated fields, 45000 with no decimals, 0.1f written as
  // "0.1" (the shortest form that reads back to the same float) and 0x0000FF written in decimal as
  // 255.
  EXPECT_EQ(FormatLabelLine(rows[0]), "ABJ-Dag\t45000\t101.25\t255\tTopp");
  EXPECT_EQ(FormatLabelLine(rows[1]),
            "Ågren & Co-Vecka\t45000.5\t0.1\t0\ttvå\\tflikar\\noch \\\\ snedstreck\\r");
}

// Each line is refused: it has four or six fields, a letter O inside a number, a decimal comma, a
// colour of 16777216 (one past 0xFFFFFF) or -1, nan, the unknown escape \x, a lone trailing
// backslash, or an empty float field.
TEST(LabelStore, UnreadableLinesAreRefused) {
  for (const char* line : {"ABJ-Dag\t45000\t101.25\t255", "ABJ-Dag\t45000\t101.25\t255\tTopp\textra",
                           "ABJ-Dag\t4500O\t101.25\t255\tTopp", "ABJ-Dag\t45000\t101,25\t255\tTopp",
                           "ABJ-Dag\t45000\t101.25\t16777216\tTopp", "ABJ-Dag\t45000\t101.25\t-1\tTopp",
                           "ABJ-Dag\tnan\t101.25\t255\tTopp", "ABJ\\x-Dag\t45000\t101.25\t255\tTopp",
                           "ABJ-Dag\t45000\t101.25\t255\tTopp\\", "ABJ-Dag\t45000\t\t255\tTopp"}) {
    EXPECT_FALSE(ParseLabelLine(line).has_value()) << line;
  }
}

// The input has CRLF and LF endings, a blank line, a damaged line, and a last line with no
// newline. The written form restates the header with LF endings and puts the labels first, then
// the kept lines. The blank line is dropped.
TEST(LabelStore, StoreKeepsDamagedLinesAndWritesThemBack) {
  const std::string text =
      "\xEF\xBB\xBFPK2 TextLabels 1\r\n"
      "ABJ-Dag\t45000\t101.25\t255\tTopp\r\n"
      "broken line\n"
      "\n"
      "ABJ-Vecka\t45007\t99\t0\tBotten";
  auto parsed = ParseLabelStore(text);
  ASSERT_TRUE(parsed.ok());
  ASSERT_EQ(parsed->Labels.size(), 2u);
  EXPECT_EQ(parsed->Labels[1], (StoredLabel{"ABJ-Vecka", 45007, 99, 0, "Botten"}));
  EXPECT_EQ(parsed->KeptLines, std::vector<std::string>{"broken line"});
  EXPECT_EQ(FormatLabelStore(parsed->Labels, parsed->KeptLines),
            "PK2 TextLabels 1\n"
            "ABJ-Dag\t45000\t101.25\t255\tTopp\n"
            "ABJ-Vecka\t45007\t99\t0\tBotten\n"
            "broken line\n");
}

// A first line that is not the header is kept like any damaged line, and the labels after it are
// still read.
TEST(LabelStore, HeaderlessStoreKeepsItsFirstLine) {
  auto parsed = ParseLabelStore("garbage header\nABJ-Dag\t45000\t1\t0\tA\n");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed->Labels.size(), 1u);
  EXPECT_EQ(parsed->KeptLines, std::vector<std::string>{"garbage header"});
}

// The header's version 2 is above the supported 1, so the whole store fails with Corrupt and no
// labels are returned.
TEST(LabelStore, LaterVersionIsRefused) {
  auto parsed = ParseLabelStore("PK2 TextLabels 2\nABJ-Dag\t45000\t1\t0\tA\n");
  EXPECT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.status().code(), ErrorCode::Corrupt);
}

}  // namespace
}  // namespace pk
