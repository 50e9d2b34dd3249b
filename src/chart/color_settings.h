// The 23 colours of a chart settings record as the colour dialog shows them, and their
// store in the settings section "GraphSettings" at exit.
#pragma once
#include <array>
#include <string_view>

#include "chart/chart_settings.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

// The mouse event of a swatch that opens the colour picker.
enum class SwatchEvent { Click, DoubleClick };

// One swatch of the colour dialog: its control name, caption, record field, the settings
// key its colour is written under, the event that opens the picker and its frame.
struct ColorSwatchRow {
  std::string_view control;
  std::string_view label;
  RgbColor ChartSettings::*field;
  std::string_view key;
  SwatchEvent opens_on;
  int frame;  // index into kColorFrames
};

inline constexpr int kColorSwatchCount = 23;
inline constexpr int kColorFrameCount = 5;

// Frame captions: "Diagram" (left, full height), "Indikatorer i kursdiagram" (middle top),
// "Indikatordiagram" (middle bottom), "Köp setup signaler" (right top), "Färgsignalering"
// (right bottom).
extern const std::array<std::string_view, kColorFrameCount> kColorFrames;
// The swatches frame by frame, each frame's from top to bottom.
extern const std::array<ColorSwatchRow, kColorSwatchCount> kColorSwatches;

// Writes the active record's colours and CurrentLanguage ("Lang") to "GraphSettings" as
// decimal text without a leading blank, 24 values in the stored order; the reversal-gap
// colour goes under the key "ReversalGapCOlor", which the case-blind load finds.
Status SaveColorSettings(SettingsStore& store, const ChartSettingsState& state);

}  // namespace pk
