// The portfolio's file commands: New, Open, Save, Save As, the save question before another
// portfolio replaces the open one, the open by path, and the check that every object of an
// opened portfolio is still in the catalogue.
#pragma once
#include <cstdint>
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

// What a file command changed beyond the portfolio itself, for the main window to apply
// in one place, field by field in the order listed: the order the commands' effects come
// in (the trend lines, say, are stored before the object list refills and the chart moves
// on to another object).
struct PortfolioFilePlan {
  std::optional<std::string> Status;     // the status bar's first panel
  std::optional<std::string> SavedPath;  // goes on top of the recent files
  bool StoreTrendLines = false;          // the active chart's lines into the workspace file
  bool OpenFileChosen = false;           // the Open dialog gave a file (open_Ok_Click)
  bool PortfolioObjectsChanged = false;  // ID_Object filled again for the selected group
  // The portfolio menu set enabled or disabled: ID_SavePortfolio, ID_SavePortfolioAs,
  // ID_StockTransaction, ID_DepositWithdrawal, ID_Dividend, ID_Report and
  // ID_AddObjectToPortfolio.
  std::optional<bool> PortfolioMenu;
  bool CloseReport = false;               // the report window was open and closes
  std::optional<std::string> OpenedPath;  // on top of the recent files unless listed already
  bool ShowPortfolioObjects = false;      // ID_Object with the portfolio's objects, the first loaded

  bool operator==(const PortfolioFilePlan&) const = default;
};

// What Save and Save As came to: both files written, the dialog cancelled, or nothing
// written (the message says why; the state is as it was).
enum class PortfolioSaveStatus { Saved, Cancelled, Failed };
struct PortfolioSaveReport {
  PortfolioSaveStatus status = PortfolioSaveStatus::Saved;
  std::string message;     // a failure's text, for ShowErrorMessage (which translates it)
  PortfolioFilePlan plan;  // what a written save changed beyond the portfolio
  bool saved() const { return status == PortfolioSaveStatus::Saved; }
};

// Whether the command shows a failed save's message itself or leaves it to the caller.
enum class SaveFailureReport { Show, ToCaller };

// The answer of the replace dialog for one missing object.
struct ReplaceAnswer {
  bool remove = true;  // "Ta bort"; else "Välj" with `name`
  std::string name;    // the chosen catalogue name
};

// The two questions a command asks in its middle. Each gets what the command changed
// until then, for the window to apply before the dialog opens: the dialog's own OK acts
// on the window as the command left it (the picker's OK refills the object list and moves
// the chart, which the lines stored by a save before it must not follow).
class PortfolioFileQuestions {
 public:
  virtual ~PortfolioFileQuestions() = default;
  // "Lägg till objekt i portföljen", translated and modal (its OK makes the portfolio
  // untitled and opens the first deposit).
  virtual void AddObjects(const PortfolioFilePlan& before) = 0;
  // frmReplace, modal, for the missing object at `index` of PortfolioObjects.
  virtual ReplaceAnswer ReplaceMissingObject(std::int32_t index, const PortfolioFilePlan& before) = 0;
};

// What the save question, New and the opens came to: the command's answer (see each
// command) and what is left to apply after the last question.
struct PortfolioFileOutcome {
  bool done = false;
  PortfolioFilePlan plan;
};

// What an open by path does with a portfolio file of the other storage mode: refuses it
// as no portfolio file, and for the last portfolio at start-up also keeps its path, so that
// a start in its own mode opens it again.
enum class OtherModeFile { Refuse, RefuseKeepingPath };

// What the commands work on; everything pointed to outlives them.
struct PortfolioFileContext {
  PortfolioState* Portfolio = nullptr;                      // its OnChange refreshes an open report window
  const ObjectState* Objects = nullptr;                     // the catalogue the check looks names up in
  const std::vector<fs::path>* MetaStockFolders = nullptr;  // MetaStock: the folders the entries name
  const bool* MetaStockMode = nullptr;  // the storage mode as start-up set it; none: own files
  FileSystem* Files = nullptr;
  FileDialogs* Dialogs = nullptr;
  PortfolioFileQuestions* Questions = nullptr;  // required: the check and New ask it
  Messenger Messages;                           // the presenter and the language in force
};

// The portfolio service: the file commands over the one open portfolio. Each returns what
// it changed beyond the portfolio for the main window to apply; the questions in its
// middle get what came before them. Callers that wrap a command (the menu sequences) clear
// the main window's flags before and read them after: open_Ok_Click (OpenFileChosen) and
// okClicked (set by the picker's OK during New).
class PortfolioFileCommands {
 public:
  explicit PortfolioFileCommands(PortfolioFileContext context) : c_(std::move(context)) {}

  // New: after the save question, no portfolio and empty lists; then the object picker;
  // the portfolio counts as changed afterwards. Not done when the question was cancelled.
  PortfolioFileOutcome CreateNewPortfolio();
  // Open: the save question, the Open dialog, the open, the recent files and ID_Object.
  // Done when the file opened; a file refused (OpenPortfolioFile) leaves the window as it
  // was, like a cancelled question or dialog.
  PortfolioFileOutcome OpenPortfolio();
  // A recent-files entry: the save question as Open asks it, then the open of `path`.
  // Done when the portfolio opened; not when the question was cancelled, Yes did not
  // save, or the open failed.
  PortfolioFileOutcome OpenRecentPortfolio(const std::string& path);
  // Opens the portfolio file at `path` (a blank path does nothing). A file that is missing,
  // unreadable or no portfolio file is reported, one of the other storage mode too; it
  // changes nothing else (beyond the path `other_mode` may keep): the open portfolio, if
  // any, stays open as it was. Done when the portfolio opened.
  PortfolioFileOutcome OpenPortfolioFile(const std::string& path,
                                         OtherModeFile other_mode = OtherModeFile::Refuse);
  // Save: an untitled portfolio goes through Save As; a named, open one is written to its
  // files; with none open the message "Det finns ingen portfölj.".
  PortfolioSaveReport SavePortfolio(SaveFailureReport report = SaveFailureReport::Show);
  // Save As: the Save dialog (offering the open portfolio's own file when it has one, else
  // no name), then both files at the chosen path.
  PortfolioSaveReport SavePortfolioAs(SaveFailureReport report = SaveFailureReport::Show);
  // The save question before New, Open and a recent file: done when the command may go on
  // (No, or Yes whose Save wrote both files: a named portfolio to its own files, an
  // untitled one through Save As); Cancel, or a Yes that wrote nothing, is not.
  PortfolioFileOutcome AskSavePortfolioChanges();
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
  FileDialogRequest DialogRequest(std::string title, std::string name) const;
  // The commands over the plan they add to; `plan` holds what is not yet handed to a question.
  bool AskSave(PortfolioFilePlan& plan);
  bool OpenFile(const std::string& path, PortfolioFilePlan& plan,
                OtherModeFile other_mode = OtherModeFile::Refuse);
  // True when `path` holds a portfolio of the storage mode not in force.
  bool IsOtherModePortfolio(const std::string& path) const;
  bool Check(PortfolioFilePlan& plan);
  void Replace(std::int32_t index, PortfolioFilePlan& plan);
  PortfolioSaveReport Fail(std::string message, SaveFailureReport report) const;
  // Writes both files at `path`; the failure names the file that failed.
  PortfolioSaveReport Write(const std::string& path, SaveFailureReport report) const;
  // After a written save: the recent files, the flag and the trend lines.
  void Saved(const std::string& path, PortfolioFilePlan& plan) const;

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
