// Packing several files into one fuzz input.
#include "fuzz_input.h"

#include <algorithm>
#include <cstdlib>

#include "core/day_numbers.h"
#include "fuzz_fields.h"

namespace pk::fuzz {

// Each record is read in order: a one-byte name length, the name, up to four size bytes taken low
// byte first, then that many bytes. For example, the input {2,'a','b',3,0,0,0,'x'} gives the name
// "ab" and a size of 3, which is cut to the 1 byte left, so the record holds "x".
std::vector<PackedFile> UnpackFiles(std::span<const std::uint8_t> input) {
  std::vector<PackedFile> files;
  std::size_t at = 0;
  while (at < input.size()) {
    const std::size_t name_size = input[at++];
    // A name running past the end of the input ends the walk, and that record is dropped.
    if (input.size() - at < name_size) break;
    std::string name(input.begin() + static_cast<std::ptrdiff_t>(at),
                     input.begin() + static_cast<std::ptrdiff_t>(at + name_size));
    at += name_size;
    std::size_t size = 0;
    // When fewer than four bytes remain, the size is built from just those bytes, and the loop
    // stops at the end of the input.
    for (int k = 0; k < 4 && at < input.size(); ++k) size |= static_cast<std::size_t>(input[at++]) << (8 * k);
    // A size larger than what is left is cut to the rest, so the byte range below never passes the
    // end of the input.
    size = std::min(size, input.size() - at);
    Bytes bytes(input.begin() + static_cast<std::ptrdiff_t>(at),
                input.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    // A record with a rejected name has already had its bytes consumed, so the record after it
    // still starts at the right place.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
      continue;
    files.emplace_back(std::move(name), std::move(bytes));
  }
  return files;
}

// Writes records in the layout UnpackFiles reads: a one-byte name length, the name, four size
// bytes with the low byte first, then the data.
Bytes PackFiles(const std::vector<PackedFile>& files) {
  Bytes out;
  for (const auto& [name, bytes] : files) {
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(size >> (8 * k)));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

void PutFile(MemoryFileSystem& files, const fs::path& path, std::span<const std::uint8_t> input) {
  // The parent folder is added before the file is put in it.
  files.AddFolder(path.parent_path());
  files.Put(path, Bytes(input.begin(), input.end()));
}

void PutPackedFiles(MemoryFileSystem& files, const fs::path& folder, std::span<const std::uint8_t> input) {
  files.AddFolder(folder);
  for (auto& [name, bytes] : UnpackFiles(input)) files.Put(folder / name, std::move(bytes));
}

namespace {
const fs::path kSettingsPath = "/config/settings.ini";

MemoryFileSystem FilesWith(const fs::path& path, std::span<const std::uint8_t> input) {
  MemoryFileSystem files;
  PutFile(files, path, input);
  return files;
}
}  // namespace

// store_ is built from files_, which is declared before it in the class, so files_ is already
// built when store_ receives it.
SettingsInput::SettingsInput(std::span<const std::uint8_t> input)
    : files_(FilesWith(kSettingsPath, input)), store_(kSettingsPath, files_) {}

// Text that parses as a date gives that date's day number. Anything else goes to strtod, so
// "1e300" stays as it is, "nan" gives NaN, "1e309" gives infinity and text that is not a number
// gives 0.
double DayField(const std::string& text) {
  if (const auto date = ParseDateText(text)) return ToDayNumber(*date);
  return std::strtod(text.c_str(), nullptr);
}

WorkspaceInput::WorkspaceInput(std::span<const std::uint8_t> input) {
  PutFile(files, program / kWorkspaceFileName, input);
  // The members, including program and messenger, are set up before this body runs. The body
  // records only whether the start-up read succeeded.
  read = ReadWorkspaceSettings(workspace, files, program, messenger, WorkspaceReadKind::StartUp).ok();
}

}  // namespace pk::fuzz
