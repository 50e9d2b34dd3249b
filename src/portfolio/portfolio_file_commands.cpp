// The portfolio's file commands and the missing-object check after an open.
#include "portfolio/portfolio_file_commands.h"

#include "core/basic_conversions.h"
#include "core/catalogue.h"
#include "core/metastock_folders.h"
#include "core/translation.h"
#include "portfolio/object_pickers.h"
#include "portfolio/portfolio_files.h"

namespace pk {

namespace {

// The dialogs' filter and titles.
constexpr std::string_view kFilterWord = "Portföljfiler";
constexpr std::string_view kPattern = "*.prt";
constexpr std::string_view kOpenTitle = "Open Portfolio ...";
constexpr std::string_view kSaveAsTitle = "Save portfolio as...";

std::string RemoveAll(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace

std::string WithPortfolioExtension(const std::string& path) {
  return fs::path(path).filename().has_extension() ? path : path + ".prt";
}

bool TransactionPathCollides(std::string_view path) {
  return AsciiLower(TransactionFilePath(path)) == AsciiLower(path);
}

Result<std::vector<std::string>> ReplaceListEntries(const ObjectState& objects, bool metastock_mode,
                                                    const MetaStockReader* reader,
                                                    const std::vector<fs::path>& metastock_folders) {
  std::vector<std::string> entries;
  if (metastock_mode) {
    if (reader == nullptr) return entries;
    auto listed = ListMetaStockEntries(*reader, metastock_folders);
    if (!listed.ok()) return listed.status();
    for (const MetaStockEntry& e : *listed) InsertSorted(entries, e.name);
    return entries;
  }
  const Catalogue& catalogue = objects.Objects;
  for (std::int32_t k = 1; k <= catalogue.InvestmentCount && static_cast<size_t>(k) < catalogue.InvestmentArray.size();
       ++k)
    InsertSorted(entries, catalogue.InvestmentArray[static_cast<size_t>(k)].DisplayName);
  return entries;
}

std::string PortfolioStatusText(const PortfolioState& p, const LanguageState& language) {
  if (!p.PortfolioOpen || p.FileName.IsNone()) return TranslateText(kNoPortfolioStatus, language);
  if (p.FileName.IsUntitled()) return TranslateText(PortfolioFileName::kUntitledStatus, language);
  return TranslateText(kPortfolioStatusPrefix, language) + " " + p.FileName.Text();
}

std::string PortfolioFileCommands::Translate(std::string_view text) const {
  return TranslateText(text, LanguageOf(c_.Messages));
}

FileDialogRequest PortfolioFileCommands::DialogRequest(std::string title, std::optional<std::string> name) const {
  return {std::move(title), Translate(kFilterWord) + " (" + std::string(kPattern) + ")", std::string(kPattern), "prt",
          std::move(name)};
}

void PortfolioFileCommands::ShowStatus(const std::string& text) const {
  if (c_.Hooks.ShowStatus) c_.Hooks.ShowStatus(text);
}

void PortfolioFileCommands::EnableMenu(bool enabled) const {
  if (c_.Hooks.EnablePortfolioMenu) c_.Hooks.EnablePortfolioMenu(enabled);
}

bool PortfolioFileCommands::AskSavePortfolioChanges() {
  const int answer = AskYesNoCancel(c_.Messages, kSaveQuestion, kSaveQuestionTitle);
  if (answer == kAnswerNo) return false;
  if (answer != kAnswerYes) return true;
  // Going on after a Save As that wrote nothing would drop the changes the user asked to keep.
  return !SavePortfolioAs().saved();
}

bool PortfolioFileCommands::CreateNewPortfolio() {
  PortfolioState& p = P();
  if (p.PortfolioOpen && AskSavePortfolioChanges()) return false;
  p.NewPortfolioPending = true;
  ShowStatus(Translate(kNoPortfolioStatus));
  p.FileName = PortfolioFileName::None();
  p.PortfolioOpen = false;
  p.ClearLists();
  if (c_.Hooks.ShowAddInvestToPort) c_.Hooks.ShowAddInvestToPort();
  p.PortfolioChanged = true;
  p.NotifyChange();
  return true;
}

bool PortfolioFileCommands::OpenPortfolio() {
  if (P().PortfolioOpen && AskSavePortfolioChanges()) return false;
  const FileDialogRequest request = DialogRequest(RemoveAll(Translate(kOpenTitle), " ..."), std::string());
  const std::optional<std::string> path = c_.Dialogs ? c_.Dialogs->OpenFile(request) : std::nullopt;
  if (!path || path->empty()) return false;
  if (c_.Hooks.OpenFileChosen) c_.Hooks.OpenFileChosen();
  // The open itself notifies the report (or closes it when the open fails). Only a file
  // that opened is listed: a recent entry that cannot open would only fail again.
  if (OpenPortfolioFile(*path) && c_.Hooks.CheckForDuplicateMRU && c_.Hooks.AddMRUItem &&
      c_.Hooks.CheckForDuplicateMRU(*path) == -1)
    c_.Hooks.AddMRUItem(*path);
  if (c_.Hooks.ShowPortfolioObjects) c_.Hooks.ShowPortfolioObjects();
  return true;
}

bool PortfolioFileCommands::OpenRecentPortfolio(const std::string& path) {
  if (path.empty()) return false;
  if (P().PortfolioOpen && AskSavePortfolioChanges()) return false;
  return OpenPortfolioFile(path);
}

bool PortfolioFileCommands::OpenPortfolioFile(const std::string& path) {
  if (path.empty()) return false;
  PortfolioState& p = P();
  // Both files are read before anything changes, so that a failure leaves no half-open
  // portfolio (and a later Save cannot overwrite an unreadable transaction file).
  PortfolioState read;
  const Result<bool> valid = ReadPortfolioFile(*c_.Files, read, path, MetaStock());
  if (!valid.ok()) {
    FailOpen(valid.status().code() == ErrorCode::NotFound ? kPortfolioFileMissing : kNotAPortfolioFile);
    return false;
  }
  if (!*valid) {
    FailOpen(kNotAPortfolioFile);
    return false;
  }
  const std::string transaction_path = TransactionFilePath(path);
  const Status transactions = ReadTransactionFile(*c_.Files, read, transaction_path);
  const bool transactions_missing = transactions.code() == ErrorCode::NotFound;
  if (!transactions.ok() && !transactions_missing) {
    FailOpen(kNotAPortfolioFile);
    return false;
  }

  p.FileName = PortfolioFileName::Named(path);
  p.LastPortfolioPath = path;
  p.PortfolioOpen = true;
  ShowStatus(PortfolioStatusText(p, LanguageOf(c_.Messages)));
  p.PortfolioObjects = std::move(read.PortfolioObjects);
  p.PortfolioObjectCount = read.PortfolioObjectCount;
  p.Transactions = std::move(read.Transactions);
  p.TransactionCount = read.TransactionCount;
  if (transactions_missing) ShowErrorMessage(c_.Messages, Translate(kTransactionFileMissing) + ": " + transaction_path);
  EnableMenu(true);
  const bool check_changed = CheckPortfolioObjects();
  p.NotifyChange();
  // A replacement or removal in the check is a change the user has not saved yet.
  p.PortfolioChanged = check_changed;
  return true;
}

void PortfolioFileCommands::FailOpen(std::string_view message) {
  PortfolioState& p = P();
  ShowErrorMessage(c_.Messages, message);
  p.PortfolioOpen = false;
  p.ClearLists();
  ShowStatus(Translate(kNoPortfolioStatus));
  if (c_.Hooks.PortfolioObjectsChanged) c_.Hooks.PortfolioObjectsChanged();
  EnableMenu(false);
  if (p.ReportListOpen && c_.Hooks.CloseReport) c_.Hooks.CloseReport();
}

PortfolioSaveReport PortfolioFileCommands::Fail(std::string message, SaveFailureReport report) const {
  if (report == SaveFailureReport::Show) ShowErrorMessage(c_.Messages, message);
  return {PortfolioSaveStatus::Failed, std::move(message)};
}

PortfolioSaveReport PortfolioFileCommands::Write(const std::string& path, SaveFailureReport report) const {
  const PortfolioFileWrites written = SavePortfolioFiles(*c_.Files, P(), path, MetaStock());
  if (!written.ObjectFile.ok()) return Fail(std::string(kObjectFileWriteMessage), report);
  if (!written.TransactionFile.ok()) return Fail(std::string(kTransactionFileWriteMessage), report);
  return {};
}

void PortfolioFileCommands::Saved(const std::string& path) const {
  if (c_.Hooks.AddMRUItem) c_.Hooks.AddMRUItem(path);
  P().PortfolioChanged = false;
  if (c_.Hooks.StoreTrendLines) c_.Hooks.StoreTrendLines();
}

PortfolioSaveReport PortfolioFileCommands::SavePortfolio(SaveFailureReport report) {
  PortfolioState& p = P();
  if (p.FileName.IsUntitled()) return SavePortfolioAs(report);
  if (!p.PortfolioOpen) return Fail(std::string(kNoPortfolio), report);
  const std::string path = p.FileName.Text();
  PortfolioSaveReport written = Write(path, report);
  if (written.saved()) Saved(path);
  return written;
}

PortfolioSaveReport PortfolioFileCommands::SavePortfolioAs(SaveFailureReport report) {
  const FileDialogRequest request = DialogRequest(RemoveAll(Translate(kSaveAsTitle), "..."), std::nullopt);
  const std::optional<std::string> chosen = c_.Dialogs ? c_.Dialogs->SaveFile(request) : std::nullopt;
  if (!chosen || chosen->empty()) return {PortfolioSaveStatus::Cancelled, {}};
  const std::string path = WithPortfolioExtension(*chosen);
  // The transactions would overwrite the objects just written.
  if (TransactionPathCollides(path)) return Fail(std::string(kObjectFileWriteMessage), report);
  PortfolioSaveReport written = Write(path, report);
  if (!written.saved()) return written;
  PortfolioState& p = P();
  p.LastPortfolioPath = path;
  p.FileName = PortfolioFileName::Named(path);
  ShowStatus(PortfolioStatusText(p, LanguageOf(c_.Messages)));
  Saved(path);
  return written;
}

bool PortfolioFileCommands::CheckPortfolioObjects() {
  PortfolioState& p = P();
  bool changed = false;
  // The count is read afresh: a removal moves the next object into this position, a
  // replacement puts the new name there, and either is checked again.
  for (std::int32_t position = 1; position <= p.PortfolioObjectCount;) {
    const std::string& name = p.PortfolioObjects[static_cast<size_t>(position)];
    const std::int32_t found =
        MetaStock() ? FindMetaStockEntry(c_.Objects->MetaStockEntries,
                                         c_.MetaStockFolders != nullptr ? std::span<const fs::path>(*c_.MetaStockFolders)
                                                                        : std::span<const fs::path>(),
                                         name, &c_.Objects->Objects)
                          .index
                    : FindObjectIndex(c_.Objects->Objects, name);
    if (found != -1 || !c_.Hooks.ReplaceMissingObject) {
      ++position;
      continue;
    }
    ShowInfoMessage(c_.Messages, std::string(TrimBlanks(name)) + " " + Translate(kMissingObjectText));
    ReplaceMissingPortfolioObject(position);
    changed = true;
  }
  return changed;
}

void PortfolioFileCommands::ReplaceMissingPortfolioObject(std::int32_t index) {
  if (!c_.Hooks.ReplaceMissingObject) return;
  const ReplaceAnswer answer = c_.Hooks.ReplaceMissingObject(index);
  if (answer.remove)
    RemovePortfolioObject(P(), index);
  else
    RenamePortfolioObject(P(), index, answer.name);
}

}  // namespace pk
