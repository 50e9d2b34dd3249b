// The portfolio's file commands: New, Open, Save, Save As, the save question before another
// portfolio replaces the open one, the open by path, and the check that every object of an
// opened portfolio is still in the catalogue.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/metastock_reader.h"
#include "core/object_state.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "portfolio/portfolio_state.h"

namespace pk {

// The texts of the file commands.
inline constexpr std::string_view kSaveQuestion = "Vill du spara ändringar till den nuvarande portföljen.";
inline constexpr std::string_view kSaveQuestionTitle = "Spara?";
inline constexpr std::string_view kNoPortfolioStatus = "Portfölj: Ingen";
inline constexpr std::string_view kPortfolioStatusPrefix = "Portfölj:";
inline constexpr std::string_view kNotAPortfolioFile = "Filen är ingen gilitg portföljfil.";
inline constexpr std::string_view kPortfolioFileMissing = "Felaktig sökväg.";
inline constexpr std::string_view kTransactionFileMissing = "Sökvägen finns ej";
inline constexpr std::string_view kNoPortfolio = "Det finns ingen portfölj.";
inline constexpr std::string_view kMissingObjectText =
    "finns ej bland objekten. Välj ett nytt objekt som ersätter detta eller ta bort objektet ur portföljen.";

// The status bar's portfolio panel for `p` in `language`: "Portfölj: Ingen", the untitled
// name, or "Portfölj: <path>" (one blank after the colon however the file came to be open).
std::string PortfolioStatusText(const PortfolioState& p, const LanguageState& language);

// What Save and Save As came to: both files written, the dialog cancelled, or nothing
// written (the message says why; the state is as it was).
enum class PortfolioSaveStatus { Saved, Cancelled, Failed };
struct PortfolioSaveReport {
  PortfolioSaveStatus status = PortfolioSaveStatus::Saved;
  std::string message;  // a failure's text, for ShowErrorMessage (which translates it)
  bool saved() const { return status == PortfolioSaveStatus::Saved; }
};

// Whether the command shows a failed save's message itself or leaves it to the caller.
enum class SaveFailureReport { Show, ToCaller };

// The answer of the replace dialog for one missing object.
struct ReplaceAnswer {
  bool remove = true;        // "Ta bort"; else "Välj" with `name`
  std::string name;          // the chosen catalogue name
};

// The main window's parts the commands reach; a hook left empty is passed over.
struct PortfolioFileHooks {
  std::function<void(const std::string&)> ShowStatus;  // the status bar's first panel
  // The portfolio menu set: ID_SavePortfolio, ID_SavePortfolioAs, ID_StockTransaction,
  // ID_DepositWithdrawal, ID_Dividend, ID_Report and ID_AddObjectToPortfolio.
  std::function<void(bool enabled)> EnablePortfolioMenu;
  // "Lägg till objekt i portföljen", translated and modal (its OK makes the portfolio
  // untitled and opens the first deposit).
  std::function<void()> ShowAddInvestToPort;
  // The recent-files list: the position of a path (-1 when absent) and the path on top.
  std::function<std::int32_t(const std::string&)> CheckForDuplicateMRU;
  std::function<void(const std::string&)> AddMRUItem;
  // The Open dialog gave a file (the main window's open_Ok_Click).
  std::function<void()> OpenFileChosen;
  // ID_Object with the portfolio's objects, the first selected and loaded.
  std::function<void()> ShowPortfolioObjects;
  // ID_Object filled again for the selected group.
  std::function<void()> PortfolioObjectsChanged;
  // Closes the report window; called only while it is open (ReportListOpen).
  std::function<void()> CloseReport;
  // The active chart's trend lines into the workspace file (the guarded store).
  std::function<void()> StoreTrendLines;
  // frmReplace, modal, for the missing object at `index` of PortfolioObjects.
  std::function<ReplaceAnswer(std::int32_t index)> ReplaceMissingObject;
};

// What the commands work on; everything pointed to outlives them.
struct PortfolioFileContext {
  PortfolioState* Portfolio = nullptr;  // its OnChange refreshes an open report window
  const ObjectState* Objects = nullptr;  // the catalogue the check looks names up in
  const std::vector<fs::path>* MetaStockFolders = nullptr;  // MetaStock: the folders the entries name
  const bool* MetaStockMode = nullptr;   // the storage mode as start-up set it; none: own files
  FileSystem* Files = nullptr;
  FileDialogs* Dialogs = nullptr;
  Messenger Messages;  // the presenter and the language in force
  PortfolioFileHooks Hooks;
};

// The portfolio service: the file commands over the one open portfolio. Callers that wrap
// a command (the menu sequences) clear the main window's flags before and read them after:
// open_Ok_Click (OpenFileChosen) and okClicked (set by the picker's OK during New).
class PortfolioFileCommands {
 public:
  explicit PortfolioFileCommands(PortfolioFileContext context) : c_(std::move(context)) {}

  // New: after the save question, no portfolio and empty lists; then the object picker;
  // the portfolio counts as changed afterwards. False when the question was cancelled.
  bool CreateNewPortfolio();
  // Open: the save question, the Open dialog, the open, the recent files (a file that
  // opened), ID_Object. False when the question or the dialog was cancelled.
  bool OpenPortfolio();
  // A recent-files entry: the save question as Open asks it, then the open of `path`.
  // True when the portfolio opened; false when the question was cancelled, Yes did not
  // save, or the open failed.
  bool OpenRecentPortfolio(const std::string& path);
  // Opens the portfolio file at `path` (a blank path does nothing); a file that is missing,
  // unreadable or no portfolio file is reported and leaves no portfolio open. True when the
  // portfolio opened.
  bool OpenPortfolioFile(const std::string& path);
  // Save: an untitled portfolio goes through Save As; a named, open one is written to its
  // files; with none open the message "Det finns ingen portfölj.".
  PortfolioSaveReport SavePortfolio(SaveFailureReport report = SaveFailureReport::Show);
  // Save As: the Save dialog, then both files at the chosen path.
  PortfolioSaveReport SavePortfolioAs(SaveFailureReport report = SaveFailureReport::Show);
  // The save question before New and Open: true for cancel. Yes goes through Save As and
  // counts as cancel unless both files were written.
  bool AskSavePortfolioChanges();
  // Looks every portfolio object up in the catalogue; each missing one is reported and goes
  // to the replace dialog. True when an object was replaced or removed.
  bool CheckPortfolioObjects();
  // The replace dialog for the object at `index`, and its answer carried out.
  void ReplaceMissingPortfolioObject(std::int32_t index);

 private:
  PortfolioState& P() const { return *c_.Portfolio; }
  bool MetaStock() const { return c_.MetaStockMode != nullptr && *c_.MetaStockMode; }
  std::string Translate(std::string_view text) const;
  // The Open and Save dialogs' request: one filter of portfolio files.
  FileDialogRequest DialogRequest(std::string title, std::optional<std::string> name) const;
  void ShowStatus(const std::string& text) const;
  void EnableMenu(bool enabled) const;
  void FailOpen(std::string_view message);
  PortfolioSaveReport Fail(std::string message, SaveFailureReport report) const;
  // Writes both files at `path`; the failure names the file that failed.
  PortfolioSaveReport Write(const std::string& path, SaveFailureReport report) const;
  // After a written save: the recent files, the flag and the trend lines.
  void Saved(const std::string& path) const;

  PortfolioFileContext c_;
};

// Save As completes a name typed without an extension with ".prt".
std::string WithPortfolioExtension(const std::string& path);
// True when the transaction file derived from `path` is the object file itself (the names
// compared without regard to letter case, as the files are looked up).
bool TransactionPathCollides(std::string_view path);

// The entries of the replace dialog's list, sorted: MetaStock mode the names the reader
// lists for every existing folder, own files every catalogue display name as stored.
Result<std::vector<std::string>> ReplaceListEntries(const ObjectState& objects, bool metastock_mode,
                                                    const MetaStockReader* reader,
                                                    const std::vector<fs::path>& metastock_folders);

}  // namespace pk
