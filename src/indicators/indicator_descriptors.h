// The one table of every indicator: its name, message word, parameters, outputs and the
// adapter that computes them, its chart pane, its signal rule and its dialog fields.
// The chart panes, the colour signalling, the parameter dialog, the name lists, the
// benchmarks and the tests walk it; nothing else switches over indicator names.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/parameter_set.h"
#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"
#include "indicators/signal_builders.h"

namespace pk {

// A parameter of an indicator: its row of the parameter set's field table, which holds
// its key, type and dialog range.
using ParameterRef = const ParameterField*;

// The field-table row of a parameter-set member, found when the program is compiled.
template <class T>
consteval ParameterRef FieldOf(T ParameterSet::*member) {
  for (const ParameterField& field : kParameterFields)
    if (field.member == ParameterMember(member)) return &field;
  throw "parameter member missing from the field table";
}

inline constexpr int kMaxIndicatorOutputs = 3;
using IndicatorOutputs = std::array<IndicatorSeries, kMaxIndicatorOutputs>;

// Computes the indicator over every bar into the first out.size() outputs (at most the
// row's outputs; a routine that gives several lines at once needs all of them): each
// sized to the bar count and filled as the indicator's routine fills it (all 0 on
// refusal, which is also what it returns). The others are left alone.
using IndicatorAdapter = Status (*)(const PriceSeries& bars, const ParameterSet& params,
                                    const IndicatorContext& ctx, std::span<IndicatorSeries> out);

// ---- the chart pane ----

// A legend: the text alone, or with `length` the text, the length in the Str form (with
// its leading blank), " " and "dagar".
struct PaneLegend {
  std::string_view text{};
  ParameterRef length = nullptr;
};

// Where the pane's second line comes from and when it is drawn. `show` is the line's
// switch: on unless it holds `hidden_at` (no switch: always on).
enum class PaneLine2 : std::uint8_t {
  None,           // one line
  Output,         // the second output, always computed, legend always set
  OutputWhenOn,   // the second output, computed and with its legend only when on
  Average,        // the exponential average of line 1 over legend2's length, computed
                  // when on; legend "MAV av" + legend2 always set
  AverageAlways,  // the same average always computed; the switch only decides the drawing
};

enum class PaneScale : std::uint8_t {
  Free,       // scaled to the lines, scale values shown, no level lines
  FreeAt100,  // scaled to the lines without scale values, one level line at 100
  Percent,    // fixed 0..100 with the levels `lower` and `upper`
};

struct IndicatorPane {
  PaneLegend legend1{};
  PaneLegend legend2{};
  PaneLine2 line2 = PaneLine2::None;
  ParameterRef show = nullptr;
  double hidden_at = 0;
  PaneScale scale = PaneScale::Free;
  ParameterRef lower = nullptr;
  ParameterRef upper = nullptr;
  // Off, both legends read `switched_text` in place of their text (the kind of average).
  ParameterRef text_switch = nullptr;
  std::string_view switched_text{};
  // The legend texts' words go through the text table (their blanks kept).
  bool translated = false;
};

// ---- the signal rule ----

// The lines a signal builder reads: line A and line B (B may be unused).
using IndicatorSignalBuilder = Result<SignalArray> (*)(std::span<const float> a, std::span<const float> b,
                                                       std::int32_t n, const ParameterSet& params);

enum class SignalLineB : std::uint8_t {
  None,         // the builder reads line A alone
  Output,       // the row's second output
  Ema,          // the exponential average of line A over `length`
  Sma,          // the simple average of line A over `length`
  SmaReplaces,  // none, but line A is its simple average over `length` when `use_average` is on
};

struct IndicatorSignal {
  IndicatorSignalBuilder build = nullptr;  // none: not a signal indicator
  int line_a = 0;                          // output read as line A
  SignalLineB line_b = SignalLineB::None;
  ParameterRef length = nullptr;
  ParameterRef use_average = nullptr;
  bool a_is_position = false;  // line A is the state itself: buy where non-zero
};

// ---- the parameter dialog ----

// An entry field of the row's dialog page: a whole number (with arrows) or a decimal
// (empty `up_down`, no arrows).
struct DialogEntry {
  std::string_view group;     // caption of its group box
  std::string_view text_box;  // object name of the field
  std::string_view up_down;   // name of its arrows
  ParameterRef field;
};

// An option pair: the first option stands for true (MAVNbr: 1), the second for false.
struct DialogChoice {
  std::string_view group;
  std::string_view true_option, true_caption;
  std::string_view false_option, false_caption;
  ParameterRef field;
};

struct IndicatorDescriptor {
  std::string_view key{};          // unique; the IndicatorName where the row has one
                                   // ("Parabolic" is the SignalIndicatorName)
  std::string_view name{};         // the IndicatorName text; empty when the list has none
  std::string_view messageWord{};  // word of the too-few-prices message; empty when none
  std::span<const ParameterRef> parameters{};
  std::span<const std::string_view> outputs{};
  IndicatorAdapter compute = nullptr;
  const IndicatorPane* pane = nullptr;  // rows with a name only
  IndicatorSignal signal{};             // the signal indicators only
  std::string_view dialog_page{};       // caption of its dialog tab; empty when none
  std::span<const DialogEntry> dialog_entries{};
  std::span<const DialogChoice> dialog_choices{};

  bool IsSignalIndicator() const { return signal.build != nullptr; }
};

std::span<const IndicatorDescriptor> IndicatorDescriptors();
// The row with this key, or nullptr: an IndicatorName, or "Typical Price", "Bollinger"
// or "Parabolic" for the rows the name list does not have.
const IndicatorDescriptor* FindIndicatorDescriptor(std::string_view key);

// The lines a signal indicator's builder reads over `bars`, computed with `ctx` into
// `lines` (A and B view its outputs and average); an error for a row without a signal rule,
// and the indicator's or its average's too-few-prices refusal, after which the lines hold
// nothing to trade on.
struct IndicatorSignalLines {
  IndicatorOutputs outputs;
  IndicatorSeries average;
  std::span<const float> a, b;
  std::int32_t n = 0;
};
Status ComputeSignalLines(const IndicatorDescriptor& row, const PriceSeries& bars, const ParameterSet& params,
                          const IndicatorContext& ctx, IndicatorSignalLines& lines);

// The buy and sell states of a signal indicator's row over `bars`: its builder over its
// lines, or the refusal of ComputeSignalLines.
Result<SignalArray> IndicatorSignals(const IndicatorDescriptor& row, const PriceSeries& bars,
                                     const ParameterSet& params, const IndicatorContext& ctx);

}  // namespace pk
