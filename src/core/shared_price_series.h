// A price series shared by its copies: for bars many keep and few change, as the bars of a
// chart's drawing, which its window, the tools and its text labels all read.
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

#include "core/price_bar.h"

namespace pk {

// Reads as the 1-based PriceSeries it holds. A copy costs no bars; a change through one
// copy first gives that copy bars of its own.
class SharedPriceSeries {
 public:
  SharedPriceSeries() : SharedPriceSeries(EmptyPriceSeries()) {}
  explicit SharedPriceSeries(PriceSeries bars) : shared_(std::make_shared<Shared>(std::move(bars))) {}
  SharedPriceSeries& operator=(PriceSeries bars) {
    shared_ = std::make_shared<Shared>(std::move(bars));
    return *this;
  }

  const PriceSeries& Series() const { return shared_->Bars; }
  operator const PriceSeries&() const { return shared_->Bars; }
  std::size_t size() const { return shared_->Bars.size(); }
  bool empty() const { return shared_->Bars.empty(); }
  const PriceBar& operator[](std::size_t i) const { return shared_->Bars[i]; }
  const PriceBar& back() const { return shared_->Bars.back(); }
  PriceSeries::const_iterator begin() const { return shared_->Bars.begin(); }
  PriceSeries::const_iterator end() const { return shared_->Bars.end(); }

  // Changes, on bars of this copy's own.
  PriceBar& operator[](std::size_t i) { return Own()[i]; }
  void resize(std::size_t count) { Own().resize(count); }
  void push_back(const PriceBar& bar) { Own().push_back(bar); }

  // Whether the whole days of bars 1.. never fall from one bar to the next, so that a day's
  // first bar can be found by halving. Worked out once for the bars held.
  bool DaysAscending() const;

  friend bool operator==(const SharedPriceSeries& shared, const PriceSeries& bars) {
    return shared.Series() == bars;
  }

 private:
  struct Shared {
    explicit Shared(PriceSeries bars) : Bars(std::move(bars)) {}
    PriceSeries Bars;
    mutable std::atomic<int> DaysAscending{-1};  // -1: not worked out yet
  };
  PriceSeries& Own();

  std::shared_ptr<Shared> shared_;
};

}  // namespace pk
