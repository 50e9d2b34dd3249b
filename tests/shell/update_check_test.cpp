// The update check's schedule, the meaning of the updater's exit codes in each mode, and
// where the updater is looked for.
#include "shell/update_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/day_numbers.h"
#include "support/temp_folder.h"

namespace pk {
namespace {

// A fixed day number for 10 March 2026, so every schedule and exit case is judged against the same
// today and not the clock.
const double kToday = ToDayNumber(2026, 3, 10);

// One schedule case: `name` becomes the test's suffix through the instantiation's lambda, `stored`
// is the NextUpdate text and `due` the expected answer.
struct ScheduleCase {
  const char* name;
  const char* stored;
  bool due;
};
class AutomaticCheckDueTest : public ::testing::TestWithParam<ScheduleCase> {};
TEST_P(AutomaticCheckDueTest, FollowsTheStoredDate) {
  EXPECT_EQ(AutomaticCheckDue(GetParam().stored, kToday), GetParam().due) << GetParam().stored;
}
// Both the compact and the dashed date forms are read. The check is due on or before today, not
// due one to eight days ahead, and due again from nine days ahead, as after the clock went back.
// Text that does not parse, an impossible month and day, and the empty string are never due.
INSTANTIATE_TEST_SUITE_P(
    Stored, AutomaticCheckDueTest,
    ::testing::Values(
        ScheduleCase{"NothingStoredIsTheReferenceDate", "20120914", true},
        ScheduleCase{"ReferenceInOurDateForm", "2012-09-14", true},
        ScheduleCase{"MoreThanAWeekBeforeTheReference", "20120906", true},
        ScheduleCase{"ExactlySevenDaysBeforeTheReference", "20120907", true},
        ScheduleCase{"Today", "20260310", true}, ScheduleCase{"InThePast", "20260101", true},
        ScheduleCase{"OneDayAhead", "20260311", false}, ScheduleCase{"ThreeDaysAhead", "2026-03-13", false},
        ScheduleCase{"EightDaysAhead", "20260318", false}, ScheduleCase{"NineDaysAhead", "20260319", true},
        ScheduleCase{"ThirtyDaysAheadAfterTheClockWentBack", "20260409", true},
        ScheduleCase{"NotADate", "tomorrow", false}, ScheduleCase{"EightCharactersNoDate", "20261399", false},
        ScheduleCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A first flag of false or a second flag of true gives 1 whatever the code. Otherwise the code
// passes through, except 255, which becomes -1.
TEST(UpdaterExitCodeTest, FailuresCountAsTheCheckFailedAnd255AsNoAnswer) {
  EXPECT_EQ(UpdaterExitCode({true, false, 0}), 0);
  EXPECT_EQ(UpdaterExitCode({true, false, 2}), 2);
  EXPECT_EQ(UpdaterExitCode({true, false, 255}), -1);
  EXPECT_EQ(UpdaterExitCode({false, false, 0}), 1);
  EXPECT_EQ(UpdaterExitCode({true, true, 0}), 1);
}

// One exit case: the mode, the updater's code and the stored date go in; the reply and the date
// written, if any, come out.
struct ExitCase {
  const char* name;
  UpdateMode mode;
  int code;
  const char* stored;
  UpdateReply reply;
  const char* written;  // nullptr: NextUpdate untouched
};
class ActOnUpdaterExitTest : public ::testing::TestWithParam<ExitCase> {};
TEST_P(ActOnUpdaterExitTest, ShowsAndWrites) {
  const ExitCase& c = GetParam();
  const UpdateOutcome outcome = ActOnUpdaterExit(c.mode, c.code, c.stored, kToday);
  EXPECT_EQ(outcome.reply, c.reply);
  // A null `written` must compare with no date at all, not with an empty string.
  EXPECT_EQ(outcome.next_update, c.written ? std::optional<std::string>(c.written) : std::nullopt);
}
constexpr auto kAuto = UpdateMode::Automatic;
constexpr auto kManual = UpdateMode::Manual;
// In automatic mode, codes 0, 2 and -1 write 20260317, which is today plus seven days, whatever
// form the stored date had; 1 and 3 write nothing. Manual mode never writes. Code 7 is an offer
// there, like 2.
INSTANTIATE_TEST_SUITE_P(
    Codes, ActOnUpdaterExitTest,
    ::testing::Values(ExitCase{"AutoNoUpdate", kAuto, 0, "20120914", UpdateReply::NoUpdate, "20260317"},
                      ExitCase{"AutoNoUpdateDateInOurForm", kAuto, 0, "2026-03-01", UpdateReply::NoUpdate,
                               "20260317"},
                      ExitCase{"AutoFailed", kAuto, 1, "20260301", UpdateReply::Error, nullptr},
                      ExitCase{"AutoNothingToSay", kAuto, 3, "20260301", UpdateReply::Nothing, nullptr},
                      ExitCase{"AutoNoAnswer", kAuto, -1, "20260301", UpdateReply::Nothing, "20260317"},
                      ExitCase{"AutoUpdate", kAuto, 2, "20260301", UpdateReply::Offer, "20260317"},
                      ExitCase{"ManualNoUpdate", kManual, 0, "20120914", UpdateReply::NoUpdate, nullptr},
                      ExitCase{"ManualFailed", kManual, 1, "20120914", UpdateReply::Error, nullptr},
                      ExitCase{"ManualNothingToSay", kManual, 3, "20120914", UpdateReply::Nothing, nullptr},
                      ExitCase{"ManualNoAnswer", kManual, -1, "20120914", UpdateReply::Nothing, nullptr},
                      ExitCase{"ManualUpdate", kManual, 7, "20120914", UpdateReply::Offer, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class FindUpdaterTest : public ::testing::Test {
 protected:
  // Makes `folder` and writes a small shell script under the updater's file name in it. Only an
  // `executable` script gets the owner's execute bit.
  std::filesystem::path Updater(const std::filesystem::path& folder, bool executable) {
    std::filesystem::create_directories(folder);
    const auto path = folder / kUpdaterFileName;
    std::ofstream(path) << "#!/bin/sh\nexit 0\n";
    using std::filesystem::perms;
    std::filesystem::permissions(path,
                                 executable ? perms::owner_all : perms::owner_read | perms::owner_write);
    return path;
  }
  test::TempFolder temp{"pk-updater"};
};

TEST_F(FindUpdaterTest, TheProgramFolderSettingWhenItNamesAFolder) {
  const auto setting = Updater(temp.path() / "installed here", true);
  const auto beside = Updater(temp.path() / "bin", true);
  // A setting that names an existing folder, trailing slash included, wins over the program's
  // folder.
  EXPECT_EQ(FindUpdater((temp.path() / "installed here").string() + "/", temp.path() / "bin"), setting);
  // The default "Empty", a relative path and a missing folder all mean the program's own.
  for (const std::string& stored :
       std::vector<std::string>{"Empty", "installed here/", (temp.path() / "gone").string()})
    EXPECT_EQ(FindUpdater(stored, temp.path() / "bin"), beside) << stored;
}

TEST_F(FindUpdaterTest, OnlyAnExecutableFile) {
  Updater(temp.path() / "plain", false);
  std::filesystem::create_directories(temp.path() / "folder" / kUpdaterFileName);
  for (const char* folder : {"plain", "folder", "none"})
    EXPECT_EQ(FindUpdater((temp.path() / folder).string(), temp.path() / folder), std::nullopt) << folder;
  // The exact message text, spaces around the file name included.
  EXPECT_EQ(UpdaterMissingText(), "file ' wyUpdate.exe ' missing");
}

}  // namespace
}  // namespace pk
