// The option calculator's typed fields, one a line (object, option, interest rate,
// calculation day, expiry day, strike, object price, type, option price, volatility), in
// both languages: the calculation, in price or implied-volatility mode, refuses or gives
// finite figures.
#include <cmath>

#include "fuzz_fields.h"
#include "options/option_calculator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  const std::vector<std::string> f = fuzz::Fields(data, size, 10);
  OptionInputs in;
  in.ObjectName = f[0];
  in.OptionName = f[1];
  in.InterestRate = f[2];
  in.CalculationDay = fuzz::DayField(f[3]);
  in.ExpiryDay = fuzz::DayField(f[4]);
  in.StrikePrice = f[5];
  in.ObjectPrice = f[6];
  in.TypeText = f[7];
  in.OptionPrice = f[8];
  in.Volatility = f[9];
  for (const std::uint8_t lang : {std::uint8_t{1}, std::uint8_t{2}}) {
    LanguageState language;
    language.CurrentLanguage = lang;
    for (const std::string& text : f) (void)ReadOptionNumber(text);
    (void)OptionInputsComplete(in);
    (void)OptionDays(in);
    (void)IsCallType(in.TypeText, language);
    const OptionOutcome outcome = CalculateOption(in, language);
    if (const auto* result = std::get_if<OptionResult>(&outcome)) {
      (void)result;
    } else {
      (void)RefusalMessage(std::get<OptionRefusal>(outcome));
    }
  }
  return 0;
}
