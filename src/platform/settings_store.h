// Per-user settings of the application, kept in an INI-style UTF-8 text file.
// Sections and keys compare without regard to case and keep the spelling they were
// first written with; every value is text and comes back byte for byte.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

inline constexpr std::string_view kApplicationTitle = "Pelmora Kastrin 2";

// The file is the settings' one truth: other programs may write it while this one runs.
// Reads see the file as it is (read again when it changed), and each write replaces only
// the values this program changed, keeping every other value as the file holds it then.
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
  // in LastWriteStatus() and returned. A value the file holds already writes nothing.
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
      if (--store_.batch_depth_ == 0 && !store_.unwritten_.empty()) (void)store_.Flush();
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

  // Reads the file again and writes it with the changes not yet written on top.
  Status Flush();
  const Status& LastWriteStatus() const { return last_write_; }
  const std::filesystem::path& path() const { return path_; }
  // Lines of the file that could not be read when it was last read (the next write leaves
  // them out and keeps the file in "<file>.damaged", or ".damaged.2" and on when taken).
  int DamagedLineCount() const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  using Sections = std::vector<Section>;
  // A change of this program, kept until a write has put it in the file.
  struct Change {
    enum class Kind { Save, DeleteValue, DeleteSection } kind;
    std::string section;
    std::string key;
    std::string value;
  };
  // What was read of the file, with the unwritten changes on top.
  struct Copy {
    Sections sections;
    // The file's stamp when it was read or written; nothing forces a read at the next look.
    std::optional<FileStamp> stamp;
    int damaged_lines = 0;
    // The bytes of a damaged file, until they are kept in "<file>.damaged".
    std::optional<Bytes> damaged_file;
  };

  static Section* FindSection(Sections& sections, std::string_view name);
  static const Section* FindSection(const Sections& sections, std::string_view name);
  // Whether the change made a difference.
  static bool Apply(Sections& sections, const Change& change);
  static int Parse(std::string_view text, Sections& sections);
  // Reads the file again when its stamp says it changed since.
  const Copy& Current() const;
  // Reads the file into the copy. A file that exists but cannot be read leaves the copy.
  void Read() const;
  Status Record(Change change);

  std::filesystem::path path_;
  FileSystem& files_;
  mutable Copy copy_;
  std::vector<Change> unwritten_;
  int batch_depth_ = 0;
  Status last_write_;
};

}  // namespace pk
