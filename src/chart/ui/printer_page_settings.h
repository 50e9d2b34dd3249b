// The stored page settings on a printer: the Windows printer codes of orientation, paper
// size and paper source turned into the printer's own choices and back.
#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdint>
#include <optional>

#include "chart/page_settings.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

// Orientation 1 portrait, 2 landscape.
std::optional<QPageLayout::Orientation> OrientationOfCode(std::int32_t code);
std::int32_t CodeOfOrientation(QPageLayout::Orientation orientation);
// Paper 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5, 13 B5 (JIS, 182 x 257 mm).
std::optional<QPageSize::PageSizeId> PaperOfCode(std::int32_t code);
std::optional<std::int32_t> CodeOfPaper(QPageSize::PageSizeId paper);
// Paper source 7 automatic, and the other sources the printer knows by the same codes.
std::optional<QPrinter::PaperSource> SourceOfCode(std::int32_t code);
std::optional<std::int32_t> CodeOfSource(QPrinter::PaperSource source);

// What a load found and left on the printer, for the save that follows a dialog.
struct AppliedPrintSettings {
  PageSettings Stored;
  QPageSize::PageSizeId Paper = QPageSize::A4;
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  QPrinter::PaperSource Source = QPrinter::Auto;
};

// Applies the stored settings to the printer: orientation, paper size, paper source in
// this order. A code the printer has no choice for leaves that choice as it is.
AppliedPrintSettings LoadPrintSettings(QPrinter& printer, const SettingsStore& store);

// Stores the codes of the printer's current choices. A choice without a code keeps the
// stored code, and so does one the printer still holds from a load that could not apply
// its stored code: unknown codes come back unchanged.
Status SavePrintSettings(const QPrinter& printer, SettingsStore& store, const AppliedPrintSettings& loaded);

}  // namespace pk
