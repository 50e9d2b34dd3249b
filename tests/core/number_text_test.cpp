// The fixed Swedish number format: never the machine's locale.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "support/raw_number.h"

namespace pk {
namespace {

TEST(NumberText, TwoDecimalsWithoutGrouping) {
  struct Row {
    double value;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{12345.67, "12345,67"},
                                                 {0.5, "0,50"},
                                                 {-3.25, "-3,25"},
                                                 {0, "0,00"},
                                                 {-0.001, "0,00"},
                                                 {1e6, "1000000,00"},
                                                 {2.675, "2,67"}})
    EXPECT_EQ(FormatTwoDecimals(r.value), r.text) << r.value;
}

TEST(NumberText, MoneyAndPercent) {
  EXPECT_EQ(FormatMoney(12345.67), "12 345,67");
  EXPECT_EQ(FormatMoney(-1234567.891), "-1 234 567,89");
  EXPECT_EQ(FormatMoney(999.5), "999,50");
  EXPECT_EQ(FormatMoney(-100), "-100,00");
  EXPECT_EQ(FormatMoney(1000, 0), "1 000");
  EXPECT_EQ(FormatCurrency(143.5), "143,50 kr");
  EXPECT_EQ(FormatCurrency(-1234.5), "-1 234,50 kr");
  EXPECT_EQ(FormatPercent(21), "21,00 %");
  EXPECT_EQ(FormatPercent(-4.5), "-4,50 %");
  EXPECT_EQ(FormatGroupedPercent(-12345.678), "-12 345,68 %");
}

TEST(NumberText, ShortestFloat) {
  struct Row {
    float value;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{123.45f, "123,45"},
                                                 {100.0f, "100"},
                                                 {0.5f, "0,5"},
                                                 {-3.25f, "-3,25"},
                                                 {0.1f, "0,1"},
                                                 {-0.0f, "0"},
                                                 {16777216.0f, "16777216"},
                                                 {34567.9f, "34567,9"},
                                                 {123456789.0f, "123456790"},
                                                 {1e14f, "100000000000000"},
                                                 {1e15f, "1E+15"},
                                                 {1e20f, "1E+20"},
                                                 {-1.5e20f, "-1,5E+20"},
                                                 {3.4028235e38f, "3,4028235E+38"},
                                                 {0.07f, "0,07"},
                                                 {1e-6f, "0,000001"},
                                                 {9.5e-7f, "9,5E-07"},
                                                 {1.17549435e-38f, "1,1754944E-38"},
                                                 {-1e-45f, "-1E-45"}}) {
    EXPECT_EQ(FormatShortestFloat(r.value), r.text) << r.value;
    // A field filled with the text gives the same float back when read.
    EXPECT_EQ(static_cast<float>(ParseNumber(r.text).value()), r.value) << r.text;
  }
}

TEST(NumberText, PlainFloatHasSevenDigitsAndNoExponent) {
  struct Row {
    float value;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{1234567.0f, "1234567"},
                                                 {12345678.0f, "12345680"},
                                                 {123456789.0f, "123456800"},
                                                 {10000000.0f, "10000000"},
                                                 {0.0f, "0"},
                                                 {1234.5f, "1234,5"},
                                                 {0.1f, "0,1"},
                                                 {0.0000125f, "0,0000125"},
                                                 {-2500.25f, "-2500,25"}})
    EXPECT_EQ(FormatPlainFloat(r.value), r.text) << r.value;
}

// What a window or the chart shows of a damaged record: blank for a value that is no
// number or infinite (without its unit), an exponent from 1e15 in size, else the plain,
// two-decimal, grouped, per-cent (one decimal) or crowns text as for any other value.
TEST(NumberText, ReadoutBlankOrWithAnExponent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    float value;
    const char* plain;
    const char* two_decimals;
    const char* grouped;
    const char* percent;
    const char* crowns;
  };
  for (const Row& r : std::initializer_list<Row>{
           {nan, "", "", "", "", ""},
           {inf, "", "", "", "", ""},
           {-inf, "", "", "", "", ""},
           {3e38f, "3E+38", "3E+38", "3E+38", "3E+38 %", "3E+38 kr"},
           {-1.2345678e20f, "-1,234568E+20", "-1,234568E+20", "-1,234568E+20", "-1,234568E+20 %",
            "-1,234568E+20 kr"},
           {2e15f, "2E+15", "2E+15", "2E+15", "2E+15 %", "2E+15 kr"},
           {9.999999e14f, "999999900000000", "999999900000000", "999 999 900 000 000", "999999900000000 %",
            "999 999 900 000 000 kr"},
           {250000.0f, "250000", "250000,00", "250 000,00", "250000,0 %", "250 000,00 kr"},
           {-2500.25f, "-2500,25", "-2500,25", "-2 500,25", "-2500,2 %", "-2 500,25 kr"},
           {0.0f, "0", "0,00", "0,00", "0,0 %", "0,00 kr"}}) {
    EXPECT_EQ(FormatFloatReadout(r.value), r.plain) << r.value;
    EXPECT_EQ(FormatFixedReadout(static_cast<double>(r.value), 2), r.two_decimals) << r.value;
    EXPECT_EQ(FormatSevenDigitMoneyReadout(r.value, 2), r.grouped) << r.value;
    EXPECT_EQ(FormatPercentReadout(r.value, 1), r.percent) << r.value;
    EXPECT_EQ(FormatCurrencyReadout(r.value), r.crowns) << r.value;
  }
}

// A value a float holds, from the usual prices to far beyond any: the fixed and the money
// forms keep their decimals below ten million; from there the whole part in seven
// significant digits, from 1e15 the exponent. A place of little room (here ten characters)
// takes the exponent with as many of the seven digits as fit.
TEST(NumberText, FixedAndFittedReadoutsHoldTheFloatsDigits) {
  struct Row {
    float value;
    const char* fixed;
    const char* fitted;
    const char* crowns;
  };
  const auto ten = [](const std::string& text) { return text.size() <= 10; };
  for (const Row& r :
       std::initializer_list<Row>{{41.3f, "41,30", "41,30", "41,30 kr"},
                                  {-2500.25f, "-2500,25", "-2500,25", "-2 500,25 kr"},
                                  {123456.78f, "123456,78", "123456,78", "123 456,78 kr"},
                                  {1234567.9f, "1234567,88", "1234567,88", "1 234 567,88 kr"},
                                  {9999999.0f, "9999999,00", "9999999,00", "9 999 999,00 kr"},
                                  {1e7f, "10000000", "10000000", "10 000 000 kr"},
                                  {-1e7f, "-10000000", "-10000000", "-10 000 000 kr"},
                                  {12345678.0f, "12345680", "12345680", "12 345 680 kr"},
                                  {1e9f, "1000000000", "1000000000", "1 000 000 000 kr"},
                                  {1.2345678e9f, "1234568000", "1234568000", "1 234 568 000 kr"},
                                  {-1.2345678e9f, "-1234568000", "-1,235E+09", "-1 234 568 000 kr"},
                                  {4.2949673e9f, "4294967000", "4294967000", "4 294 967 000 kr"},
                                  {1.2345678e10f, "12345680000", "1,2346E+10", "12 345 680 000 kr"},
                                  {2.2365947e14f, "223659500000000", "2,2366E+14", "223 659 500 000 000 kr"},
                                  {5e14f, "500000000000000", "5E+14", "500 000 000 000 000 kr"},
                                  {-5e14f, "-500000000000000", "-5E+14", "-500 000 000 000 000 kr"},
                                  {9.999999e14f, "999999900000000", "1E+15", "999 999 900 000 000 kr"},
                                  {9.9999999e14f, "1E+15", "1E+15", "1E+15 kr"},
                                  {4.5e15f, "4,5E+15", "4,5E+15", "4,5E+15 kr"},
                                  {1e16f, "1E+16", "1E+16", "1E+16 kr"}}) {
    EXPECT_EQ(FormatFixedReadout(r.value, 2), r.fixed) << r.value;
    EXPECT_EQ(FormatFittedReadout(r.value, 2, ten), r.fitted) << r.value;
    EXPECT_EQ(FormatCurrencyReadout(r.value), r.crowns) << r.value;
    const std::string grouped = std::string(r.crowns).substr(0, std::string(r.crowns).size() - 3);
    EXPECT_EQ(FormatSevenDigitMoneyReadout(r.value, 2), grouped) << r.value;
    EXPECT_FALSE(test::ShowsNoiseDigits(r.fixed)) << r.fixed;
    EXPECT_FALSE(test::ShowsNoiseDigits(r.crowns)) << r.crowns;
  }
  // A double between two floats, as an axis works out its lines or a limit out of a close,
  // shows no digit of its own.
  EXPECT_EQ(FormatFixedReadout(500000027050144.38, 2), "500000000000000");
  EXPECT_EQ(FormatFixedReadout(5e14f + 2.5e14 * 0.2, 2), "550000000000000");
  EXPECT_EQ(FormatSevenDigitMoneyReadout(500000027050144.38, 2), "500 000 000 000 000");
  EXPECT_EQ(FormatSevenDigitMoneyReadout(std::floor(static_cast<double>(5e14f) * 1.2), 2),
            "600 000 000 000 000");
}

// Where a text has little room, the exponent keeps as many of the seven digits as fit, down
// to one; with one also where not even that fits, rather than a wider text.
TEST(NumberText, FittedReadoutFallsBackToOneDigit) {
  struct Row {
    float value;
    std::size_t room;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{1.2345678e10f, 7, "1,2E+10"},
                                                 {1.2345678e10f, 5, "1E+10"},
                                                 {1.5e10f, 5, "2E+10"},
                                                 {-1.2345678e10f, 6, "-1E+10"},
                                                 {1.2345678e10f, 3, "1E+10"},
                                                 {-2.6e20f, 1, "-3E+20"}}) {
    const auto fits = [&r](const std::string& text) { return text.size() <= r.room; };
    EXPECT_EQ(FormatFittedReadout(r.value, 2, fits), r.text) << r.value << " in " << r.room;
  }
}

// A sum of money the program holds as a double keeps its digits up to the fifteen a double
// holds: two decimals below 1e13, the whole part rounded to fifteen digits up to 1e15, an
// exponent with up to fifteen from there. No text runs to the noise of a double's last bits.
TEST(NumberText, AmountReadoutHoldsTheDoublesDigits) {
  struct Row {
    double value;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{41.3, "41,30"},
                                                 {0.100000001490116, "0,10"},
                                                 {-1234567.891, "-1 234 567,89"},
                                                 {1234567890.12, "1 234 567 890,12"},
                                                 {9999999999999.99, "9 999 999 999 999,99"},
                                                 {1e13, "10 000 000 000 000"},
                                                 {-1e13, "-10 000 000 000 000"},
                                                 {12345678901234.56, "12 345 678 901 235"},
                                                 {500000027050144.38, "500 000 027 050 144"},
                                                 {999999999999999.9, "1E+15"},
                                                 {1.2345678901234567e15, "1,23456789012346E+15"},
                                                 {1e16, "1E+16"},
                                                 {1e300, "1E+300"},
                                                 {std::numeric_limits<double>::quiet_NaN(), ""}})
    EXPECT_EQ(FormatAmountReadout(r.value, 2), r.text) << r.value;
  // A sum kept in a float shows the shortest decimal that reads back as it: its whole
  // digits where the float holds them, never its binary tail.
  struct FloatRow {
    float value;
    const char* text;
  };
  for (const FloatRow& r : std::initializer_list<FloatRow>{{41.3f, "41,30"},
                                                           {-44347624.0f, "-44 347 624,00"},
                                                           {1.2345678e9f, "1 234 567 800,00"},
                                                           {1e13f, "10 000 000 000 000"},
                                                           {5e14f, "500 000 000 000 000"},
                                                           {2.2365947e14f, "223 659 470 000 000"},
                                                           {3e38f, "3E+38"},
                                                           {std::numeric_limits<float>::infinity(), ""}})
    EXPECT_EQ(FormatShortestFloatMoneyReadout(r.value, 2), r.text) << r.value;
}

// Seven significant digits first, then two decimals, halves away from zero; a zero before
// the comma, and none signed.
TEST(NumberText, TaxForm) {
  struct Row {
    float value;
    const char* text;
  };
  for (const Row& r : std::initializer_list<Row>{{230.0f, "230,00"},
                                                 {14.333333f, "14,33"},
                                                 {0.75f, "0,75"},
                                                 {-0.4f, "-0,40"},
                                                 {0.0f, "0,00"},
                                                 {-0.001f, "0,00"},
                                                 {234567.89f, "234567,90"},
                                                 {1234.5f, "1234,50"},
                                                 {0.125f, "0,13"},
                                                 {-2.675f, "-2,68"},
                                                 {99.995f, "100,00"},
                                                 {12345678.0f, "12345680,00"},
                                                 {1e-5f, "0,00"},
                                                 {-1250.0f, "-1250,00"}})
    EXPECT_EQ(FormatTaxNumber(r.value), r.text) << r.value;
}

TEST(NumberText, ParseAcceptsEitherDecimalMark) {
  struct Row {
    const char* text;
    std::optional<double> value;
  };
  for (const Row& r : std::initializer_list<Row>{{"12,5", 12.5},
                                                 {"12.5", 12.5},
                                                 {" -3 ", -3},
                                                 {"+4", 4},
                                                 {",5", 0.5},
                                                 {"5,", 5},
                                                 {"1e3", 1000},
                                                 {"", std::nullopt},
                                                 {"1.2.3", std::nullopt},
                                                 {"1,2.3", std::nullopt},
                                                 {"12a", std::nullopt},
                                                 {"--1", std::nullopt},
                                                 {"1 000", std::nullopt},
                                                 {"−3", std::nullopt}})
    EXPECT_EQ(ParseNumber(r.text), r.value) << '"' << r.text << '"';
}

TEST(NumberText, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  for (const char* name : {"sv_SE.UTF-8", "de_DE.UTF-8", "C"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    EXPECT_EQ(FormatMoney(-12345.5), "-12 345,50") << name;
    EXPECT_EQ(ParseNumber("0.25"), 0.25) << name;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace pk
