// The option pricing model: European options on a share without dividends, priced with
// the Black-Scholes formulas at 32-bit float precision, and the implied-volatility search.
#pragma once
#include <optional>

#include "platform/result.h"

namespace pk {

enum class OptionType { Call, Put };

// N(x), the standard normal distribution function, by the polynomial 26.2.17 of
// Abramowitz and Stegun (absolute error below 7.5e-8 before the float rounding).
float CumulativeNormal(float x);

// One option's figures. Continuous rate, no dividend yield, European exercise. Every
// figure is computed in double and stored as a 32-bit float, as the calculator shows it.
class BlackScholes {
 public:
  // S and K in money per share; r and sigma per year as fractions (0.05 is 5 %); T in
  // years. Refuses S, K, sigma or T at or below 0 and values that are not finite.
  static Result<BlackScholes> Make(float s, float k, float r, float sigma, float t);

  float D1() const { return d1_; }           // dimensionless
  float D2() const { return d2_; }           // dimensionless
  float Price(OptionType type) const;        // money per share
  float Delta(OptionType type) const;        // change of price per 1.0 of S
  float Gamma() const;                       // change of delta per 1.0 of S
  float ThetaPerDay(OptionType type) const;  // money per calendar day: per year / 365
  float VegaPerPoint() const;                // money per 1 % of volatility: per 1.0 / 100

 private:
  BlackScholes(float s, float k, float r, float sigma, float t);
  double Density() const;  // n(d1)

  float s_, k_, r_, sigma_, t_;
  float d1_, d2_;
  float n_d1_, n_d2_;  // N(d1), N(d2)
};

// The implied-volatility search: bisection of sigma between 1 % and 99 % until the
// model price of `type` lies within 0.0001 of `price`. Empty when no sigma in that range
// reproduces the price, when the price is not at least 0.0001 above the lowest price the
// model gives (sigma near 0: no single volatility belongs to it), or when the interval
// can no longer be narrowed in floats (at most 100 trials either way). Inputs as for
// BlackScholes::Make.
std::optional<float> ImpliedVolatility(float s, float k, float r, float t, OptionType type, float price);

}  // namespace pk
