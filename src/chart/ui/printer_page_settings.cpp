// Printer codes to the printer's choices and back.
#include "chart/ui/printer_page_settings.h"

#include <array>
#include <utility>

namespace pk {

namespace {

// Stored printer codes paired with paper sizes. Lookups go both ways, and the first matching pair
// wins.
constexpr std::array<std::pair<std::int32_t, QPageSize::PageSizeId>, 6> kPapers{{
    {1, QPageSize::Letter},
    {5, QPageSize::Legal},
    {8, QPageSize::A3},
    {9, QPageSize::A4},
    {11, QPageSize::A5},
    {13, QPageSize::JisB5},
}};

// Codes 12 and 13 have no entry, so they find no source and leave the printer's paper source as it
// is.
constexpr std::array<std::pair<std::int32_t, QPrinter::PaperSource>, 13> kSources{{
    {1, QPrinter::OnlyOne},  // also the upper tray
    {2, QPrinter::Lower},
    {3, QPrinter::Middle},
    {4, QPrinter::Manual},
    {5, QPrinter::Envelope},
    {6, QPrinter::EnvelopeManual},
    {7, QPrinter::Auto},
    {8, QPrinter::Tractor},
    {9, QPrinter::SmallFormat},
    {10, QPrinter::LargeFormat},
    {11, QPrinter::LargeCapacity},
    {14, QPrinter::Cassette},
    {15, QPrinter::FormSource},
}};

// A linear search for the first pair with this code; a code missing from the table gives nullopt.
template <class Table, class Value>
std::optional<Value> ValueOf(const Table& table, std::int32_t code) {
  for (const auto& [c, v] : table)
    if (c == code) return v;
  return std::nullopt;
}

// The reverse lookup: a choice with no code in the table gives nullopt.
template <class Table, class Value>
std::optional<std::int32_t> CodeOf(const Table& table, Value value) {
  for (const auto& [c, v] : table)
    if (v == value) return c;
  return std::nullopt;
}

// The code to store for one choice.
template <class Value>
std::int32_t CodeToStore(std::optional<std::int32_t> current_code, Value current, bool stored_was_applied,
                         Value at_load, std::int32_t stored) {
  // For example, a stored paper code of 12 has no paper, so the load leaves the printer on A4. If
  // the printer still holds A4 at save, 12 is written back; if the user chose Letter, code 1 is
  // written.
  if (!current_code) return stored;
  if (!stored_was_applied && current == at_load) return stored;
  return *current_code;
}

}  // namespace

// Any code other than 1 or 2 gives nullopt, so a load leaves the orientation unchanged.
std::optional<QPageLayout::Orientation> OrientationOfCode(std::int32_t code) {
  if (code == 1) return QPageLayout::Portrait;
  if (code == 2) return QPageLayout::Landscape;
  return std::nullopt;
}

// Every orientation other than landscape counts as portrait, so each orientation has a code.
std::int32_t CodeOfOrientation(QPageLayout::Orientation orientation) {
  return orientation == QPageLayout::Landscape ? 2 : 1;
}

std::optional<QPageSize::PageSizeId> PaperOfCode(std::int32_t code) {
  return ValueOf<decltype(kPapers), QPageSize::PageSizeId>(kPapers, code);
}

std::optional<std::int32_t> CodeOfPaper(QPageSize::PageSizeId paper) {
  return CodeOf(kPapers, paper);
}

std::optional<QPrinter::PaperSource> SourceOfCode(std::int32_t code) {
  return ValueOf<decltype(kSources), QPrinter::PaperSource>(kSources, code);
}

std::optional<std::int32_t> CodeOfSource(QPrinter::PaperSource source) {
  return CodeOf(kSources, source);
}

AppliedPrintSettings LoadPrintSettings(QPrinter& printer, const SettingsStore& store) {
  AppliedPrintSettings applied;
  applied.Stored = LoadPrintSettings(store);
  if (const auto orientation = OrientationOfCode(applied.Stored.Orientation))
    printer.setPageOrientation(*orientation);
  if (const auto paper = PaperOfCode(applied.Stored.PaperSize)) printer.setPageSize(QPageSize(*paper));
  if (const auto source = SourceOfCode(applied.Stored.PaperBin)) printer.setPaperSource(*source);
  // The printer's choices are recorded after applying, including those a stored code could not
  // set. The save compares against these to tell whether the user changed them.
  applied.Orientation = printer.pageLayout().orientation();
  applied.Paper = printer.pageLayout().pageSize().id();
  applied.Source = printer.paperSource();
  return applied;
}

Status SavePrintSettings(const QPrinter& printer, SettingsStore& store, const AppliedPrintSettings& loaded) {
  const PageSettings& stored = loaded.Stored;
  const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
  const QPageSize::PageSizeId paper = printer.pageLayout().pageSize().id();
  const QPrinter::PaperSource source = printer.paperSource();
  PageSettings page;
  // Orientation always has a code, so only the second rule of CodeToStore can keep the stored
  // orientation code.
  page.Orientation =
      CodeToStore(std::optional<std::int32_t>(CodeOfOrientation(orientation)), orientation,
                  OrientationOfCode(stored.Orientation).has_value(), loaded.Orientation, stored.Orientation);
  page.PaperSize = CodeToStore(CodeOfPaper(paper), paper, PaperOfCode(stored.PaperSize).has_value(),
                               loaded.Paper, stored.PaperSize);
  page.PaperBin = CodeToStore(CodeOfSource(source), source, SourceOfCode(stored.PaperBin).has_value(),
                              loaded.Source, stored.PaperBin);
  // The codes are handed to the store-level SavePrintSettings, and its status is returned.
  return SavePrintSettings(store, page);
}

}  // namespace pk
