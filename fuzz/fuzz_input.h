// What the fuzz targets share: several files packed into one fuzz input, and the target's
// entry point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/workspace.h"
#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "platform/settings_store.h"

namespace pk::fuzz {

// A fuzz input that holds a folder of files: each file is a name length (1 byte), the name,
// a size (4 bytes, little-endian) and the bytes; a size beyond the input takes the rest.
// Names holding "/" or "\", or naming "." or "..", are passed over.
using PackedFile = std::pair<std::string, Bytes>;
std::vector<PackedFile> UnpackFiles(std::span<const std::uint8_t> input);
Bytes PackFiles(const std::vector<PackedFile>& files);

// Puts `input` as the one file at `path`, its folder made.
void PutFile(MemoryFileSystem& files, const fs::path& path, std::span<const std::uint8_t> input);
// Puts the packed files of `input` into `folder` of the memory file system.
void PutPackedFiles(MemoryFileSystem& files, const fs::path& folder, std::span<const std::uint8_t> input);

// A fuzz input as the settings file, opened as the program opens it.
class SettingsInput {
 public:
  explicit SettingsInput(std::span<const std::uint8_t> input);
  SettingsStore& Store() { return store_; }

 private:
  MemoryFileSystem files_;
  SettingsStore store_;
};

// A fuzz input as the workspace file of the program folder, read as the start-up reads it.
struct WorkspaceInput {
  explicit WorkspaceInput(std::span<const std::uint8_t> input);
  const fs::path program = "/program/";
  MemoryFileSystem files;
  RecordingPresenter presenter;
  const LanguageState language;
  const Messenger messenger{&presenter, &language};
  WorkspaceState workspace;
  bool read = false;  // the start-up's read succeeded
};

}  // namespace pk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
