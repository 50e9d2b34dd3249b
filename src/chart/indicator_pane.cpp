// The computation of one indicator pane: the indicator's row found by its name, its lines,
// scale, level lines and legends as the row describes them.
#include "chart/indicator_pane.h"

#include <string>
#include <string_view>
#include <utility>

#include "chart/chart_settings.h"
#include "core/basic_conversions.h"
#include "core/translation.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/moving_averages.h"

namespace pk {

namespace {

// The row drawn for a pane's stored name: the row of that name, else the first whose name
// reads the same in the language in force (the names translate to texts of their own).
const IndicatorDescriptor* PaneRow(const std::string& stored_name, const LanguageState& language) {
  const IndicatorDescriptor* exact = FindIndicatorDescriptor(stored_name);
  if (exact != nullptr && exact->pane != nullptr) return exact;
  const std::string wanted = TranslateText(stored_name, language);
  for (const IndicatorDescriptor& row : IndicatorDescriptors()) {
    if (row.pane != nullptr && TranslateText(row.name, language) == wanted) return &row;
  }
  return nullptr;
}

// One pane's style in progress.
struct PaneTexts {
  const IndicatorPane& pane;
  const ParameterSet& p;
  const LanguageState& language;

  std::string Tr(std::string_view text) const { return TranslateText(text, language); }
  std::int32_t Value(ParameterRef field) const { return CLng(GetParameter(p, *field)); }

  // The legend text, switched and translated as the row says; the translation keeps the
  // blanks around the word.
  std::string Text(std::string_view text) const {
    if (pane.text_switch != nullptr && GetParameter(p, *pane.text_switch) == 0) text = pane.switched_text;
    if (!pane.translated) return std::string(text);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(text);
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(0, first)) + Tr(text.substr(first, last - first + 1)) +
           std::string(text.substr(last + 1));
  }
  // <t, L>: the text, the length in the Str form (with its leading blank), " " and "dagar".
  std::string Legend(const PaneLegend& legend) const {
    if (legend.length == nullptr) return Text(legend.text);
    return Text(legend.text) + Str(Value(legend.length)) + " " + Tr("dagar");
  }
};

}  // namespace

Status CalcIndicatorPane(int pane_number, const ChartSettings& chart, const ParameterSet& parameters,
                         const IndicatorContext& context, const LanguageState& language, ChartData& data) {
  if (pane_number != 1 && pane_number != 2)
    return Status(ErrorCode::InvalidArgument,
                  "indicator pane " + std::to_string(pane_number) + " does not exist");

  const std::int32_t n = BarCount(data.ChartPeriodBars);
  IndicatorLinePair& lines = data.Lines(pane_number);
  lines.Line1.assign(static_cast<size_t>(n) + 1, 0.0f);
  lines.Line2.assign(static_cast<size_t>(n) + 1, 0.0f);

  IndicatorPaneStyle& style = data.PaneStyle(pane_number);
  const std::string& stored_name = pane_number == 1 ? chart.Indicator1 : chart.Indicator2;
  style.ShowLine2 = kFlagFalse;
  style.Legend2.clear();

  if (const IndicatorDescriptor* row = PaneRow(stored_name, language)) {
    const IndicatorPane& pane = *row->pane;
    const PaneTexts texts{pane, parameters, language};
    const bool on = pane.show == nullptr || GetParameter(parameters, *pane.show) != pane.hidden_at;
    const bool second_output =
        pane.line2 == PaneLine2::Output || (pane.line2 == PaneLine2::OutputWhenOn && on);
    const bool average = pane.line2 == PaneLine2::AverageAlways || (pane.line2 == PaneLine2::Average && on);

    // The row computes into the pane's own lines; the volatility scales by the chart's period.
    IndicatorContext ctx = context;
    ctx.period = chart.Period;
    IndicatorSeries out[2];
    std::swap(out[0], lines.Line1);
    std::swap(out[1], lines.Line2);
    // A refusal has shown its box; the pane draws what the routine left.
    (void)row->compute(data.ChartPeriodBars, parameters, ctx, std::span(out, second_output ? 2 : 1));
    std::swap(out[0], lines.Line1);
    std::swap(out[1], lines.Line2);
    if (average) EmaOfSeries(lines.Line1, lines.Line2, texts.Value(pane.legend2.length), n);

    style.Legend1 = pane.legend1.text.empty() && pane.legend1.length == nullptr ? std::string(row->name)
                                                                                : texts.Legend(pane.legend1);
    if (pane.line2 != PaneLine2::None) style.ShowLine2 = ToFlag(on);
    if (pane.line2 == PaneLine2::Output || second_output) style.Legend2 = texts.Legend(pane.legend2);
    if (pane.line2 == PaneLine2::Average || pane.line2 == PaneLine2::AverageAlways)
      style.Legend2 = "MAV " + texts.Tr("av") + texts.Legend(pane.legend2);

    style.FixedScale = kFlagFalse;
    style.ShowLevel1 = kFlagFalse;
    style.ShowLevel2 = kFlagFalse;
    style.ShowScaleValues = kFlagTrue;
    switch (pane.scale) {
      case PaneScale::Free:
        break;
      case PaneScale::FreeAt100:
        style.ShowScaleValues = kFlagFalse;
        style.Level1 = 100;
        style.ShowLevel1 = kFlagTrue;
        break;
      case PaneScale::Percent:
        // An oscillator bounded by 0 and 100, with its two signal levels.
        style.FixedScale = kFlagTrue;
        style.ScaleMin = 0;
        style.ScaleMax = 100;
        style.Level1 = texts.Value(pane.lower);
        style.Level2 = texts.Value(pane.upper);
        style.ShowLevel1 = kFlagTrue;
        style.ShowLevel2 = kFlagTrue;
        break;
    }
  }

  style.ShowLine1 = kFlagTrue;
  style.Line1Color = chart.Serie1Color;
  style.Line2Color = chart.Serie2Color;
  style.GridColor = chart.GridColor;
  style.AxisColor = chart.AxisColor;
  style.DrawAreaColor = chart.DrawAreaColor;
  return Status::Ok();
}

}  // namespace pk
