// The classic conversions, case by case.
#include "core/basic_conversions.h"

#include <gtest/gtest.h>

#include "core/day_numbers.h"

namespace pk {
namespace {

// Non-negative numbers get a leading blank in place of a minus sign, and a zero before the point
// is dropped (0.02 gives " .02"). Up to 15 significant digits are kept. Very large or very small
// values switch to an exponent with a sign and two digits, so 0.0001 stays plain but 0.00001 gives
// " 1E-05".
TEST(BasicConversions, StrOfNumbers) {
  struct Row {
    double value;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{14, " 14"},
                                                 {0.02, " .02"},
                                                 {-3, "-3"},
                                                 {0, " 0"},
                                                 {-0.5, "-.5"},
                                                 {1234.5, " 1234.5"},
                                                 {1e16, " 1E+16"},
                                                 {0.0001, " .0001"},
                                                 {0.00001, " 1E-05"},
                                                 {1.0 / 3, " .333333333333333"}})
    EXPECT_EQ(Str(r.value), r.text) << r.value;
  EXPECT_EQ(Str(0.1f), " .1");  // float32 shows 7 digits, not the double's noise
  EXPECT_EQ(Str(2.2f), " 2.2");
  EXPECT_EQ(Str(1.0f / 3), " .3333333");
  // Eight digits no longer fit in a float's seven, so 12345678 rounds to 1.234568 and switches to
  // exponent form.
  EXPECT_EQ(Str(12345678.0f), " 1.234568E+07");
  // Integer arguments follow the same leading-blank rule as doubles.
  EXPECT_EQ(Str(14), " 14");
  EXPECT_EQ(Str(-200), "-200");
}

// Val reads only the leading number. Blanks inside it are skipped ("1 2 3" gives 123), a comma or
// a second point ends it, a dangling E is ignored, and text without digits gives 0. The &H prefix
// reads hexadecimal, and &HFFFF wraps to -1.
TEST(BasicConversions, ValTakesTheLeadingNumber) {
  struct Row {
    const char* text;
    double value;
  };
  for (const Row& r : std::initializer_list<Row>{{"", 0},
                                                 {" 14", 14},
                                                 {" .02", 0.02},
                                                 {"-3", -3},
                                                 {"1,5", 1},
                                                 {"12abc", 12},
                                                 {"abc", 0},
                                                 {"1 2 3", 123},
                                                 {"2.5E2", 250},
                                                 {"1E", 1},
                                                 {"&H10", 16},
                                                 {"&HFFFF", -1},
                                                 {"+7", 7},
                                                 {"1.2.3", 1.2},
                                                 {"-", 0},
                                                 {".", 0}})
    EXPECT_DOUBLE_EQ(Val(r.text), r.value) << '"' << r.text << '"';
}

// CLng rounds halves to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), while Int rounds
// toward minus infinity, so -0.2 gives -1.
TEST(BasicConversions, RoundingRules) {
  struct Row {
    double in;
    int clng;
    double floor;
  };
  for (const Row& r : std::initializer_list<Row>{{2.5, 2, 2},
                                                 {3.5, 4, 3},
                                                 {-2.5, -2, -3},
                                                 {-3.5, -4, -4},
                                                 {2.4999, 2, 2},
                                                 {0.5, 0, 0},
                                                 {1.5, 2, 1},
                                                 {-0.2, 0, -1}}) {
    EXPECT_EQ(CLng(r.in), r.clng) << r.in;
    EXPECT_EQ(Int(r.in), r.floor) << r.in;
  }
  // Fix truncates toward zero, so -2.5 gives -2 where Int gave -3.
  EXPECT_EQ(Fix(-2.5), -2);
  EXPECT_EQ(CInt(40000.0), 32767);  // saturates instead of overflowing
  // CLng saturates in the same way, at the largest 32-bit value.
  EXPECT_EQ(CLng(1e12), 2147483647);
}

// The words are matched in any letter case once blanks are trimmed. Numeric texts such as -1, 0
// and 2,5 give false only for zero. Empty or unknown words give no value.
TEST(BasicConversions, BooleanTexts) {
  struct Row {
    const char* text;
    std::optional<bool> value;
  };
  for (const Row& r : std::initializer_list<Row>{{"True", true},
                                                 {"TRUE", true},
                                                 {"false", false},
                                                 {" False ", false},
                                                 {"-1", true},
                                                 {"0", false},
                                                 {"2,5", true},
                                                 {"", std::nullopt},
                                                 {"yes", std::nullopt}})
    EXPECT_EQ(ParseBoolText(r.text), r.value) << '"' << r.text << '"';
  EXPECT_EQ(BoolText(true), "True");
  EXPECT_EQ(BoolText(false), "False");
}

// IsNumeric allows a sign, surrounding blanks, an exponent and one comma or point as the decimal
// mark. It rejects a second separator, trailing letters, a bare sign and an exponent without
// digits. That makes it stricter than Val, which reads 12a as 12.
TEST(BasicConversions, IsNumeric) {
  for (const char* yes : {"1", " 12 ", "-3,25", "3.25", "+4", ",5", "1e3"})
    EXPECT_TRUE(IsNumeric(yes)) << yes;
  for (const char* no : {"", " ", "abc", "1,2,3", "1.2.3", "1,2.3", "12a", "-", "1e"})
    EXPECT_FALSE(IsNumeric(no)) << no;
}

// Months and days outside their range carry over. Month 13 is the next January, and day 0 is the
// last day of the month before. Month 0 and negative months step back into earlier years, and a
// two-digit year such as 99 means 1999.
TEST(BasicConversions, DateSerialRollsOver) {
  EXPECT_EQ(DateSerial(2008, 3, 5), ToDayNumber(2008, 3, 5));
  EXPECT_EQ(DateSerial(2008, 13, 1), ToDayNumber(2009, 1, 1));
  EXPECT_EQ(DateSerial(2008, 3, 0), ToDayNumber(2008, 2, 29));
  EXPECT_EQ(DateSerial(2023, 4, 31), ToDayNumber(2023, 5, 1));
  EXPECT_EQ(DateSerial(2008, 0, 1), ToDayNumber(2007, 12, 1));
  EXPECT_EQ(DateSerial(2008, -11, 1), ToDayNumber(2007, 1, 1));
  EXPECT_EQ(DateSerial(99, 1, 1), ToDayNumber(1999, 1, 1));
}

// Weekday counts from 1 for Sunday to 7 for Saturday.
TEST(BasicConversions, WeekdaySundayIsOne) {
  EXPECT_EQ(Weekday(ToDayNumber(2024, 2, 4)), 1);   // a Sunday
  EXPECT_EQ(Weekday(ToDayNumber(2024, 2, 5)), 2);   // Monday
  EXPECT_EQ(Weekday(ToDayNumber(2024, 2, 10)), 7);  // Saturday
  EXPECT_EQ(Weekday(0), 7);                         // 1899-12-30 was a Saturday
  EXPECT_EQ(Weekday(0.99), 7);                      // a time of day keeps the day
  // Negative day numbers continue the cycle backward: -1 is a Friday and -7 is a Saturday again.
  EXPECT_EQ(Weekday(-1), 6);
  EXPECT_EQ(Weekday(-7), 7);
  EXPECT_EQ(Weekday(-8), 6);
}

// Only spaces count as blanks; tabs stay in place.
TEST(BasicConversions, TrimBlanksOnlyBlanks) {
  EXPECT_EQ(TrimBlanks("  ab c  "), "ab c");
  EXPECT_EQ(TrimBlanks("\tab\t"), "\tab\t");
  EXPECT_EQ(TrimLeftBlanks("  x "), "x ");
  EXPECT_EQ(TrimRightBlanks("  x "), "  x");
}

// UCase works on UTF-8 text and also capitalises accented Latin letters, including ÿ to Ÿ, which
// lies outside Latin-1. The characters ß, ÷, ×, € and the dash pass through unchanged.
TEST(BasicConversions, UCaseOverUtf8) {
  struct Row {
    const char* text;
    const char* upper;
  };
  for (const Row& r : std::initializer_list<Row>{{"abc xyz", "ABC XYZ"},
                                                 {"åäö", "ÅÄÖ"},
                                                 {"ÅÄÖ", "ÅÄÖ"},
                                                 {"Årlig köp & behåll", "ÅRLIG KÖP & BEHÅLL"},
                                                 {"éüñøþ", "ÉÜÑØÞ"},
                                                 {"÷ß×", "÷ß×"},
                                                 {"ÿšœž", "ŸŠŒŽ"},
                                                 {"1,5 %", "1,5 %"},
                                                 {"", ""},
                                                 {"€ – ä", "€ – Ä"}})
    EXPECT_EQ(UCase(r.text), r.upper) << r.text;
}

}  // namespace
}  // namespace pk
