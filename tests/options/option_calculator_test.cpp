// The calculator over the typed fields: completeness, the type test, both modes with the
// 360-day year, the refusals of unusable input, and the grid's texts and carried fields.
#include "options/option_calculator.h"

#include <gtest/gtest.h>

#include "core/day_numbers.h"
#include "options/option_grid.h"

namespace pk {
namespace {

// S = K = 100, rate 5 %, volatility 20 %, 90 days: the at-the-money example.
OptionInputs Example() {
  OptionInputs in;
  in.ObjectName = " Alfa ";
  in.OptionName = "Alfa 100";
  in.InterestRate = "5";
  in.CalculationDay = ToDayNumber(2024, 1, 10);
  // Ninety whole days on; over a 360-day year this gives T = 90 / 360 = 0.25 in the price tests.
  in.ExpiryDay = in.CalculationDay + 90;
  in.StrikePrice = "100";
  in.ObjectPrice = "100";
  in.TypeText = "Köp";
  in.Volatility = "20";
  return in;
}

// Turns a refusal into a non-fatal failure that prints its message, then returns a
// default-constructed static result so the caller's field checks still run and fail, where
// std::get would throw.
const OptionResult& ResultOf(const OptionOutcome& outcome) {
  const auto* result = std::get_if<OptionResult>(&outcome);
  if (result == nullptr) {
    ADD_FAILURE() << "refused: " << RefusalMessage(std::get<OptionRefusal>(outcome));
    static const OptionResult kNone;
    return kNone;
  }
  return *result;
}

// One edit to the example, and whether OptionInputsComplete must then hold.
struct CompletenessCase {
  const char* name;
  void (*change)(OptionInputs&);
  bool complete;
};

class CompletenessTest : public ::testing::TestWithParam<CompletenessCase> {};

// An incomplete input must be refused as Incomplete, not with a refusal naming a single field.
TEST_P(CompletenessTest, Rule) {
  OptionInputs in = Example();
  GetParam().change(in);
  EXPECT_EQ(OptionInputsComplete(in), GetParam().complete);
  if (!GetParam().complete) {
    EXPECT_EQ(std::get<OptionRefusal>(CalculateOption(in, LanguageState{})), OptionRefusal::Incomplete);
  }
}

// Complete needs rate, strike and underlying, an expiry at least one whole day later (0.9 of a day
// is not enough), and a volatility or an option price. Any non-empty text counts, even blanks,
// while names and type may be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletenessTest,
    ::testing::Values(
        CompletenessCase{"example", [](OptionInputs&) {}, true},
        CompletenessCase{"expiry_today", [](OptionInputs& in) { in.ExpiryDay = in.CalculationDay + 0.9; },
                         false},
        CompletenessCase{"expiry_before", [](OptionInputs& in) { in.ExpiryDay = in.CalculationDay - 1; },
                         false},
        CompletenessCase{"no_rate", [](OptionInputs& in) { in.InterestRate.clear(); }, false},
        CompletenessCase{"no_strike", [](OptionInputs& in) { in.StrikePrice.clear(); }, false},
        CompletenessCase{"no_underlying", [](OptionInputs& in) { in.ObjectPrice.clear(); }, false},
        CompletenessCase{"neither_price_nor_volatility", [](OptionInputs& in) { in.Volatility.clear(); },
                         false},
        CompletenessCase{"price_instead_of_volatility",
                         [](OptionInputs& in) {
                           // With only an option price and no volatility, the input is complete
                           // for implied mode.
                           in.Volatility.clear();
                           in.OptionPrice = "4";
                         },
                         true},
        CompletenessCase{"both_price_and_volatility", [](OptionInputs& in) { in.OptionPrice = "4"; }, true},
        CompletenessCase{"blanks_count_as_typed", [](OptionInputs& in) { in.InterestRate = "  "; }, true},
        CompletenessCase{"empty_names_and_type",
                         [](OptionInputs& in) {
                           in.ObjectName.clear();
                           in.OptionName.clear();
                           in.TypeText.clear();
                         },
                         true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypeCase {
  const char* text;
  std::uint8_t language;
  bool call;
};

class TypeTest : public ::testing::TestWithParam<TypeCase> {};

// Only the exact word after trimming is a call: "Köp" in either language, "Buy" only in English;
// letter case matters, and "Call" is not accepted.
TEST_P(TypeTest, CallOnlyForKopOrItsTranslation) {
  EXPECT_EQ(IsCallType(GetParam().text, LanguageState{GetParam().language}), GetParam().call)
      << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, TypeTest,
                         ::testing::Values(TypeCase{"Köp", kSwedish, true},
                                           TypeCase{"  Köp ", kSwedish, true},
                                           TypeCase{"köp", kSwedish, false},
                                           TypeCase{"Sälj", kSwedish, false}, TypeCase{"", kSwedish, false},
                                           TypeCase{"Buy", kSwedish, false}, TypeCase{"Buy", kEnglish, true},
                                           TypeCase{"Köp", kEnglish, true}, TypeCase{"buy", kEnglish, false},
                                           TypeCase{"Call", kEnglish, false}));

TEST(OptionCalculatorTest, PriceModeCountsA360DayYear) {
  const OptionResult r = ResultOf(CalculateOption(Example(), LanguageState{}));
  EXPECT_EQ(r.ObjectName, " Alfa ");  // passed on; the grid trims
  // Typed percentages become fractions: "5" is kept as 0.05, and the volatility "20" as 0.2.
  EXPECT_FLOAT_EQ(r.Rate, 0.05f);
  EXPECT_EQ(r.Days, 90);
  EXPECT_NEAR(r.Price, 4.6150, 5e-5);  // T = 0.25; a 365-day year gives 4.5832
  EXPECT_FLOAT_EQ(r.Volatility, 0.2f);
  EXPECT_NEAR(r.Delta, 0.5695, 5e-5);
  EXPECT_NEAR(r.Theta, -0.0287, 5e-5);
  EXPECT_NEAR(r.Vega, 0.1964, 5e-5);
}

// The day parts are dropped before subtracting. The raw difference here is 90.25 − 0.75 = 89.5,
// yet the count is still 90.
TEST(OptionCalculatorTest, TimesOfDayAreDropped) {
  OptionInputs in = Example();
  in.CalculationDay += 0.75;
  in.ExpiryDay += 0.25;
  EXPECT_EQ(OptionDays(in), 90);
}

// 4.615 is the price-mode result at 20 %, so the search should land back near 0.2 and reproduce
// that delta.
TEST(OptionCalculatorTest, ImpliedModeFindsTheVolatilityAndKeepsThePrice) {
  OptionInputs in = Example();
  in.OptionPrice = "4.615";
  in.Volatility = "35";  // ignored in implied mode
  const OptionResult r = ResultOf(CalculateOption(in, LanguageState{}));
  EXPECT_NEAR(r.Volatility, 0.2, 1e-4);
  // Exact equality: the typed price is carried into the result, not recomputed from the found
  // volatility.
  EXPECT_EQ(r.Price, 4.615f);
  EXPECT_NEAR(r.Delta, 0.5695, 1e-4);
}

// "Sell" is not "Buy", so this is a put. By put-call parity, 4.6150 − 3.3728 = 1.2422 = 100 −
// 100·e^(−0.05·0.25). The put delta is the call's minus one: 0.5695 − 1 = −0.4305.
TEST(OptionCalculatorTest, PutInEnglishByAnyOtherText) {
  OptionInputs in = Example();
  in.TypeText = "Sell";
  const OptionResult r = ResultOf(CalculateOption(in, LanguageState{kEnglish}));
  EXPECT_NEAR(r.Price, 3.3728, 5e-5);
  EXPECT_NEAR(r.Delta, -0.4305, 5e-5);
  EXPECT_NEAR(r.Theta, -0.0152, 5e-5);
}

// A point or a comma is accepted and surrounding blanks are trimmed; 5.5 % becomes 0.055.
TEST(OptionCalculatorTest, EitherDecimalMark) {
  for (const char* rate : {"5.5", "5,5", " 5.5 "}) {
    OptionInputs in = Example();
    in.InterestRate = rate;
    EXPECT_FLOAT_EQ(ResultOf(CalculateOption(in, LanguageState{})).Rate, 0.055f) << rate;
  }
}

struct RefusalCase {
  const char* name;
  void (*change)(OptionInputs&);
  OptionRefusal refusal;
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, TheFieldsMessage) {
  OptionInputs in = Example();
  GetParam().change(in);
  const OptionOutcome outcome = CalculateOption(in, LanguageState{});
  // ASSERT stops the case here, so std::get below never meets a result.
  ASSERT_TRUE(std::holds_alternative<OptionRefusal>(outcome));
  EXPECT_EQ(std::get<OptionRefusal>(outcome), GetParam().refusal);
}

// Blanks alone pass completeness but fail parsing, and "-1e30" is refused even though it is
// written as a number. Strike, underlying and volatility must be above zero. The last three cases
// are well-formed prices that the volatility search cannot match.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    ::testing::Values(RefusalCase{"rate_of_blanks", [](OptionInputs& in) { in.InterestRate = "   "; },
                                  OptionRefusal::InterestRate},
                      RefusalCase{"rate_with_letters", [](OptionInputs& in) { in.InterestRate = "5x"; },
                                  OptionRefusal::InterestRate},
                      RefusalCase{"two_decimal_points", [](OptionInputs& in) { in.InterestRate = "1.2.3"; },
                                  OptionRefusal::InterestRate},
                      RefusalCase{"extreme_rate", [](OptionInputs& in) { in.InterestRate = "-1e30"; },
                                  OptionRefusal::InterestRate},
                      RefusalCase{"strike_zero", [](OptionInputs& in) { in.StrikePrice = "0"; },
                                  OptionRefusal::StrikePrice},
                      RefusalCase{"underlying_negative", [](OptionInputs& in) { in.ObjectPrice = "-100"; },
                                  OptionRefusal::ObjectPrice},
                      RefusalCase{"volatility_zero", [](OptionInputs& in) { in.Volatility = "0"; },
                                  OptionRefusal::Volatility},
                      RefusalCase{"volatility_negative", [](OptionInputs& in) { in.Volatility = "-20"; },
                                  OptionRefusal::Volatility},
                      RefusalCase{"option_price_letters", [](OptionInputs& in) { in.OptionPrice = "fyra"; },
                                  OptionRefusal::OptionPrice},
                      // A correct number that no volatility in the searched range gives.
                      RefusalCase{"price_above_the_99_percent_price",
                                  [](OptionInputs& in) { in.OptionPrice = "60"; },
                                  OptionRefusal::NoVolatilityForPrice},
                      RefusalCase{"price_below_the_1_percent_price",
                                  [](OptionInputs& in) { in.OptionPrice = "0,5"; },
                                  OptionRefusal::NoVolatilityForPrice},
                      // A put far out of the money is worth nothing at most volatilities: no single one.
                      RefusalCase{"price_at_the_models_lowest",
                                  [](OptionInputs& in) {
                                    // "Sälj" in Swedish is a put, and a strike of 10 against an
                                    // underlying of 100 puts it far out of the money.
                                    in.StrikePrice = "10";
                                    in.TypeText = "Sälj";
                                    in.OptionPrice = "0";
                                  },
                                  OptionRefusal::NoVolatilityForPrice}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows run from 1 to kOptionRows, so row r is texts[r − 1]. The formatting is Swedish: a comma
// decimal mark, a blank as the thousands separator, two decimals, ISO dates and the type trimmed.
// The expiry is 2024-01-10 plus 90 days: 21 days in January, 29 in February of a leap year and 31
// in March make 81, then 9 more gives April 9. Rows holding computed numbers are compared with
// themselves, so only their formatting is checked below.
TEST(OptionGridTest, CellTextsOfAResult) {
  OptionInputs in = Example();
  in.StrikePrice = "1250";
  in.ObjectPrice = "1300";
  in.InterestRate = "5.5";
  in.TypeText = " Sälj ";
  const OptionResult r = ResultOf(CalculateOption(in, LanguageState{}));
  std::vector<std::string> texts;
  for (int row = 1; row <= kOptionRows; ++row) texts.push_back(OptionCellText(r, row));
  const std::vector<std::string> expected = {
      "Alfa", "Alfa 100", "5,50",  "2024-01-10", "2024-04-09", "1 250,00", "1 300,00", "Sälj",
      "",     texts[9],   "20,00", texts[11],    texts[12],    texts[13],  texts[14],  "90"};
  EXPECT_EQ(texts, expected);
  // Seven characters means a sign, a zero, a comma and four decimals, so the delta is not rounded
  // to the grid's usual two.
  EXPECT_EQ(texts[11].substr(0, 3), "-0,");  // a put's delta: sign, leading zero, 4 decimals
  EXPECT_EQ(texts[11].size(), 7u);
}

// Turning a result back into inputs trims the name and gives the rate as a percentage with a
// comma. The strike is written without the thousands blank, so it reads back as 1250. Option price
// and volatility are left empty, so the carried input stays incomplete until one of them is typed.
TEST(OptionGridTest, CarriedFieldsReadBackAsShown) {
  OptionInputs in = Example();
  in.StrikePrice = "1250";
  in.InterestRate = "5.5";
  const OptionResult r = ResultOf(CalculateOption(in, LanguageState{}));
  const OptionInputs carried = CarriedInputs(r);
  EXPECT_EQ(carried.ObjectName, "Alfa");
  EXPECT_EQ(carried.InterestRate, "5,5");
  EXPECT_EQ(carried.StrikePrice, "1250");
  EXPECT_EQ(ReadOptionNumber(carried.StrikePrice), 1250.0f);
  EXPECT_EQ(carried.CalculationDay, in.CalculationDay);
  EXPECT_TRUE(carried.OptionPrice.empty());
  EXPECT_TRUE(carried.Volatility.empty());
  EXPECT_TRUE(IsFilledOptionColumn(r));
  // A column whose object name is only blanks does not count as filled.
  OptionResult unnamed = r;
  unnamed.ObjectName = "   ";
  EXPECT_FALSE(IsFilledOptionColumn(unnamed));
}

}  // namespace
}  // namespace pk
