// Start-up settings: the program and data folders, the storage mode, the MetaStock folder
// list, the parameter mode, the help file, and the two byte settings the splash reads.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/settings_store.h"
#include "shell/shell_state.h"

namespace pk {

inline constexpr std::string_view kHelpFileName = "PelmoraKastrin2.chm";
inline constexpr std::string_view kTextLabelsFileName = "TextLabels.dat";

// The boxes of the start-up settings; fixed texts, never translated.
inline constexpr std::string_view kDataFolderMissingText = "Nembra Uplink not installed!";
inline constexpr std::string_view kDataFolderMissingTitle = "Nembra Uplink Validation";
inline constexpr std::string_view kStartupSettingsFailedText = "Some files of MetaStock are missing";

// A file exists at `path` (not a folder); empty or unexaminable paths give false.
bool FileExists(const std::string& path, const FileSystem& files = DiskFileSystem());
// A folder exists at `path` (not a file); empty or unexaminable paths give false.
bool FolderExists(const std::string& path, const FileSystem& files = DiskFileSystem());

// DataPath with "/" appended when it does not end in one.
std::string DataFolderFromSetting(std::string_view data_path);

enum class StartupSettingsOutcome {
  Loaded,
  DataFolderMissing,  // the box has been shown; the program must end at once
  Failed,             // "Some files of MetaStock are missing" has been shown; start-up goes on
};

// Reads "Directories" Path and DataPath, "MISC" FeedFormat, "Indicator"
// UseGeneralIndicatorParameters and "Misc" UseSavedToolbarSettings into the state, creates
// the MetaStock reader and scans the MetaStock folders (MetaStock mode), and opens the label
// store ProgramFolder + "TextLabels.dat" (in either storage mode). A failure shows "Some files of
// MetaStock are missing" and skips the steps after it. Writes nothing to the program folder.
StartupSettingsOutcome LoadStartupSettings(ShellState& state, const ShellEnvironment& env);

// ProgramFolder directly followed by the help file's name.
std::string HelpFilePath(std::string_view program_folder);
void SetHelpFile(ShellState& state);
// "file ' PelmoraKastrin2.chm ' missing": the fixed text when the help file is not there.
std::string HelpFileMissingText();

// A byte setting ("Misc" Lang, "Indicator" ShowGraphAtStartup): a whole number 0..255;
// any other stored text takes `fallback`.
std::uint8_t ReadByteSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                             std::uint8_t fallback);

}  // namespace pk
