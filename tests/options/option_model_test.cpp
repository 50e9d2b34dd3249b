// The pricing model: the normal distribution's approximation, the textbook option values
// (published examples with T given), the model's refusals and the implied-volatility
// search's ends.
#include "options/option_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/testdata.h"

namespace pk {
namespace {

struct NormalCase {
  float x;
  double expected;
};

class CumulativeNormalTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(CumulativeNormalTest, MatchesTheTable) {
  EXPECT_NEAR(CumulativeNormal(GetParam().x), GetParam().expected, 1e-6) << "x = " << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(Values, CumulativeNormalTest,
                         ::testing::Values(NormalCase{0.0f, 0.5}, NormalCase{1.0f, 0.841345},
                                           NormalCase{-1.0f, 0.158655}, NormalCase{-2.0f, 0.022750},
                                           NormalCase{3.5f, 0.999767}, NormalCase{-8.0f, 0.0}));

// S = K = 100, r = 5 %, sigma = 20 %, T = 0.25 (90 days of a 360-day year).
TEST(BlackScholesTest, AtTheMoneyExample) {
  const Result<BlackScholes> m = BlackScholes::Make(100, 100, 0.05f, 0.2f, 0.25f);
  ASSERT_TRUE(m.ok());
  EXPECT_NEAR(m->D1(), 0.175, 1e-6);
  EXPECT_NEAR(m->D2(), 0.075, 1e-6);
  struct Row {
    OptionType type;
    double price, delta, theta;
  };
  for (const Row& row :
       {Row{OptionType::Call, 4.6150, 0.5695, -0.0287}, Row{OptionType::Put, 3.3728, -0.4305, -0.0152}}) {
    EXPECT_NEAR(m->Price(row.type), row.price, 5e-5);
    EXPECT_NEAR(m->Delta(row.type), row.delta, 5e-5);
    EXPECT_NEAR(m->ThetaPerDay(row.type), row.theta, 5e-5);
  }
  EXPECT_NEAR(m->Gamma(), 0.0393, 5e-5);
  EXPECT_NEAR(m->VegaPerPoint(), 0.1964, 5e-5);
  // Put-call parity: C - P = S - K e^(-rT).
  EXPECT_NEAR(m->Price(OptionType::Call) - m->Price(OptionType::Put), 100 - 100 * std::exp(-0.05 * 0.25),
              1e-4);
}

TEST(BlackScholesTest, ZeroRateLeavesThetaOnlyItsDecay) {
  const Result<BlackScholes> m = BlackScholes::Make(100, 90, 0.0f, 0.3f, 0.5f);
  ASSERT_TRUE(m.ok());
  EXPECT_FLOAT_EQ(m->ThetaPerDay(OptionType::Call), m->ThetaPerDay(OptionType::Put));
  EXPECT_LT(m->ThetaPerDay(OptionType::Call), 0);
}

struct Refused {
  const char* what;
  float s, k, sigma, t;
};

class BlackScholesRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(BlackScholesRefusalTest, OutsideTheModelIsAnError) {
  const Refused& p = GetParam();
  EXPECT_FALSE(BlackScholes::Make(p.s, p.k, 0.05f, p.sigma, p.t).ok()) << p.what;
  EXPECT_FALSE(ImpliedVolatility(p.s, p.k, 0.05f, p.t, OptionType::Call, 5.0f).has_value()) << p.what;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BlackScholesRefusalTest,
                         ::testing::Values(Refused{"share at 0", 0, 100, 0.2f, 0.25f},
                                           Refused{"negative strike", 100, -1, 0.2f, 0.25f},
                                           Refused{"expiry today", 100, 100, 0.2f, 0.0f},
                                           Refused{"infinite share", INFINITY, 100, 0.2f, 0.25f}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(BlackScholesRefusalTest, ZeroOrNegativeVolatility) {
  for (const float sigma : {0.0f, -0.2f})
    EXPECT_FALSE(BlackScholes::Make(100, 100, 0.05f, sigma, 0.25f).ok());
}

// A price no volatility from 1 % to 99 % reproduces ends the search.
TEST(ImpliedVolatilityTest, EndsOutsideTheSearchedRange) {
  const float highest = BlackScholes::Make(100, 100, 0.05f, 0.99f, 0.25f)->Price(OptionType::Call);
  const float lowest = BlackScholes::Make(100, 100, 0.05f, 0.01f, 0.25f)->Price(OptionType::Call);
  for (const float price : {highest + 1.0f, lowest - 0.5f, 0.0f, -3.0f, 1e30f})
    EXPECT_FALSE(ImpliedVolatility(100, 100, 0.05f, 0.25f, OptionType::Call, price).has_value()) << price;
}

// Within the tolerance of the model's lowest price (its value as sigma falls to 0) many
// volatilities give the price: none is reported. Just above that band the search works.
TEST(ImpliedVolatilityTest, RefusesThePriceAtTheModelsLowest) {
  struct Row {
    const char* what;
    float s, k;
    OptionType type;
    float price;
    bool found;
  };
  const double discounted = 100.0 * std::exp(-0.05 * 0.25);
  const Row rows[] = {
      {"a put far out of the money priced 0", 100, 10, OptionType::Put, 0.0f, false},
      {"a call far out of the money priced 0", 10, 100, OptionType::Call, 0.0f, false},
      {"a call deep in the money at its discounted gain", 1000, 100, OptionType::Call,
       static_cast<float>(1000 - discounted + 0.00005), false},
      {"a put deep in the money at its discounted gain", 10, 100, OptionType::Put,
       static_cast<float>(discounted - 10), false},
      {"the at-the-money call", 100, 100, OptionType::Call, 4.615f, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ImpliedVolatility(row.s, row.k, 0.05f, 0.25f, row.type, row.price).has_value(), row.found)
        << row.what;
}

// ---- The textbook rows of the shared reference table (no dividend yield) ----

struct ReferenceRow {
  std::string name, source, quantity;
  double s = 0, k = 0, t = 0, r = 0, q = 0, expected = 0;
  std::optional<double> sigma;
};

// Splits one CSV line with double-quoted cells.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      cells.emplace_back();
    else
      cells.back() += c;
  }
  return cells;
}

std::vector<ReferenceRow> ReadReference() {
  std::ifstream in(test::TestDataDir() / "options/black-scholes-reference.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  std::getline(in, line);  // Case,source,S,K,T_years,r,q,sigma,quantity,published,computed_here,unit
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> c = Cells(line);
    if (c.size() < 11) continue;
    ReferenceRow row;
    row.name = c[0];
    row.source = c[1];
    row.quantity = c[8];
    row.s = std::stod(c[2]);
    row.k = std::stod(c[3]);
    row.t = std::stod(c[4]);
    row.r = std::stod(c[5]);
    row.q = std::stod(c[6]);
    if (!c[7].empty()) row.sigma = std::stod(c[7]);
    row.expected = std::stod(c[10]);
    rows.push_back(row);
  }
  return rows;
}

// The calculator's figure for a reference quantity, converted to the table's unit.
std::optional<double> Figure(const BlackScholes& m, const std::string& quantity) {
  if (quantity == "d1") return m.D1();
  if (quantity == "d2") return m.D2();
  if (quantity == "call") return m.Price(OptionType::Call);
  if (quantity == "put") return m.Price(OptionType::Put);
  if (quantity == "delta_call") return m.Delta(OptionType::Call);
  if (quantity == "delta_put") return m.Delta(OptionType::Put);
  if (quantity == "gamma") return m.Gamma();
  if (quantity == "theta_call") return m.ThetaPerDay(OptionType::Call) * 365.0;  // table: per year
  if (quantity == "theta_put") return m.ThetaPerDay(OptionType::Put) * 365.0;
  if (quantity == "vega") return m.VegaPerPoint() * 100.0;  // table: per 1.00 of sigma
  return std::nullopt;                                      // rho: not a figure of the calculator
}

TEST(BlackScholesReferenceTest, TextbookValues) {
  PK_REQUIRE_TESTDATA("options/black-scholes-reference.csv");
  int compared = 0;
  for (const ReferenceRow& row : ReadReference()) {
    if (row.q != 0 || !row.sigma) continue;
    const Result<BlackScholes> m =
        BlackScholes::Make(static_cast<float>(row.s), static_cast<float>(row.k), static_cast<float>(row.r),
                           static_cast<float>(*row.sigma), static_cast<float>(row.t));
    ASSERT_TRUE(m.ok()) << row.name;
    const std::optional<double> got = Figure(*m, row.quantity);
    if (!got) continue;
    // The approximation of N (absolute 7.5e-8, met twice in a price: 1.5e-7 of S) and
    // the float stores (relative 6e-8 each, a few per figure) bound the difference.
    EXPECT_NEAR(*got, row.expected, 2e-7 * row.s + 1e-6 * std::abs(row.expected))
        << row.name << " " << row.quantity;
    ++compared;
  }
  EXPECT_EQ(compared, 14);
}

// The implied rows: the quoted price sits in the source text (Hull) or is the row's
// own call price (round trip); the search stops within 0.0001 of the price.
TEST(BlackScholesReferenceTest, ImpliedVolatilities) {
  PK_REQUIRE_TESTDATA("options/black-scholes-reference.csv");
  int compared = 0;
  for (const ReferenceRow& row : ReadReference()) {
    std::optional<double> price, sigma;
    std::smatch quoted;
    if (row.quantity == "implied_vol" &&
        std::regex_search(row.source, quoted, std::regex("price ([0-9.]+)"))) {
      price = std::stod(quoted[1]);
      sigma = row.expected;
    } else if (row.name.find("roundtrip") != std::string::npos && row.quantity == "call") {
      price = row.expected;
      sigma = row.sigma;
    }
    if (!price) continue;
    const std::optional<float> found =
        ImpliedVolatility(static_cast<float>(row.s), static_cast<float>(row.k), static_cast<float>(row.r),
                          static_cast<float>(row.t), OptionType::Call, static_cast<float>(*price));
    ASSERT_TRUE(found.has_value()) << row.name;
    EXPECT_NEAR(*found, *sigma, 2e-4) << row.name;
    ++compared;
  }
  EXPECT_EQ(compared, 2);
}

}  // namespace
}  // namespace pk
