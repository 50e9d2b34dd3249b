// The colour dialog's swatch table and the store of the colours at exit.
#include "chart/color_settings.h"

#include <string>
#include <utility>

namespace pk {

// A row's frame field indexes this array: 0 is the left diagram frame and 4 the colour-signalling
// frame.
const std::array<std::string_view, kColorFrameCount> kColorFrames = {
    "Diagram", "Indikatorer i kursdiagram", "Indikatordiagram", "Köp setup signaler", "Färgsignalering"};

namespace {
// Short names keep each swatch row on one line.
constexpr auto kClick = SwatchEvent::Click;
constexpr auto kDouble = SwatchEvent::DoubleClick;
using CS = ChartSettings;
}  // namespace

// The rows run by frame: 7 in frame 0, 6 in frame 1, 2 in frame 2, 6 in frame 3 and 2 in frame 4,
// 23 in all. Each colour field of ChartSettings appears once. The member pointer lets one routine
// read and write any swatch's colour in the record. The reversal-gap key is spelt
// "ReversalGapCOlor" just as SaveColorSettings writes it, so the dialog and the store use the same
// key.
const std::array<ColorSwatchRow, kColorSwatchCount> kColorSwatches = {{
    {"picBackgroundColor", "Bakgrund", &CS::BackgroundColor, "BackgroundColor", kDouble, 0},
    {"picDrawAreaColor", "Diagramyta", &CS::DrawAreaColor, "DrawAreaColor", kClick, 0},
    {"picDiagramColor", "Kurs", &CS::PriceColor, "PriceColor", kDouble, 0},
    {"picCloseColor", "Closepunkt", &CS::CloseColor, "CloseColor", kClick, 0},
    {"picVolumeColor", "Volym", &CS::VolumeColor, "VolumeColor", kClick, 0},
    {"picAxisColor", "Diagramaxlar", &CS::AxisColor, "AxisColor", kDouble, 0},
    {"picGridColor", "Rutnät", &CS::GridColor, "GridColor", kDouble, 0},
    {"picMAV1Color", "Moving Average 1", &CS::PriceMAV1Color, "PriceMAV1Color", kDouble, 1},
    {"picMAV2Color", "Moving Average 2", &CS::PriceMAV2Color, "PriceMAV2Color", kDouble, 1},
    {"picBollingerColor", "Bollingerband", &CS::BollingerColor, "BollingerColor", kDouble, 1},
    {"picParabolicColor", "Parabolic", &CS::ParabolicColor, "ParabolicColor", kDouble, 1},
    {"picSupportResistanceColor", "Stöd/motstånd", &CS::SupportResistanceColor, "SupportResistanceColor",
     kClick, 1},
    {"picFishColor", "FishNet", &CS::FishColor, "FishColor", kClick, 1},
    {"picIndicatorLine1Color", "Indikatorlinje 1", &CS::Serie1Color, "Serie1Color", kDouble, 2},
    {"picIndicatorLine2Color", "Indikatorlinje 2", &CS::Serie2Color, "Serie2Color", kDouble, 2},
    {"picKeyReversalDay", "Key Reversal Day", &CS::KeyReversalDayColor, "KeyReversalDayColor", kClick, 3},
    {"picReversalDay", "Reversal Day", &CS::ReversalDayColor, "ReversalDayColor", kClick, 3},
    {"picOneDayReversal", "One Day Reversal", &CS::OneDayReversalColor, "OneDayReversalColor", kClick, 3},
    {"picTwoDayReversal", "Two Day Reversal", &CS::TwoDayReversalColor, "TwoDayReversalColor", kClick, 3},
    {"picPatternGap", "Pattern Gap", &CS::PatternGapColor, "PatternGapColor", kClick, 3},
    {"picReversalGap", "Reversal Gap", &CS::ReversalGapColor, "ReversalGapCOlor", kClick, 3},
    {"picSignalColorBuy", "Köptrend", &CS::SignalColorBuy, "SignalColorBuy", kDouble, 4},
    {"picSignalColorSell", "Säljtrend", &CS::SignalColorSell, "SignalColorSell", kDouble, 4},
}};

// Only the active chart's record is written; other chart records are left alone. The same 23
// colours as the swatch table are stored, plus the language value, under section "GraphSettings".
Status SaveColorSettings(SettingsStore& store, const ChartSettingsState& state) {
  // The colours come from the record that ActiveChart picks from the state, while the language
  // comes from the state itself.
  const ChartSettings& r = ActiveChart(state);
  // The stored order, which differs from the dialog's; "Lang" sits among the colours.
  const std::pair<std::string_view, std::int32_t> values[] = {
      {"PriceColor", r.PriceColor},
      {"SignalColorBuy", r.SignalColorBuy},
      {"SignalColorSell", r.SignalColorSell},
      {"BackgroundColor", r.BackgroundColor},
      {"AxisColor", r.AxisColor},
      {"GridColor", r.GridColor},
      {"Serie1Color", r.Serie1Color},
      {"Serie2Color", r.Serie2Color},
      {"PriceMAV1Color", r.PriceMAV1Color},
      {"PriceMAV2Color", r.PriceMAV2Color},
      {"BollingerColor", r.BollingerColor},
      {"ParabolicColor", r.ParabolicColor},
      {"KeyReversalDayColor", r.KeyReversalDayColor},
      {"ReversalDayColor", r.ReversalDayColor},
      {"OneDayReversalColor", r.OneDayReversalColor},
      {"TwoDayReversalColor", r.TwoDayReversalColor},
      {"PatternGapColor", r.PatternGapColor},
      {"ReversalGapCOlor", r.ReversalGapColor},
      {"CloseColor", r.CloseColor},
      {"SupportResistanceColor", r.SupportResistanceColor},
      {"DrawAreaColor", r.DrawAreaColor},
      {"Lang", state.Language.CurrentLanguage},
      {"FishColor", r.FishColor},
      {"VolumeColor", r.VolumeColor},
  };
  // The loop's writes go through the one batch object.
  SettingsStore::Batch batch(store);
  // std::to_string writes an int32 as plain decimal: 255 gives "255" and -1 gives "-1", with no
  // leading blank.
  for (const auto& [key, value] : values) batch.Save("GraphSettings", key, std::to_string(value));
  // The function's result is the store's Flush status, so a failed write reaches the caller.
  return store.Flush();
}

}  // namespace pk
