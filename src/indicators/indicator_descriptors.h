// The one table of every indicator the library computes: its name, message word,
// parameters, outputs and an adapter that computes it from bars and a parameter set.
// The parameter dialog, the optimiser, the screen, the benchmarks and the tests walk it;
// nothing else switches over indicator names.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/parameter_set.h"
#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"

namespace pk {

// A parameter of an indicator: the ParameterSet member by name (the name the parameter
// set's field table lists it under, which holds its key and dialog range) and by pointer.
using IndicatorParameterMember =
    std::variant<std::int32_t ParameterSet::*, float ParameterSet::*, Flag16 ParameterSet::*>;
struct ParameterRef {
  std::string_view field;
  IndicatorParameterMember member;
};

// The value of a parameter as a number (flags as -1/0), and setting it from one (lengths
// and flags rounded half to even).
double GetParameter(const ParameterSet& params, const ParameterRef& ref);
void SetParameter(ParameterSet& params, const ParameterRef& ref, double value);

inline constexpr int kMaxIndicatorOutputs = 3;
using IndicatorOutputs = std::array<IndicatorSeries, kMaxIndicatorOutputs>;

// Computes the indicator over every bar: outputs 0..outputs.size()-1 of the row are sized
// to the bar count and filled as the indicator's routine fills them (all 0 on refusal);
// the others are left alone.
using IndicatorAdapter = void (*)(const PriceSeries& bars, const ParameterSet& params,
                                  const IndicatorContext& ctx, IndicatorOutputs& out);

struct IndicatorDescriptor {
  std::string_view key;          // unique; the IndicatorName where the row has one
                                 // ("Parabolic" is the SignalIndicatorName)
  std::string_view name;         // the IndicatorName text; empty when the list has none
  std::string_view messageWord;  // word of the too-few-prices message; empty when none
  std::span<const ParameterRef> parameters;
  std::span<const std::string_view> outputs;
  IndicatorAdapter compute;
};

std::span<const IndicatorDescriptor> IndicatorDescriptors();
// The row with this key, or nullptr: an IndicatorName, or "Typical Price", "Bollinger"
// or "Parabolic" for the rows the name list does not have.
const IndicatorDescriptor* FindIndicatorDescriptor(std::string_view key);

}  // namespace pk
