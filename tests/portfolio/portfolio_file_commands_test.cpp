// The portfolio's file commands over an in-memory folder and scripted dialogs, with the
// plans they return and hand to their questions: the three states, the save question, the
// open of good and bad files, the saves and their outcomes, and the missing-object check.
#include "portfolio/portfolio_file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/metastock_folders.h"
#include "metastock_writer/metastock_writer.h"
#include "platform/message_presenter.h"
#include "portfolio/portfolio_files.h"
#include "portfolio_test_helpers.h"

namespace pk {

// A plan the way a failing comparison shows it.
namespace {
std::string Shown(const std::optional<std::string>& text) {
  return text ? '"' + *text + '"' : "-";
}
}  // namespace

void PrintTo(const PortfolioFilePlan& plan, std::ostream* out) {
  *out << "{Status " << Shown(plan.Status) << ", SavedPath " << Shown(plan.SavedPath) << ", StoreTrendLines "
       << plan.StoreTrendLines << ", OpenFileChosen " << plan.OpenFileChosen << ", PortfolioObjectsChanged "
       << plan.PortfolioObjectsChanged << ", PortfolioMenu "
       << (plan.PortfolioMenu ? (*plan.PortfolioMenu ? "on" : "off") : "-") << ", CloseReport "
       << plan.CloseReport << ", OpenedPath " << Shown(plan.OpenedPath) << ", ShowPortfolioObjects "
       << plan.ShowPortfolioObjects << "}";
}

namespace {

using test::Buy;
using test::Cash;
using test::Day;
using test::Enter;

constexpr auto Trimmed = test::ObjectNames;

// The main window's changes after a named save, and after Save As to `path`.
PortfolioFilePlan SavedPlan(const std::string& path) {
  PortfolioFilePlan plan;
  plan.SavedPath = path;
  plan.StoreTrendLines = true;
  return plan;
}
PortfolioFilePlan SavedAsPlan(const std::string& path) {
  PortfolioFilePlan plan = SavedPlan(path);
  plan.Status = "Portfölj: " + path;
  return plan;
}
// An open of `path` through the Open dialog, good or bad.
PortfolioFilePlan OpenedPlan(const std::string& path) {
  PortfolioFilePlan plan;
  plan.Status = "Portfölj: " + path;
  plan.OpenFileChosen = true;
  plan.PortfolioMenu = true;
  plan.OpenedPath = path;
  plan.ShowPortfolioObjects = true;
  return plan;
}

// The controller with its files, dialogs and messages scripted, and its two questions
// recorded with what each was handed to apply first.
struct Rig : PortfolioFileQuestions {
  MemoryFileSystem files;
  ScriptedFileDialogs dialogs;
  RecordingPresenter presenter;
  LanguageState language;
  ObjectState objects;
  PortfolioState p;

  int refreshes = 0;
  std::vector<PortfolioFilePlan> picked;  // before each object picker
  std::function<void()> picker;           // the picker's OK; nothing (its Avbryt) when empty
  std::vector<std::int32_t> replace_asked;
  std::vector<PortfolioFilePlan> before_replace;
  std::vector<ReplaceAnswer> replace_script;

  PortfolioFileCommands commands{Context()};

  Rig() {
    for (const char* name : {"ABJ", "Volby", "Eriksvik"})
      objects.Objects.InvestmentArray.push_back({ToFixedName(name), ToFixedName(name), 1});
    objects.Objects.InvestmentCount = 3;
    files.AddFolder("/p");
    p.OnChange = [this] { ++refreshes; };
  }

  void AddObjects(const PortfolioFilePlan& before) override {
    picked.push_back(before);
    if (picker) picker();
  }
  ReplaceAnswer ReplaceMissingObject(std::int32_t index, const PortfolioFilePlan& before) override {
    replace_asked.push_back(index);
    before_replace.push_back(before);
    ReplaceAnswer answer = replace_script.empty() ? ReplaceAnswer{} : replace_script.front();
    if (!replace_script.empty()) replace_script.erase(replace_script.begin());
    return answer;
  }

  PortfolioFileContext Context() {
    PortfolioFileContext c;
    c.Portfolio = &p;
    c.Objects = &objects;
    c.Files = &files;
    c.Dialogs = &dialogs;
    c.Questions = this;
    c.Messages = {&presenter, &language};
    return c;
  }

  // A portfolio on disk: its object file with the header and names, and its transactions.
  void PutPortfolio(const std::string& path, std::initializer_list<std::string_view> names,
                    std::initializer_list<Transaction> records = {}) {
    PortfolioState on_disk = test::WithObjects(names);
    Enter(on_disk, records);
    ASSERT_TRUE(SavePortfolioFiles(files, on_disk, path, false).ok());
  }
  // An open, named portfolio as Open leaves it.
  void OpenNamed(const std::string& path = "/p/Min.prt") {
    PutPortfolio(path, {"ABJ", "Volby"}, {Buy("ABJ", Day(2024, 2, 1), 100)});
    ASSERT_TRUE(commands.OpenPortfolioFile(path).done);
    presenter.Clear();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& r : presenter.shown()) texts.push_back(r.text);
    return texts;
  }
  Bytes FileBytes(const std::string& path) const {
    const Bytes* bytes = files.Get(path);
    return bytes ? *bytes : Bytes{};
  }
};

// ---- the save question before New, Open and a recent file ----

enum class Replacing { New, Open, Recent };
class SaveQuestion : public ::testing::TestWithParam<Replacing> {
 protected:
  PortfolioFileOutcome Run(Rig& rig) {
    switch (GetParam()) {
      case Replacing::New:
        return rig.commands.CreateNewPortfolio();
      case Replacing::Open:
        return rig.commands.OpenPortfolio();
      case Replacing::Recent:
        return rig.commands.OpenRecentPortfolio("/p/Annan.prt");
    }
    return {};
  }
};

TEST_P(SaveQuestion, IsAskedForAnUnchangedPortfolioAndCancelChangesNothing) {
  Rig rig;
  rig.OpenNamed();
  rig.p.NewPortfolioPending = false;
  const PortfolioState before = rig.p;
  rig.presenter.Answer(kAnswerCancel);
  const PortfolioFileOutcome outcome = Run(rig);
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
  ASSERT_EQ(rig.presenter.shown().size(), 1u);
  EXPECT_EQ(rig.presenter.last().text, kSaveQuestion);
  EXPECT_EQ(rig.presenter.last().title, kSaveQuestionTitle);
  EXPECT_TRUE(rig.dialogs.asked().empty());
  EXPECT_TRUE(rig.picked.empty());
  EXPECT_FALSE(rig.p.PortfolioChanged);
  EXPECT_FALSE(rig.p.NewPortfolioPending);
  EXPECT_EQ(rig.p.FileName, before.FileName);
  EXPECT_EQ(Trimmed(rig.p), Trimmed(before));
  EXPECT_EQ(rig.p.TransactionCount, 1);
}

// Yes saves as Save does; when that writes nothing, the changes the user wanted kept are
// not dropped: the command is abandoned. A named portfolio's files that cannot be written,
// and an untitled one's Save As cancelled or failing.
TEST_P(SaveQuestion, YesThatWritesNothingAbandonsTheCommand) {
  enum class Fault { NamedFilesUnwritable, UntitledSaveAsCancelled, UntitledSaveAsFails };
  for (const Fault fault :
       {Fault::NamedFilesUnwritable, Fault::UntitledSaveAsCancelled, Fault::UntitledSaveAsFails}) {
    SCOPED_TRACE(static_cast<int>(fault));
    Rig rig;
    rig.OpenNamed();
    if (fault == Fault::NamedFilesUnwritable) {
      rig.files.FailWritesOf("/p/Min.prt");
    } else {
      rig.p.FileName = PortfolioFileName::Untitled();
      if (fault == Fault::UntitledSaveAsFails) {
        rig.dialogs.Answer("/missing/Ny.prt");
        rig.files.FailWritesOf("/missing/Ny.prt");
      }
    }
    const PortfolioFileName name = rig.p.FileName;
    const Bytes on_disk = rig.FileBytes("/p/Min.trn");
    Enter(rig.p, {Cash("Insättning", Day(2024, 3, 1), 500, true)});
    rig.presenter.Answer(kAnswerYes);
    const PortfolioFileOutcome outcome = Run(rig);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.plan, PortfolioFilePlan{}) << "nothing was saved";
    EXPECT_EQ(rig.dialogs.asked().size(), fault == Fault::NamedFilesUnwritable ? 0u : 1u);
    EXPECT_TRUE(rig.p.PortfolioOpen);
    EXPECT_TRUE(rig.p.PortfolioChanged);
    EXPECT_EQ(rig.p.FileName, name);
    EXPECT_EQ(rig.p.TransactionCount, 2);
    EXPECT_EQ(rig.FileBytes("/p/Min.trn"), on_disk);
    EXPECT_TRUE(rig.picked.empty());
  }
}

// Yes writes a named portfolio to its own files, as Save does, without a Save dialog; an
// untitled one goes through Save As, whose dialog offers no name. The save's changes come
// first: before New's picker (whose OK moves the chart, so the lines must be stored before
// it), and ahead of the open's in Open's plan.
TEST_P(SaveQuestion, YesSavesAsSaveDoesAndGoesOn) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "untitled");
    Rig rig;
    rig.OpenNamed();
    rig.PutPortfolio("/p/Annan.prt", {"Eriksvik"});
    const Bytes other = rig.FileBytes("/p/Annan.trn");
    if (!named) rig.p.FileName = PortfolioFileName::Untitled();
    Enter(rig.p, {Cash("Insättning", Day(2024, 3, 1), 500, true)});
    const PortfolioState unsaved = rig.p;
    const std::string saved = named ? "/p/Min.prt" : "/p/Kopia.prt";
    rig.presenter.Answer(kAnswerYes);
    if (!named) rig.dialogs.Answer(saved);
    rig.dialogs.Answer("/p/Annan.prt");  // Open's own dialog
    const PortfolioFileOutcome outcome = Run(rig);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(rig.FileBytes(saved), EncodePortfolioFile(unsaved, false));
    EXPECT_EQ(rig.FileBytes(TransactionFilePath(saved)), EncodeTransactionFile(unsaved));
    EXPECT_EQ(rig.FileBytes("/p/Annan.trn"), other);
    const auto saves = std::count_if(rig.dialogs.asked().begin(), rig.dialogs.asked().end(),
                                     [](const auto& a) { return a.kind == ScriptedFileDialogs::Kind::Save; });
    EXPECT_EQ(saves, named ? 0 : 1);
    if (!named) {
      EXPECT_EQ(rig.dialogs.asked()[0].request.FileName, "");
    }
    PortfolioFilePlan expected = named ? SavedPlan(saved) : SavedAsPlan(saved);
    switch (GetParam()) {
      case Replacing::New:
        expected.Status = "Portfölj: Ingen";
        EXPECT_EQ(rig.picked, std::vector<PortfolioFilePlan>{expected});
        EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
        break;
      case Replacing::Open:
        expected = OpenedPlan("/p/Annan.prt");
        expected.SavedPath = saved;
        expected.StoreTrendLines = true;
        EXPECT_EQ(outcome.plan, expected);
        break;
      case Replacing::Recent:
        expected.Status = "Portfölj: /p/Annan.prt";
        expected.PortfolioMenu = true;
        EXPECT_EQ(outcome.plan, expected);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BeforeNewOpenAndRecentFile, SaveQuestion,
                         ::testing::Values(Replacing::New, Replacing::Open, Replacing::Recent),
                         [](const auto& info) {
                           return info.param == Replacing::New    ? "New"
                                  : info.param == Replacing::Open ? "Open"
                                                                  : "Recent";
                         });

TEST(CreateNewPortfolio, WithoutAPortfolioAsksNothingAndLeavesNoneUntilThePickerCommits) {
  Rig rig;
  rig.p.FileName = PortfolioFileName::None("/p/old.prt");
  Enter(rig.p, {Cash("Insättning", Day(2024, 1, 2), 100, true)});
  rig.p.PortfolioChanged = false;
  const PortfolioFileOutcome outcome = rig.commands.CreateNewPortfolio();
  EXPECT_TRUE(outcome.done);
  EXPECT_TRUE(rig.presenter.shown().empty());
  // The status is shown before the picker, whose OK names the untitled portfolio.
  PortfolioFilePlan none;
  none.Status = "Portfölj: Ingen";
  EXPECT_EQ(rig.picked, std::vector<PortfolioFilePlan>{none});
  EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
  EXPECT_TRUE(rig.p.NewPortfolioPending);
  EXPECT_FALSE(rig.p.PortfolioOpen);
  EXPECT_TRUE(rig.p.FileName.IsNone());
  EXPECT_EQ(rig.p.FileName.Text(), "");
  EXPECT_EQ(rig.p.TransactionCount, 0);
  EXPECT_TRUE(rig.p.PortfolioChanged);
}

// ---- open ----

TEST(OpenPortfolio, OpensTheChosenFileListsItAndShowsItsObjects) {
  Rig rig;
  rig.PutPortfolio("/p/Min.prt", {"ABJ", "Volby"}, {Buy("ABJ", Day(2024, 2, 1), 100)});
  rig.dialogs.Answer("/p/Min.prt");
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolio();
  EXPECT_TRUE(outcome.done);
  const FileDialogRequest& asked = rig.dialogs.asked().at(0).request;
  EXPECT_EQ(asked.Title, "Öppna portfölj");  // "Open Portfolio ..." translated, " ..." gone
  EXPECT_EQ(asked.FilterDescription, "Portföljfiler (*.prt)");
  EXPECT_EQ(asked.Pattern, "*.prt");
  EXPECT_EQ(asked.FileName, "");
  EXPECT_EQ(outcome.plan, OpenedPlan("/p/Min.prt"));
  EXPECT_TRUE(rig.p.PortfolioOpen);
  EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named("/p/Min.prt"));
  EXPECT_EQ(rig.p.LastPortfolioPath, "/p/Min.prt");
  EXPECT_EQ(Trimmed(rig.p), (std::vector<std::string>{"ABJ", "Volby"}));
  EXPECT_EQ(rig.p.TransactionCount, 1);
  EXPECT_FALSE(rig.p.PortfolioChanged);
  EXPECT_TRUE(rig.before_replace.empty());
  EXPECT_GE(rig.refreshes, 1);
}

TEST(OpenPortfolio, ACancelledDialogEndsSilently) {
  Rig rig;
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolio();
  EXPECT_FALSE(outcome.done);
  EXPECT_TRUE(rig.presenter.shown().empty());
  EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
}

TEST(OpenPortfolioFile, AHeaderOnlyFileOpensWithNoObjects) {
  Rig rig;
  rig.PutPortfolio("/p/Tom.prt", {});
  rig.dialogs.Answer("/p/Tom.prt");
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolio();
  EXPECT_TRUE(rig.p.PortfolioOpen);
  EXPECT_EQ(rig.p.PortfolioObjectCount, 0);
  EXPECT_TRUE(rig.presenter.shown().empty());
  EXPECT_TRUE(outcome.plan.ShowPortfolioObjects);  // the selector is refilled from the empty list
}

TEST(OpenPortfolioFile, ABlankPathDoesNothing) {
  Rig rig;
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolioFile("");
  EXPECT_FALSE(outcome.done);
  EXPECT_TRUE(rig.presenter.shown().empty());
  EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
}

// A file the open cannot use: its message, and nothing else. The open portfolio stays open
// with its lists, name and unsaved changes, and the window is told of no change: the
// status, the object selector, the menu set and an open report stay as they were.
struct BadFile {
  const char* name;
  std::function<void(Rig&)> prepare;
  const char* message;
};
class OpenOfABadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(OpenOfABadFile, ShowsItsMessageAndKeepsTheOpenPortfolio) {
  Rig rig;
  rig.OpenNamed("/p/Old.prt");
  Enter(rig.p, {Cash("Insättning", Day(2024, 3, 1), 500, true)});
  rig.p.PortfolioChanged = true;
  rig.p.ReportListOpen = true;
  const PortfolioState before = rig.p;
  GetParam().prepare(rig);
  rig.dialogs.Answer("/p/Bad.prt");
  rig.presenter.Answer(kAnswerNo);
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolio();
  ASSERT_EQ(rig.Texts(), (std::vector<std::string>{std::string(kSaveQuestion), GetParam().message}));
  EXPECT_TRUE(rig.p.PortfolioOpen);
  EXPECT_EQ(Trimmed(rig.p), (std::vector<std::string>{"ABJ", "Volby"}));
  EXPECT_EQ(rig.p.PortfolioObjects, before.PortfolioObjects);
  EXPECT_EQ(rig.p.TransactionCount, 2);
  EXPECT_EQ(rig.p.Transactions, before.Transactions);
  EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named("/p/Old.prt"));
  EXPECT_EQ(rig.p.LastPortfolioPath, "/p/Old.prt");
  EXPECT_TRUE(rig.p.PortfolioChanged);
  EXPECT_TRUE(rig.p.ReportListOpen);
  // A file that did not open is not listed, and the window keeps what it shows.
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
  // The next Save writes the open portfolio to its own files, nothing over the refused one.
  const Bytes objects = rig.FileBytes("/p/Bad.prt"), transactions = rig.FileBytes("/p/Bad.trn");
  rig.commands.SavePortfolio();
  EXPECT_EQ(rig.FileBytes("/p/Bad.prt"), objects);
  EXPECT_EQ(rig.FileBytes("/p/Bad.trn"), transactions);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenOfABadFile,
    ::testing::Values(
        BadFile{"NotAPortfolio", [](Rig& r) { r.files.Put("/p/Bad.prt", std::string(40, 'x')); },
                "Filen är ingen gilitg portföljfil."},
        BadFile{"Empty", [](Rig& r) { r.files.Put("/p/Bad.prt", ""); }, "Filen är ingen gilitg portföljfil."},
        BadFile{
            "OtherStorageMode",
            [](Rig& r) { r.files.Put("/p/Bad.prt", EncodePortfolioFile(test::WithObjects({"ABJ"}), true)); },
            "Filen är ingen gilitg portföljfil."},
        BadFile{"Missing", [](Rig&) {}, "Felaktig sökväg."},
        BadFile{"Unreadable",
                [](Rig& r) {
                  r.PutPortfolio("/p/Bad.prt", {"ABJ"});
                  r.files.FailReadsOf("/p/Bad.prt");
                },
                "Filen är ingen gilitg portföljfil."},
        BadFile{"CutObjectFile",
                [](Rig& r) {
                  r.PutPortfolio("/p/Bad.prt", {"ABJ"}, {Buy("ABJ", Day(2024, 2, 1), 100)});
                  Bytes cut = r.FileBytes("/p/Bad.prt");
                  cut.pop_back();
                  r.files.Put("/p/Bad.prt", cut);
                },
                "Filen är ingen gilitg portföljfil."},
        BadFile{"CutTransactionFile",
                [](Rig& r) {
                  r.PutPortfolio("/p/Bad.prt", {"ABJ"},
                                 {Buy("ABJ", Day(2024, 2, 1), 100), Buy("ABJ", Day(2024, 2, 2), 50)});
                  Bytes cut = r.FileBytes("/p/Bad.trn");
                  cut.resize(cut.size() - 10);
                  r.files.Put("/p/Bad.trn", cut);
                },
                "Filen är ingen gilitg portföljfil."},
        BadFile{"UnreadableTransactions",
                [](Rig& r) {
                  r.PutPortfolio("/p/Bad.prt", {"ABJ"});
                  r.files.FailReadsOf("/p/Bad.trn");
                },
                "Filen är ingen gilitg portföljfil."}),
    [](const auto& info) { return info.param.name; });

// The last portfolio at start-up: a file of the other storage mode is reported as Open
// reports it, and its path is kept; any other file that does not open keeps none.
TEST(OpenPortfolioFile, TheOtherModesLastPortfolioIsReportedAndItsPathKept) {
  for (const bool other_mode : {true, false}) {
    Rig rig;
    rig.files.Put("/p/Annat.prt",
                  other_mode ? EncodePortfolioFile(test::WithObjects({"ABJ"}), true) : Bytes(40, 'x'));
    const PortfolioFileOutcome outcome =
        rig.commands.OpenPortfolioFile("/p/Annat.prt", OtherModeFile::RefuseKeepingPath);
    EXPECT_FALSE(outcome.done);
    EXPECT_FALSE(rig.p.PortfolioOpen);
    EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{"Filen är ingen gilitg portföljfil."});
    EXPECT_EQ(rig.p.LastPortfolioPath, other_mode ? "/p/Annat.prt" : "");
  }
}

TEST(OpenPortfolioFile, AMissingTransactionFileOpensWithNoTransactionsAndAWarning) {
  Rig rig;
  rig.PutPortfolio("/p/Min.prt", {"ABJ"});
  ASSERT_TRUE(rig.files.Remove("/p/Min.trn").ok());
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolioFile("/p/Min.prt");
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(rig.Texts(), std::vector<std::string>{"Sökvägen finns ej: /p/Min.trn"});
  EXPECT_TRUE(rig.p.PortfolioOpen);
  EXPECT_EQ(rig.p.TransactionCount, 0);
  EXPECT_EQ(outcome.plan.PortfolioMenu, true);
}

// "Min.PRT" derives "Min.trn", found as "Min.TRN"; a save writes back to the names found.
TEST(OpenPortfolioFile, ATransactionFileDifferingInLetterCaseIsFoundAndWrittenBack) {
  Rig rig;
  PortfolioState on_disk = test::WithObjects({"ABJ"});
  Enter(on_disk, {Buy("ABJ", Day(2024, 2, 1), 100)});
  rig.files.Put("/p/Min.PRT", EncodePortfolioFile(on_disk, false));
  rig.files.Put("/p/Min.TRN", EncodeTransactionFile(on_disk));
  ASSERT_TRUE(rig.commands.OpenPortfolioFile("/p/Min.PRT").done);
  EXPECT_TRUE(rig.presenter.shown().empty());
  EXPECT_EQ(rig.p.TransactionCount, 1);

  Enter(rig.p, {Buy("ABJ", Day(2024, 3, 1), 5)});
  EXPECT_TRUE(rig.commands.SavePortfolio().saved());
  EXPECT_EQ(rig.files.Get("/p/Min.trn"), nullptr);
  EXPECT_EQ(rig.FileBytes("/p/Min.TRN"), EncodeTransactionFile(rig.p));
}

// ---- the missing-object check ----

TEST(CheckPortfolioObjects, EachMissingObjectGetsOneMessageAndOneDialogInListOrder) {
  Rig rig;
  rig.PutPortfolio("/p/Min.prt", {"ABJ", "Gone1", "Volby", "Gone2", "Gone3"},
                   {Buy("Gone1", Day(2024, 2, 1), 10)});
  // Gone1 becomes Eriksvik and the list is sorted again (ABJ, Eriksvik, Gone2, Gone3,
  // Volby); Gone2 and then Gone3, moved up into its place, are removed.
  rig.replace_script = {{false, "Eriksvik"}, {true, {}}, {true, {}}};
  const PortfolioFileOutcome outcome = rig.commands.OpenPortfolioFile("/p/Min.prt");
  ASSERT_TRUE(outcome.done);
  const std::string tail =
      " finns ej bland objekten. Välj ett nytt objekt som ersätter detta eller ta bort "
      "objektet ur portföljen.";
  EXPECT_EQ(rig.Texts(), (std::vector<std::string>{"Gone1" + tail, "Gone2" + tail, "Gone3" + tail}));
  EXPECT_EQ(rig.replace_asked, (std::vector<std::int32_t>{2, 3, 3}));
  // The open's status and menu set are shown before the first dialog; nothing is left after.
  PortfolioFilePlan opened;
  opened.Status = "Portfölj: /p/Min.prt";
  opened.PortfolioMenu = true;
  EXPECT_EQ(rig.before_replace, (std::vector<PortfolioFilePlan>{opened, {}, {}}));
  EXPECT_EQ(outcome.plan, PortfolioFilePlan{});
  EXPECT_EQ(Trimmed(rig.p), (std::vector<std::string>{"ABJ", "Eriksvik", "Volby"}));
  EXPECT_EQ(TrimBlanks(rig.p.Transactions[1].ObjectName), "Eriksvik");
  // The replacement and removals are changes still to be saved.
  EXPECT_TRUE(rig.p.PortfolioChanged);
}

TEST(CheckPortfolioObjects, RemovingTheLastObjectEndsTheCheck) {
  Rig rig;
  rig.PutPortfolio("/p/Min.prt", {"ABJ", "Gone"});
  ASSERT_TRUE(rig.commands.OpenPortfolioFile("/p/Min.prt").done);
  EXPECT_EQ(rig.replace_asked, std::vector<std::int32_t>{2});
  EXPECT_EQ(Trimmed(rig.p), std::vector<std::string>{"ABJ"});
}

// The whole entry counts: "Sarn,Eriksvik" of folder b is not "Eriksvik".
TEST(CheckPortfolioObjects, MetaStockModeLooksTheNameUpInTheFolderEntries) {
  Rig rig;
  const std::vector<fs::path> folders = {"/ms/a", "/ms/b"};
  SetMetaStockCatalogue(rig.objects, {{1, "/ms/a", "ABJ", "/ms/a,ABJ"},
                                      {2, "/ms/b", "Volby", "/ms/b,Volby"},
                                      {2, "/ms/b", "Sarn,Eriksvik", "/ms/b,Sarn,Eriksvik"}});
  const bool metastock = true;
  rig.commands = PortfolioFileCommands([&] {
    PortfolioFileContext c = rig.Context();
    c.MetaStockMode = &metastock;
    c.MetaStockFolders = &folders;
    return c;
  }());
  rig.p.PortfolioObjects = {"", ToFixedName("Volby"), ToFixedName("ABJ"), ToFixedName("Eriksvik")};
  rig.p.PortfolioObjectCount = 3;
  EXPECT_TRUE(rig.commands.CheckPortfolioObjects());
  EXPECT_EQ(rig.replace_asked, std::vector<std::int32_t>{3});
}

TEST(CheckPortfolioObjects, AllFoundChangesNothing) {
  Rig rig;
  rig.OpenNamed();
  EXPECT_FALSE(rig.commands.CheckPortfolioObjects());
  EXPECT_TRUE(rig.replace_asked.empty());
  EXPECT_FALSE(rig.p.PortfolioChanged);
}

// The replace dialog's list: own files every catalogue name as stored, MetaStock mode every
// security of every folder that exists; both in the objects' name order.
TEST(ReplaceListEntries, OwnFilesListTheCatalogueAsStored) {
  Rig rig;
  const auto entries = ReplaceListEntries(rig.objects, false, nullptr, {});
  ASSERT_TRUE(entries.ok());
  EXPECT_EQ(*entries,
            (std::vector<std::string>{ToFixedName("ABJ"), ToFixedName("Eriksvik"), ToFixedName("Volby")}));
}

TEST(ReplaceListEntries, MetaStockListsEveryExistingFolder) {
  MemoryFileSystem files;
  auto security = [](int number, const std::string& name) {
    return MetaStockFixtureSecurity{number, name, name, 'D', 7, {{20200102, 0, 1, 1, 1, 1, 1, 0}}};
  };
  ASSERT_TRUE(WriteMetaStockFolder(files, "/ms/a", {security(1, "Zeta"), security(2, "beta")}).ok());
  ASSERT_TRUE(WriteMetaStockFolder(files, "/ms/c", {security(1, "Alfa")}).ok());
  MetaStockReader reader{files};
  const auto entries = ReplaceListEntries(ObjectState{}, true, &reader, {"/ms/a", "/ms/gone", "/ms/c"});
  ASSERT_TRUE(entries.ok()) << entries.status().message();
  EXPECT_EQ(*entries, (std::vector<std::string>{"Alfa", "beta", "Zeta"}));
}

// ---- save and save as ----

TEST(SavePortfolio, ANamedPortfolioIsWrittenEachTimeAndListed) {
  Rig rig;
  rig.OpenNamed();
  for (int round = 1; round <= 2; ++round) {
    Enter(rig.p, {Buy("Volby", Day(2024, 3, round), static_cast<float>(round))});
    rig.p.PortfolioChanged = true;
    const PortfolioSaveReport report = rig.commands.SavePortfolio();
    EXPECT_EQ(report.status, PortfolioSaveStatus::Saved);
    EXPECT_EQ(rig.FileBytes("/p/Min.prt"), EncodePortfolioFile(rig.p, false));
    EXPECT_EQ(rig.FileBytes("/p/Min.trn"), EncodeTransactionFile(rig.p));
    EXPECT_FALSE(rig.p.PortfolioChanged);
    // Listed and the lines stored each time; Save leaves the status bar alone.
    EXPECT_EQ(report.plan, SavedPlan("/p/Min.prt"));
  }
  EXPECT_TRUE(rig.dialogs.asked().empty());
}

TEST(SavePortfolio, AnUntitledPortfolioGoesThroughSaveAsAndACancelKeepsTheFlag) {
  Rig rig;
  rig.p.FileName = PortfolioFileName::Untitled();
  rig.p.PortfolioOpen = true;
  rig.p.PortfolioChanged = true;
  const PortfolioSaveReport report = rig.commands.SavePortfolio();
  EXPECT_EQ(report.status, PortfolioSaveStatus::Cancelled);
  EXPECT_EQ(report.plan, PortfolioFilePlan{});
  EXPECT_EQ(rig.dialogs.asked().size(), 1u);
  EXPECT_TRUE(rig.p.PortfolioChanged);
  EXPECT_TRUE(rig.p.FileName.IsUntitled());
  EXPECT_TRUE(rig.files.Paths().empty());
}

TEST(SavePortfolio, WithoutAPortfolioSaysSo) {
  for (const SaveFailureReport report : {SaveFailureReport::Show, SaveFailureReport::ToCaller}) {
    Rig rig;
    const PortfolioSaveReport saved = rig.commands.SavePortfolio(report);
    EXPECT_EQ(saved.status, PortfolioSaveStatus::Failed);
    EXPECT_EQ(saved.message, "Det finns ingen portfölj.");
    EXPECT_EQ(saved.plan, PortfolioFilePlan{});
    EXPECT_EQ(rig.presenter.shown().size(), report == SaveFailureReport::Show ? 1u : 0u);
  }
}

TEST(SavePortfolioAs, WritesBothFilesAndNamesThePortfolio) {
  Rig rig;
  rig.OpenNamed();
  rig.p.PortfolioChanged = true;
  rig.dialogs.Answer("/p/Ny.prt");
  const PortfolioSaveReport report = rig.commands.SavePortfolioAs();
  EXPECT_TRUE(report.saved());
  const FileDialogRequest& asked = rig.dialogs.asked().at(0).request;
  EXPECT_EQ(asked.Title, "Spara portfölj som");  // "Save portfolio as..." translated
  EXPECT_EQ(asked.FilterDescription, "Portföljfiler (*.prt)");
  EXPECT_EQ(asked.DefaultSuffix, "prt");
  EXPECT_EQ(asked.FileName, "/p/Min.prt");  // the portfolio's own file, never another's
  EXPECT_EQ(rig.FileBytes("/p/Ny.prt"), EncodePortfolioFile(rig.p, false));
  EXPECT_EQ(rig.FileBytes("/p/Ny.trn"), EncodeTransactionFile(rig.p));
  EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named("/p/Ny.prt"));
  EXPECT_EQ(rig.p.LastPortfolioPath, "/p/Ny.prt");
  EXPECT_EQ(report.plan, SavedAsPlan("/p/Ny.prt"));
  EXPECT_FALSE(rig.p.PortfolioChanged);
  EXPECT_TRUE(rig.p.PortfolioOpen);
}

TEST(SavePortfolioAs, FromNoPortfolioWritesTheEmptyListsAndLeavesNoneOpen) {
  Rig rig;
  rig.p.FileName = PortfolioFileName::None("/p/Min.prt");  // as a failed open leaves it
  rig.dialogs.Answer("/p/Tom.prt");
  const PortfolioSaveReport report = rig.commands.SavePortfolioAs();
  EXPECT_TRUE(report.saved());
  EXPECT_EQ(rig.dialogs.asked().at(0).request.FileName, "");  // no portfolio is open to offer
  EXPECT_FALSE(rig.p.PortfolioOpen);
  EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named("/p/Tom.prt"));
  // The status bar names no portfolio, as none is open; the menu set is left as it was.
  PortfolioFilePlan expected = SavedPlan("/p/Tom.prt");
  expected.Status = "Portfölj: Ingen";
  EXPECT_EQ(report.plan, expected);
  EXPECT_EQ(rig.FileBytes("/p/Tom.trn"), Bytes{});
  EXPECT_NE(rig.files.Get("/p/Tom.trn"), nullptr);
}

// The chosen name, the files written and the message for a name that cannot take both.
struct SaveAsName {
  const char* label;
  const char* chosen;
  const char* objects;  // "" when nothing may be written
  const char* transactions;
};
class SaveAsNames : public ::testing::TestWithParam<SaveAsName> {};

TEST_P(SaveAsNames, WriteTheObjectsAndTransactionsToTwoFiles) {
  const SaveAsName& row = GetParam();
  Rig rig;
  rig.OpenNamed();
  rig.p.PortfolioChanged = true;
  rig.dialogs.Answer(row.chosen);
  const std::vector<std::string> before = rig.files.Paths();
  const PortfolioSaveReport saved = rig.commands.SavePortfolioAs();
  if (std::string(row.objects).empty()) {
    EXPECT_EQ(saved.status, PortfolioSaveStatus::Failed);
    EXPECT_EQ(saved.plan, PortfolioFilePlan{});
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{std::string(kObjectFileWriteMessage)});
    EXPECT_EQ(rig.files.Paths(), before);
    EXPECT_TRUE(rig.p.PortfolioChanged);
    EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named("/p/Min.prt"));
    return;
  }
  EXPECT_TRUE(saved.saved());
  EXPECT_EQ(rig.FileBytes(row.objects), EncodePortfolioFile(rig.p, false));
  EXPECT_EQ(rig.FileBytes(row.transactions), EncodeTransactionFile(rig.p));
  EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named(row.objects));
}

INSTANTIATE_TEST_SUITE_P(Names, SaveAsNames,
                         ::testing::Values(SaveAsName{"OtherExtension", "/p/y.txt", "/p/y.txt", "/p/y.trn"},
                                           SaveAsName{"NoExtension", "/p/Min2", "/p/Min2.prt", "/p/Min2.trn"},
                                           SaveAsName{"TransactionExtension", "/p/x.trn", "", ""},
                                           SaveAsName{"TransactionExtensionUpper", "/p/x.TRN", "", ""}),
                         [](const auto& info) { return info.param.label; });

// A file that cannot be written: its own message, both old files as they were, and nothing
// of the portfolio's state changed.
struct RefusedWrite {
  const char* label;
  bool save_as;
  const char* failing;
  std::string_view message;
};
class RefusedWrites : public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(RefusedWrites, KeepTheOldBytesAndAllState) {
  const RefusedWrite& row = GetParam();
  Rig rig;
  rig.OpenNamed();
  rig.PutPortfolio("/p/Ny.prt", {"Volby"});
  Enter(rig.p, {Buy("Volby", Day(2024, 3, 1), 5)});
  rig.p.PortfolioChanged = true;
  rig.files.FailWritesOf(row.failing);
  rig.files.FailRenamesTo(row.failing);
  const std::vector<std::string> paths = rig.files.Paths();
  const Bytes old_objects = rig.FileBytes(row.save_as ? "/p/Ny.prt" : "/p/Min.prt");
  const Bytes old_transactions = rig.FileBytes(row.save_as ? "/p/Ny.trn" : "/p/Min.trn");
  if (row.save_as) rig.dialogs.Answer("/p/Ny.prt");

  const PortfolioSaveReport saved =
      row.save_as ? rig.commands.SavePortfolioAs() : rig.commands.SavePortfolio();
  EXPECT_EQ(saved.status, PortfolioSaveStatus::Failed);
  EXPECT_EQ(saved.message, row.message);
  EXPECT_EQ(rig.Texts(), std::vector<std::string>{std::string(row.message)});
  EXPECT_EQ(rig.FileBytes(row.save_as ? "/p/Ny.prt" : "/p/Min.prt"), old_objects);
  EXPECT_EQ(rig.FileBytes(row.save_as ? "/p/Ny.trn" : "/p/Min.trn"), old_transactions);
  EXPECT_EQ(rig.files.Paths(), paths);
  EXPECT_TRUE(rig.p.PortfolioChanged);
  EXPECT_EQ(saved.plan, PortfolioFilePlan{}) << "not listed, no lines stored, the status as it was";
  EXPECT_EQ(rig.p.FileName, PortfolioFileName::Named("/p/Min.prt"));
  EXPECT_EQ(rig.p.LastPortfolioPath, "/p/Min.prt");
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedWrites,
    ::testing::Values(RefusedWrite{"SaveObjects", false, "/p/Min.prt", kObjectFileWriteMessage},
                      RefusedWrite{"SaveTransactions", false, "/p/Min.trn", kTransactionFileWriteMessage},
                      RefusedWrite{"SaveAsObjects", true, "/p/Ny.prt", kObjectFileWriteMessage},
                      RefusedWrite{"SaveAsTransactions", true, "/p/Ny.trn", kTransactionFileWriteMessage}),
    [](const auto& info) { return info.param.label; });

TEST(SavePortfolioAs, AFolderThatDoesNotExistGivesOneMessage) {
  Rig rig;
  rig.OpenNamed();
  rig.dialogs.Answer("/nowhere/Ny.prt");
  rig.files.FailWritesOf("/nowhere/Ny.prt");
  rig.files.FailWritesOf("/nowhere/Ny.trn");
  EXPECT_EQ(rig.commands.SavePortfolioAs(SaveFailureReport::ToCaller).message, kObjectFileWriteMessage);
  EXPECT_TRUE(rig.presenter.shown().empty());
}

}  // namespace
}  // namespace pk
