// The update check: when the automatic check is due, where the updater program is, and
// what its exit code means in each mode. The process itself is started by the window side.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

enum class UpdateMode { Automatic, Manual };

inline constexpr std::string_view kUpdaterFileName = "wyUpdate.exe";
// The updater's quiet check: it answers through its exit code only.
inline constexpr std::string_view kUpdateCheckArguments[] = {"/quickcheck", "/justcheck", "/noerr"};
inline constexpr std::string_view kNextUpdateSection = "MISC";
inline constexpr std::string_view kNextUpdateKey = "NextUpdate";
// 2012-09-14: the stored default, so that the first automatic check always runs.
inline constexpr std::string_view kNextUpdateDefault = "20120914";
inline constexpr int kUpdateIntervalDays = 7;

// The date of a stored NextUpdate as a day number: 8 characters read as YYYYMMDD, any
// other length as "YYYY-MM-DD"; nullopt when it names no date.
std::optional<double> NextUpdateDate(std::string_view stored);

// The automatic check runs when the stored date is the reference date or lies more than
// seven days before it, or is not 1 to 8 days after today. A text that is no date stops
// the check silently (false).
bool AutomaticCheckDue(std::string_view stored, double today);

// The updater's answer as the check reads it.
struct UpdaterExit {
  bool started = true;   // false: the program could not be started
  bool crashed = false;  // ended by a signal
  int code = 0;          // the exit status, 0..255 on this system
};
// The protocol's exit code: a failed start or a crash count as 1 (the check failed), and
// the status 255 is the protocol's -1.
int UpdaterExitCode(const UpdaterExit& exit);

enum class UpdateReply { Nothing, NoUpdate, Error, Offer };
struct UpdateOutcome {
  UpdateReply reply = UpdateReply::Nothing;
  std::optional<std::string> next_update;  // the new NextUpdate text, when one is written
  bool operator==(const UpdateOutcome&) const = default;
};
// What the check does after the updater answered `code` (the protocol's code): what it
// shows and what it stores. `stored` is the NextUpdate text the check started with.
UpdateOutcome ActOnUpdaterExit(UpdateMode mode, int code, std::string_view stored, double today);

// The updater: "wyUpdate.exe" in `program_folder` when that is an absolute path of an
// existing folder, otherwise in the folder of the running program; nullopt unless an
// executable file is there.
std::optional<std::filesystem::path> FindUpdater(std::string_view program_folder,
                                                 const std::filesystem::path& running_program_folder);

// "file ' wyUpdate.exe ' missing": the fixed text when the updater is not there.
std::string UpdaterMissingText();

}  // namespace pk
