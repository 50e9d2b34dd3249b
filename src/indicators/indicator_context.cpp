// The too-few-prices message of the indicator routines.
#include "indicators/indicator_context.h"

#include <string>

namespace pk {

std::string TooFewPricesText(const Status& refusal) {
  return std::string(kTooFewPricesText) + refusal.message();
}

void ShowIndicatorRefusal(const IndicatorContext& ctx, const Status& status) {
  // Checked in order: only Truncated refusals are shown, a quiet context shows them only with
  // showIndicatorErrors set, and a context without a presenter shows nothing.
  if (!IsTooFewPrices(status)) return;
  if (ctx.quiet && !ctx.showIndicatorErrors) return;
  if (ctx.messenger.presenter == nullptr) return;
  ShowErrorMessage(ctx.messenger, TooFewPricesText(status));
}

// The refusal is returned whether or not it was shown.
Status TooFewPrices(const IndicatorContext& ctx, std::string_view word) {
  Status refusal = TooFewPricesStatus(word);
  ShowIndicatorRefusal(ctx, refusal);
  return refusal;
}

}  // namespace pk
