// Per-user settings of the application, kept in an INI-style UTF-8 text file.
// Sections and keys compare without regard to case and keep the spelling they were
// first written with; every value is text and comes back byte for byte.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

inline constexpr std::string_view kApplicationTitle = "Pelmora Kastrin 2";

class SettingsStore {
 public:
  // Reads `path` if it exists. A damaged or unreadable file never fails: what can be
  // read is kept, the rest takes the callers' defaults.
  explicit SettingsStore(std::filesystem::path path, FileSystem& files = DiskFileSystem());

  // The file in the user's configuration folder: $PK_SETTINGS_DIR, else
  // $XDG_CONFIG_HOME/Pelmora Kastrin 2/, else ~/.config/Pelmora Kastrin 2/.
  static std::filesystem::path DefaultPath();

  // Sub-sections are named with a backslash: "Parent\Child".
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  bool Has(std::string_view section, std::string_view key) const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Each change is written at once (unless a Batch is open); the error, if any, is kept
  // in LastWriteStatus() and returned.
  Status Save(std::string_view section, std::string_view key, std::string_view value);
  Status DeleteValue(std::string_view section, std::string_view key);
  // Deletes the section with its sub-sections.
  Status DeleteSection(std::string_view section);

  // Collects many saves into one write of the file.
  class Batch {
   public:
    explicit Batch(SettingsStore& store) : store_(store) { ++store_.batch_depth_; }
    ~Batch() {
      // The write's error is kept in LastWriteStatus() for the caller.
      if (--store_.batch_depth_ == 0 && store_.dirty_) (void)store_.Flush();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // A change inside the batch writes nothing, so it has nothing to report: the write at
    // the batch's end (or an explicit Flush) does.
    void Save(std::string_view section, std::string_view key, std::string_view value) {
      (void)store_.Save(section, key, value);
    }
    void DeleteValue(std::string_view section, std::string_view key) {
      (void)store_.DeleteValue(section, key);
    }

   private:
    SettingsStore& store_;
  };

  Status Flush();
  const Status& LastWriteStatus() const { return last_write_; }
  const std::filesystem::path& path() const { return path_; }
  // Lines of the file that could not be read (kept in "<file>.damaged" on first write).
  int DamagedLineCount() const { return damaged_lines_; }

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  Status Changed();
  void Parse(std::string_view text);

  std::filesystem::path path_;
  FileSystem& files_;
  std::vector<Section> sections_;
  int batch_depth_ = 0;
  bool dirty_ = false;
  int damaged_lines_ = 0;
  bool backup_pending_ = false;
  Bytes original_;
  Status last_write_;
};

}  // namespace pk
