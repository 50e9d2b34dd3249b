// The update check's schedule, the updater's place and the meaning of its answers.
#include "shell/update_check.h"

#include <system_error>

#include "core/day_numbers.h"

namespace pk {

namespace {

// The day number of kNextUpdateDefault; a stored date equal to it marks the default, so the first
// automatic check runs.
double ReferenceDate() {
  return ToDayNumber(2012, 9, 14);
}

std::string InSevenDays(double today) {
  return DateToCompactText(today + kUpdateIntervalDays);
}

}  // namespace

std::optional<double> NextUpdateDate(std::string_view stored) {
  if (stored.size() != 8) {
    const auto date = ParseDateText(stored);
    return date ? std::optional<double>(ToDayNumber(*date)) : std::nullopt;
  }
  // Reads YYYYMMDD as digit runs of widths 4, 2 and 2, so "20250301" gives 2025, 3 and 1; any
  // non-digit gives nullopt.
  int parts[3] = {0, 0, 0};
  const size_t widths[3] = {4, 2, 2};
  size_t at = 0;
  for (int p = 0; p < 3; ++p)
    for (size_t n = 0; n < widths[p]; ++n, ++at) {
      const char c = stored[at];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  // Digits alone can still name no date, such as month 13, so the parts are checked before
  // conversion.
  if (!IsValidDate(parts[0], parts[1], parts[2])) return std::nullopt;
  return ToDayNumber(parts[0], parts[1], parts[2]);
}

bool AutomaticCheckDue(std::string_view stored, double today) {
  const auto next = NextUpdateDate(stored);
  if (!next) return false;
  const double reference = ReferenceDate();
  // The reference date, or a date more than seven days before it, marks a default or stale
  // setting, so the check runs.
  if (*next == reference || reference - *next > kUpdateIntervalDays) return true;
  const double ahead = *next - today;
  // A check stores today plus seven, so afterwards the next date lies 7 days ahead and the check
  // waits; a past date, today, or one 9 or more days ahead runs it.
  return !(ahead >= 1 && ahead <= 8);
}

int UpdaterExitCode(const UpdaterExit& exit) {
  if (!exit.started || exit.crashed) return 1;
  // The status 255 is read as the protocol's -1.
  return exit.code == 255 ? -1 : exit.code;
}

UpdateOutcome ActOnUpdaterExit(UpdateMode mode, int code, std::string_view stored, double today) {
  const bool automatic = mode == UpdateMode::Automatic;
  switch (code) {
    case 0: {
      UpdateOutcome outcome{UpdateReply::NoUpdate, std::nullopt};
      const auto next = NextUpdateDate(stored);
      // Only the automatic mode stores a new date on this answer, and only when the stored text is
      // longer than six characters or names the reference date.
      if (automatic && (stored.size() > 6 || (next && *next == ReferenceDate())))
        outcome.next_update = InSevenDays(today);
      return outcome;
    }
    case 1:
      return {UpdateReply::Error, std::nullopt};
    case 3:
      return {};
    case -1:
      // In automatic mode -1 shows nothing and schedules the next check a week on; in manual mode
      // nothing is shown or stored.
      return automatic ? UpdateOutcome{UpdateReply::Nothing, InSevenDays(today)} : UpdateOutcome{};
    default:
      // An update is there: the automatic check waits a week before asking again; the
      // manual one offers it and leaves the schedule alone.
      return {UpdateReply::Offer, automatic ? std::optional<std::string>(InSevenDays(today)) : std::nullopt};
  }
}

std::optional<std::filesystem::path> FindUpdater(std::string_view program_folder,
                                                 const std::filesystem::path& running_program_folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path stored(program_folder);
  // A relative or missing stored folder falls back to the running program's folder; with `ec`, a
  // failed is_directory yields false instead of throwing.
  const fs::path folder =
      stored.is_absolute() && fs::is_directory(stored, ec) ? stored : running_program_folder;
  const fs::path updater = folder / kUpdaterFileName;
  const fs::file_status status = fs::status(updater, ec);
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  constexpr auto kExecutable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // One execute bit for owner, group or others is enough.
  if ((status.permissions() & kExecutable) == fs::perms::none) return std::nullopt;
  return updater;
}

std::string UpdaterMissingText() {
  return "file ' " + std::string(kUpdaterFileName) + " ' missing";
}

}  // namespace pk
