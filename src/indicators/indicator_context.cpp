// The too-few-prices message of the indicator routines.
#include "indicators/indicator_context.h"

#include <string>

namespace pk {

void ReportTooFewPrices(const IndicatorContext& ctx, std::string_view word) {
  if (ctx.quiet && !ctx.showIndicatorErrors) return;
  if (ctx.messenger.presenter == nullptr) return;
  std::string text(kTooFewPricesText);
  text += word;
  ShowErrorMessage(ctx.messenger, text);
}

}  // namespace pk
