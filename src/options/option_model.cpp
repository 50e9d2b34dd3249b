// The Black-Scholes figures and the implied-volatility bisection. Each figure is
// evaluated in double and then stored as a float, as the calculator always has.
#include "options/option_model.h"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {

// 2 pi as the calculator has always written it; its root is taken at run time.
const double kRootTwoPi = std::sqrt(6.283185308);

// Theta is quoted per calendar day although T counts a 360-day year: the two are
// separate conventions of the calculator, and its tables rely on both.
constexpr double kDaysPerThetaYear = 365.0;

// How close the model price must come to the quoted one.
constexpr double kImpliedTolerance = 0.0001;

}  // namespace

float CumulativeNormal(float x) {
  if (x < 0) return static_cast<float>(1.0 - CumulativeNormal(-x));
  const float t = static_cast<float>(1.0 / (1.0 + 0.2316419 * x));
  const double t1 = t;
  const float poly =
      static_cast<float>(0.31938153 * t1 - 0.356563782 * t1 * t1 + 1.781477937 * t1 * t1 * t1 -
                         1.821255978 * t1 * t1 * t1 * t1 + 1.330274429 * t1 * t1 * t1 * t1 * t1);
  const double xd = x;
  return static_cast<float>(1.0 - std::exp(-xd * xd / 2.0) / kRootTwoPi * poly);
}

Result<BlackScholes> BlackScholes::Make(float s, float k, float r, float sigma, float t) {
  if (!std::isfinite(s) || !std::isfinite(k) || !std::isfinite(r) || !std::isfinite(sigma) ||
      !std::isfinite(t))
    return Status(ErrorCode::InvalidArgument, "option inputs must be finite");
  if (s <= 0 || k <= 0) return Status(ErrorCode::InvalidArgument, "share and strike prices must be above 0");
  if (sigma <= 0) return Status(ErrorCode::InvalidArgument, "volatility must be above 0");
  if (t <= 0) return Status(ErrorCode::InvalidArgument, "time to expiry must be above 0");
  return BlackScholes(s, k, r, sigma, t);
}

BlackScholes::BlackScholes(float s, float k, float r, float sigma, float t)
    : s_(s), k_(k), r_(r), sigma_(sigma), t_(t) {
  const double sigma_root_t = static_cast<double>(sigma_) * std::sqrt(static_cast<double>(t_));
  d1_ = static_cast<float>(
      (std::log(static_cast<double>(s_) / k_) + (r_ + static_cast<double>(sigma_) * sigma_ / 2.0) * t_) /
      sigma_root_t);
  d2_ = static_cast<float>(d1_ - sigma_root_t);
  n_d1_ = CumulativeNormal(d1_);
  n_d2_ = CumulativeNormal(d2_);
}

double BlackScholes::Density() const {
  const double d1 = d1_;
  return std::exp(-d1 * d1 / 2.0) / kRootTwoPi;
}

float BlackScholes::Price(OptionType type) const {
  const double discounted_k = static_cast<double>(k_) * std::exp(-static_cast<double>(r_) * t_);
  if (type == OptionType::Call)
    return static_cast<float>(static_cast<double>(s_) * n_d1_ - discounted_k * n_d2_);
  return static_cast<float>(discounted_k * CumulativeNormal(-d2_) -
                            static_cast<double>(s_) * CumulativeNormal(-d1_));
}

float BlackScholes::Delta(OptionType type) const {
  return type == OptionType::Call ? n_d1_ : static_cast<float>(static_cast<double>(n_d1_) - 1.0);
}

float BlackScholes::Gamma() const {
  return static_cast<float>(Density() /
                            (static_cast<double>(s_) * sigma_ * std::sqrt(static_cast<double>(t_))));
}

float BlackScholes::ThetaPerDay(OptionType type) const {
  const double decay =
      -static_cast<double>(s_) * Density() * sigma_ / (2.0 * std::sqrt(static_cast<double>(t_)));
  const double carry = static_cast<double>(r_) * k_ * std::exp(-static_cast<double>(r_) * t_);
  const double per_year =
      type == OptionType::Call ? decay - carry * n_d2_ : decay + carry * CumulativeNormal(-d2_);
  return static_cast<float>(per_year / kDaysPerThetaYear);
}

float BlackScholes::VegaPerPoint() const {
  return static_cast<float>(static_cast<double>(s_) * Density() * std::sqrt(static_cast<double>(t_)) / 100.0);
}

std::optional<float> ImpliedVolatility(float s, float k, float r, float t, OptionType type, float price) {
  if (!BlackScholes::Make(s, k, r, 0.5f, t)) return std::nullopt;
  // Near the lowest price the model can give (its value as sigma falls to 0) the price
  // hardly moves with sigma: a whole range of volatilities hits it within the tolerance,
  // and the search would report whichever it tried first.
  const double discounted_k = static_cast<double>(k) * std::exp(-static_cast<double>(r) * t);
  const double lowest = std::max(type == OptionType::Call ? s - discounted_k : discounted_k - s, 0.0);
  if (!(price - lowest >= kImpliedTolerance)) return std::nullopt;
  // Volatilities outside 1 % to 99 % are never tried.
  float lo = 0.01f;
  float hi = 0.99f;
  float previous = -1.0f;
  for (int trial = 0; trial < 100; ++trial) {
    const float mid = static_cast<float>((static_cast<double>(lo) + hi) / 2.0);
    if (mid == previous) return std::nullopt;  // floats cannot narrow the interval further
    previous = mid;
    const Result<BlackScholes> model = BlackScholes::Make(s, k, r, mid, t);
    if (!model) return std::nullopt;
    const double miss = static_cast<double>(model->Price(type)) - price;
    if (std::abs(miss) < kImpliedTolerance) return mid;
    (miss >= 0 ? hi : lo) = mid;
  }
  return std::nullopt;
}

}  // namespace pk
