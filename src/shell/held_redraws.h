// Chart redraws held while a sequence runs that must not draw: a window's one drawing
// follows it, or the sequence may yet close the windows the redraw would draw.
#pragma once
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace pk {

// Holds a redraw service: each call is noted instead of made. The release gives the service
// back and makes the last call noted, or drops it when the sequence draws itself. A hold on
// no service (nullptr) holds nothing.
template <class... Args>
class HeldRedraws {
 public:
  using Redraw = std::function<void(Args...)>;
  enum class Missed { Made, Dropped };

  explicit HeldRedraws(Redraw* redraw) : redraw_(redraw) {
    if (redraw_ == nullptr) return;
    held_ = std::exchange(*redraw_, [this](Args... args) { missed_.emplace(std::move(args)...); });
  }
  HeldRedraws(const HeldRedraws&) = delete;
  HeldRedraws& operator=(const HeldRedraws&) = delete;
  // Not released before: nothing that was asked for is lost.
  ~HeldRedraws() { Release(Missed::Made); }

  void Release(Missed missed) {
    if (redraw_ == nullptr) return;
    *redraw_ = std::move(held_);
    const Redraw& redraw = *std::exchange(redraw_, nullptr);
    if (missed == Missed::Made && missed_ && redraw) std::apply(redraw, *missed_);
  }

 private:
  Redraw* redraw_;
  Redraw held_;
  std::optional<std::tuple<Args...>> missed_;
};

}  // namespace pk
