// What every indicator routine is told by its caller besides the prices: where its
// too-few-prices message goes and whether it may be shown. A routine's refusal is also
// its return value, so a caller learns of it without a presenter.
#pragma once
#include <string>
#include <string_view>

#include "core/messages.h"
#include "platform/result.h"

namespace pk {

// Period codes of the bars an indicator is computed from.
inline constexpr int kPeriodDay = 1;
inline constexpr int kPeriodWeek = 2;
inline constexpr int kPeriodMonth = 3;

struct IndicatorContext {
  Messenger messenger;               // no presenter: nothing is ever shown
  bool quiet = false;                // the profit test, the optimiser and the screen pass true
  bool showIndicatorErrors = false;  // setting ErrorHandling/ShowIndicatorErrorMessage
  int period = kPeriodDay;           // the bars' period; the annualised volatility scales by it
};

// Charts and colour signalling: messages on.
inline IndicatorContext ChartContext(const Messenger& m, bool show_indicator_errors = false,
                                     int period = kPeriodDay) {
  return {m, false, show_indicator_errors, period};
}
// Profit test, optimiser, screen: messages only when the setting asks for them.
inline IndicatorContext QuietContext(const Messenger& m, bool show_indicator_errors,
                                     int period = kPeriodDay) {
  return {m, true, show_indicator_errors, period};
}
// An indicator that computes another one for an intermediate series calls it with the
// quiet flag off; its own test is never weaker, so the inner message cannot appear.
inline IndicatorContext InnerContext(IndicatorContext ctx) {
  ctx.quiet = false;
  return ctx;
}

inline constexpr std::string_view kTooFewPricesText = "Det finns för få lagrade kurser för att beräkna ";

// A routine's refusal for lack of prices: the series is shorter than the length needs
// (Truncated), and the status's message is the routine's word.
inline Status TooFewPricesStatus(std::string_view word) {
  return Status(ErrorCode::Truncated, std::string(word));
}
inline bool IsTooFewPrices(const Status& status) {
  return status.code() == ErrorCode::Truncated;
}
// "Det finns för få lagrade kurser för att beräkna " + the refusal's word.
std::string TooFewPricesText(const Status& refusal);

// Shows a too-few-prices refusal as an error box when the quiet flag is off or
// ShowIndicatorErrors is set (and the context has a presenter); anything else is not shown.
void ShowIndicatorRefusal(const IndicatorContext& ctx, const Status& status);

// What a routine returns when it has too few prices: the refusal, shown by the rule above.
Status TooFewPrices(const IndicatorContext& ctx, std::string_view word);

}  // namespace pk
