// The portfolio's file commands and the missing-object check after an open.
#include "portfolio/portfolio_file_commands.h"

#include <utility>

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
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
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
  for (std::int32_t k = 1;
       k <= catalogue.InvestmentCount && static_cast<size_t>(k) < catalogue.InvestmentArray.size(); ++k)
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

FileDialogRequest PortfolioFileCommands::DialogRequest(std::string title, std::string name) const {
  return {std::move(title), Translate(kFilterWord) + " (" + std::string(kPattern) + ")",
          std::string(kPattern), "prt", std::move(name)};
}

PortfolioFileOutcome PortfolioFileCommands::AskSavePortfolioChanges() {
  PortfolioFileOutcome outcome;
  outcome.done = AskSave(outcome.plan);
  return outcome;
}

bool PortfolioFileCommands::AskSave(PortfolioFilePlan& plan) {
  const int answer = AskYesNoCancel(c_.Messages, kSaveQuestion, kSaveQuestionTitle);
  if (answer == kAnswerNo) return true;
  if (answer != kAnswerYes) return false;
  // Yes keeps the changes where Save keeps them: a named portfolio in its own files, an
  // untitled one through Save As. Going on after a save that wrote nothing would drop the
  // changes the user asked to keep.
  PortfolioSaveReport saved = SavePortfolio();
  plan = std::move(saved.plan);
  return saved.saved();
}

PortfolioFileOutcome PortfolioFileCommands::CreateNewPortfolio() {
  PortfolioFileOutcome outcome;
  PortfolioFilePlan& plan = outcome.plan;
  PortfolioState& p = P();
  if (p.PortfolioOpen && !AskSave(plan)) return outcome;
  p.NewPortfolioPending = true;
  plan.Status = Translate(kNoPortfolioStatus);
  p.FileName = PortfolioFileName::None();
  p.PortfolioOpen = false;
  p.ClearLists();
  c_.Questions->AddObjects(std::exchange(plan, {}));
  p.PortfolioChanged = true;
  p.NotifyChange();
  outcome.done = true;
  return outcome;
}

PortfolioFileOutcome PortfolioFileCommands::OpenPortfolio() {
  PortfolioFileOutcome outcome;
  PortfolioFilePlan& plan = outcome.plan;
  if (P().PortfolioOpen && !AskSave(plan)) return outcome;
  const FileDialogRequest request = DialogRequest(RemoveAll(Translate(kOpenTitle), " ..."), {});
  const std::optional<std::string> path = c_.Dialogs ? c_.Dialogs->OpenFile(request) : std::nullopt;
  if (!path || path->empty()) return outcome;
  // A refused file leaves the window as it was: the open portfolio, its chart windows and
  // the object list stay, so nothing more happens than the message. Only a file that
  // opened is listed: a recent entry that cannot open would only fail again.
  if (!OpenFile(*path, plan)) return outcome;
  plan.OpenFileChosen = true;
  plan.OpenedPath = *path;
  plan.ShowPortfolioObjects = true;
  outcome.done = true;
  return outcome;
}

PortfolioFileOutcome PortfolioFileCommands::OpenRecentPortfolio(const std::string& path) {
  PortfolioFileOutcome outcome;
  if (path.empty()) return outcome;
  if (P().PortfolioOpen && !AskSave(outcome.plan)) return outcome;
  outcome.done = OpenFile(path, outcome.plan);
  return outcome;
}

PortfolioFileOutcome PortfolioFileCommands::OpenPortfolioFile(const std::string& path,
                                                              OtherModeFile other_mode) {
  PortfolioFileOutcome outcome;
  outcome.done = OpenFile(path, outcome.plan, other_mode);
  return outcome;
}

bool PortfolioFileCommands::OpenFile(const std::string& path, PortfolioFilePlan& plan,
                                     OtherModeFile other_mode) {
  if (path.empty()) return false;
  PortfolioState& p = P();
  // Both files are read and checked before anything changes: a file that is refused leaves
  // the open portfolio as it was, and no half-open one (a later Save cannot overwrite an
  // unreadable transaction file).
  PortfolioState read;
  const Result<bool> valid = ReadPortfolioFile(*c_.Files, read, path, MetaStock());
  if (!valid.ok()) {
    ShowErrorMessage(c_.Messages, valid.status().code() == ErrorCode::NotFound ? kPortfolioFileMissing
                                                                               : kNotAPortfolioFile);
    return false;
  }
  if (!*valid) {
    // Exit stores it again for a start in its own mode.
    if (other_mode == OtherModeFile::RefuseKeepingPath && IsOtherModePortfolio(path))
      p.LastPortfolioPath = path;
    ShowErrorMessage(c_.Messages, kNotAPortfolioFile);
    return false;
  }
  const std::string transaction_path = TransactionFilePath(path);
  const Status transactions = ReadTransactionFile(*c_.Files, read, transaction_path);
  const bool transactions_missing = transactions.code() == ErrorCode::NotFound;
  if (!transactions.ok() && !transactions_missing) {
    ShowErrorMessage(c_.Messages, kNotAPortfolioFile);
    return false;
  }

  p.FileName = PortfolioFileName::Named(path);
  p.LastPortfolioPath = path;
  p.PortfolioOpen = true;
  plan.Status = PortfolioStatusText(p, LanguageOf(c_.Messages));
  p.PortfolioObjects = std::move(read.PortfolioObjects);
  p.PortfolioObjectCount = read.PortfolioObjectCount;
  p.Transactions = std::move(read.Transactions);
  p.TransactionCount = read.TransactionCount;
  if (transactions_missing)
    ShowErrorMessage(c_.Messages, Translate(kTransactionFileMissing) + ": " + transaction_path);
  plan.PortfolioMenu = true;
  const bool check_changed = Check(plan);
  p.NotifyChange();
  // A replacement or removal in the check is a change the user has not saved yet.
  p.PortfolioChanged = check_changed;
  return true;
}

bool PortfolioFileCommands::IsOtherModePortfolio(const std::string& path) const {
  PortfolioState other;
  const Result<bool> valid = ReadPortfolioFile(*c_.Files, other, path, !MetaStock());
  return valid.ok() && *valid;
}

PortfolioSaveReport PortfolioFileCommands::Fail(std::string message, SaveFailureReport report) const {
  if (report == SaveFailureReport::Show) ShowErrorMessage(c_.Messages, message);
  return {PortfolioSaveStatus::Failed, std::move(message), {}};
}

PortfolioSaveReport PortfolioFileCommands::Write(const std::string& path, SaveFailureReport report) const {
  const PortfolioFileWrites written = SavePortfolioFiles(*c_.Files, P(), path, MetaStock());
  if (!written.ObjectFile.ok()) return Fail(std::string(kObjectFileWriteMessage), report);
  if (!written.TransactionFile.ok()) return Fail(std::string(kTransactionFileWriteMessage), report);
  return {};
}

void PortfolioFileCommands::Saved(const std::string& path, PortfolioFilePlan& plan) const {
  plan.SavedPath = path;
  P().PortfolioChanged = false;
  plan.StoreTrendLines = true;
}

PortfolioSaveReport PortfolioFileCommands::SavePortfolio(SaveFailureReport report) {
  PortfolioState& p = P();
  if (p.FileName.IsUntitled()) return SavePortfolioAs(report);
  if (!p.PortfolioOpen) return Fail(std::string(kNoPortfolio), report);
  const std::string path = p.FileName.Text();
  PortfolioSaveReport written = Write(path, report);
  if (written.saved()) Saved(path, written.plan);
  return written;
}

PortfolioSaveReport PortfolioFileCommands::SavePortfolioAs(SaveFailureReport report) {
  // The dialog offers the open portfolio's own file, or no name: a name left from another
  // portfolio would be one Enter away from writing this one over it.
  const PortfolioState& p = P();
  const FileDialogRequest request =
      DialogRequest(RemoveAll(Translate(kSaveAsTitle), "..."),
                    p.PortfolioOpen && p.FileName.IsNamed() ? p.FileName.Text() : "");
  const std::optional<std::string> chosen = c_.Dialogs ? c_.Dialogs->SaveFile(request) : std::nullopt;
  if (!chosen || chosen->empty()) return {PortfolioSaveStatus::Cancelled, {}, {}};
  const std::string path = WithPortfolioExtension(*chosen);
  // The transactions would overwrite the objects just written.
  if (TransactionPathCollides(path)) return Fail(std::string(kObjectFileWriteMessage), report);
  PortfolioSaveReport written = Write(path, report);
  if (!written.saved()) return written;
  PortfolioState& named = P();
  named.LastPortfolioPath = path;
  named.FileName = PortfolioFileName::Named(path);
  written.plan.Status = PortfolioStatusText(named, LanguageOf(c_.Messages));
  Saved(path, written.plan);
  return written;
}

bool PortfolioFileCommands::CheckPortfolioObjects() {
  PortfolioFilePlan none;
  return Check(none);
}

bool PortfolioFileCommands::Check(PortfolioFilePlan& plan) {
  PortfolioState& p = P();
  bool changed = false;
  // The count is read afresh: a removal moves the next object into this position, a
  // replacement puts the new name there, and either is checked again.
  for (std::int32_t position = 1; position <= p.PortfolioObjectCount;) {
    const std::string& name = p.PortfolioObjects[static_cast<size_t>(position)];
    const std::int32_t found = MetaStock()
                                   ? FindMetaStockEntry(c_.Objects->MetaStockEntries,
                                                        c_.MetaStockFolders != nullptr
                                                            ? std::span<const fs::path>(*c_.MetaStockFolders)
                                                            : std::span<const fs::path>(),
                                                        name, &c_.Objects->Objects)
                                         .index
                                   : FindObjectIndex(c_.Objects->Objects, name);
    if (found != -1) {
      ++position;
      continue;
    }
    ShowInfoMessage(c_.Messages, std::string(TrimBlanks(name)) + " " + Translate(kMissingObjectText));
    Replace(position, plan);
    changed = true;
  }
  return changed;
}

void PortfolioFileCommands::ReplaceMissingPortfolioObject(std::int32_t index) {
  PortfolioFilePlan none;
  Replace(index, none);
}

void PortfolioFileCommands::Replace(std::int32_t index, PortfolioFilePlan& plan) {
  const ReplaceAnswer answer = c_.Questions->ReplaceMissingObject(index, std::exchange(plan, {}));
  if (answer.remove)
    RemovePortfolioObject(P(), index);
  else
    RenamePortfolioObject(P(), index, answer.name);
}

}  // namespace pk
