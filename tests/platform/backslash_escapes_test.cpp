// Backslash escapes: what a file's table writes, and what is refused on reading.
#include "platform/backslash_escapes.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

constexpr EscapedChar kTable[] = {{'\t', 't'}, {'\n', 'n'}};

TEST(BackslashEscapes, WritesTheTableAndDoubledBackslashesAndReadsThemBack) {
  struct Case {
    std::string_view plain, escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a\tb\nc", "a\\tb\\nc"},
      {"C:\\path\\n", "C:\\\\path\\\\n"},  // a backslash before a table letter stays itself
      {"\r=", "\r="},                      // not in the table: as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Escaped(c.plain, kTable), c.escaped) << c.escaped;
    EXPECT_EQ(Unescaped(c.escaped, kTable), std::string(c.plain)) << c.escaped;
  }
}

TEST(BackslashEscapes, RefusesALoneBackslashAndUnknownLetters) {
  for (const std::string_view bad : {"ends\\", "\\r", "x\\e"})
    EXPECT_EQ(Unescaped(bad, kTable), std::nullopt) << bad;
}

}  // namespace
}  // namespace pk
