// The silent checks of typed numbers and dates, and the range message.
#include "core/validators.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/day_numbers.h"

namespace pk {
namespace {

// Blanks are trimmed, and a comma or a point serves as the decimal mark. Rounding goes to the even
// neighbour (12,5 becomes 12, 13,5 becomes 14, −2,5 becomes −2). Anything outside int32, trailing
// text or a second separator gives nullopt.
TEST(Validators, TypedWholeNumbers) {
  struct Row {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // −2147483647 − 1 is written that way because the literal 2147483648 does not fit in an int.
  for (const Row& r : std::initializer_list<Row>{{"200", 200},
                                                 {" 7 ", 7},
                                                 {"12,5", 12},
                                                 {"13,5", 14},
                                                 {"1.5", 2},
                                                 {"-2,5", -2},
                                                 {"1e3", 1000},
                                                 {"2147483647", 2147483647},
                                                 {"-2147483648", -2147483647 - 1},
                                                 {"2147483648", std::nullopt},
                                                 {"-2147483649", std::nullopt},
                                                 {"", std::nullopt},
                                                 {"abc", std::nullopt},
                                                 {"12a", std::nullopt},
                                                 {"1,2,3", std::nullopt}})
    EXPECT_EQ(ParseInteger32(r.text), r.value) << '"' << r.text << '"';
}

TEST(Validators, TypedDecimals) {
  struct Row {
    const char* text;
    std::optional<float> value;
  };
  // A comma or a point is accepted. Values beyond the float range give nullopt, while 1e39 and
  // texts that round to the largest float are handled as the rows show.
  for (const Row& r : std::initializer_list<Row>{{"0,65", 0.65f},
                                                 {"0.65", 0.65f},
                                                 {"-3,5", -3.5f},
                                                 {" 2 ", 2.0f},
                                                 {"3e38", 3e38f},
                                                 // the largest float's shortest text lies past it
                                                 {"3,4028235E+38", std::numeric_limits<float>::max()},
                                                 {"-3,4028235e38", -std::numeric_limits<float>::max()},
                                                 {"3,4028236e38", std::nullopt},  // nearer infinity
                                                 {"1e39", std::nullopt},
                                                 {"", std::nullopt},
                                                 {"abc", std::nullopt},
                                                 {"1,2.3", std::nullopt}})
    EXPECT_EQ(ParseFloat32(r.text), r.value) << '"' << r.text << '"';
}

TEST(Validators, DotToCommaChangesTheFirstPointInPlace) {
  struct Row {
    const char* text;
    const char* result;
  };
  // Only the first point becomes a comma: "1.000.5" becomes "1,000.5". The argument is changed and
  // the same text is returned.
  for (const Row& r :
       std::initializer_list<Row>{{"1.000.5", "1,000.5"}, {"12.5", "12,5"}, {"12", "12"}, {"", ""}}) {
    std::string variable = r.text;
    EXPECT_EQ(DotToComma(variable), r.result);
    EXPECT_EQ(variable, r.result);
  }
}

TEST(Validators, IsDecimalTextConvertsTheCallersVariable) {
  struct Row {
    const char* text;
    Flag16 result;
    const char* after;
  };
  // The text is converted even when the check fails: "1.2.3" is left as "1,2.3" with the result
  // false.
  for (const Row& r : std::initializer_list<Row>{{"12.5", kFlagTrue, "12,5"},
                                                 {"0,65", kFlagTrue, "0,65"},
                                                 {"1.2.3", kFlagFalse, "1,2.3"},
                                                 {"abc", kFlagFalse, "abc"},
                                                 {"", kFlagFalse, ""}}) {
    std::string text = r.text;
    Flag16 result = r.result == kFlagTrue ? kFlagFalse : kFlagTrue;  // always overwritten
    IsDecimalText(result, text);
    EXPECT_EQ(result, r.result) << r.text;
    EXPECT_EQ(text, r.after);
  }
}

TEST(Validators, IsDateTextWantsARealDateInTheProgramsForm) {
  struct Row {
    const char* text;
    Flag16 result;
  };
  // A date is a four-digit year followed by a one- or two-digit month and day, separated by
  // hyphens. Surrounding blanks are accepted, and the date has to exist: 2024-02-29 passes,
  // 2023-02-29 fails.
  for (const Row& r : std::initializer_list<Row>{{"2008-03-05", kFlagTrue},
                                                 {"2008-3-5", kFlagTrue},
                                                 {" 2024-02-29 ", kFlagTrue},
                                                 {"2023-02-29", kFlagFalse},
                                                 {"2008-13-01", kFlagFalse},
                                                 {"2008-04-31", kFlagFalse},
                                                 {"2008-00-10", kFlagFalse},
                                                 {"08-03-05", kFlagFalse},
                                                 {"2008/03/05", kFlagFalse},
                                                 {"2008-003-05", kFlagFalse},
                                                 {"2008-03-05x", kFlagFalse},
                                                 {"", kFlagFalse}}) {
    // The flag starts as the opposite of the expected value, so a call that does not write it
    // fails the check.
    Flag16 result = r.result == kFlagTrue ? kFlagFalse : kFlagTrue;
    IsDateText(result, r.text);
    EXPECT_EQ(result, r.result) << '"' << r.text << '"';
  }
  // A date without leading zeros still parses into its three fields.
  EXPECT_EQ(ParseDateText("2008-3-5"), (CalendarDate{2008, 3, 5}));
}

TEST(Validators, RangeMessageWritesNumbersWithTheirLeadingBlank) {
  // Numbers that are not negative get a leading blank, which gives two spaces after "="; for −5
  // the minus sign takes the blank's place.
  EXPECT_EQ(IntegerRangeMessage(1, 200),
            "Du har angivit ett för stort eller för litet värde. Min =  1, Max =  200.");
  EXPECT_EQ(IntegerRangeMessage(-5, 0),
            "Du har angivit ett för stort eller för litet värde. Min = -5, Max =  0.");
}

}  // namespace
}  // namespace pk
