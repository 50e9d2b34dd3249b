// The one seam through which the program opens files: a real implementation and an
// in-memory one that tests use to run without disk and to inject read and write errors.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"

namespace pk {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// What tells one state of a file from another without reading it: a file written,
// replaced or removed since gets another stamp. A missing file has one too.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;

  bool operator==(const FileStamp&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Result<Bytes> ReadAll(const fs::path& path) const = 0;
  // As ReadAll, into a buffer whose memory is reused: readers of many files keep one.
  // On a failure the buffer's contents are unspecified.
  virtual Status ReadAllInto(const fs::path& path, Bytes& bytes) const;
  // Writes a temporary file in the same folder and renames it over `path`; on any
  // failure the old file stays as it was and the error comes back.
  virtual Status WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) = 0;
  // The two halves of WriteAtomic, for files that must be replaced together: writes (and
  // flushes) a new temporary file in the folder of `path`, leaving `path` alone, and
  // returns the temporary's path; Rename then moves it over `path` in one step. The
  // defaults go through WriteAtomic, ReadAll and Remove.
  virtual Result<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes);
  virtual Status Rename(const fs::path& from, const fs::path& to);
  virtual bool Exists(const fs::path& path) const = 0;
  virtual bool IsDirectory(const fs::path& path) const = 0;
  virtual Status Remove(const fs::path& path) = 0;
  // Makes the folder `path` (one level: its parent must exist); a folder that exists
  // already is fine. The default refuses (a seam that only reads).
  virtual Status CreateFolder(const fs::path& path);
  // Names directly inside `folder` (files and folders), without following links.
  virtual std::vector<std::string> List(const fs::path& folder) const = 0;
  // A symbolic link (folder walks do not descend into links, so a link cycle cannot trap them).
  virtual bool IsSymlink(const fs::path& /*path*/) const { return false; }
  // The path that names what `path` names however it is spelt: absolute, with symbolic
  // links, "." and ".." resolved as far as the path exists (the rest lexically normal).
  // The default, for seams without links, is the lexically normal path.
  virtual fs::path Canonical(const fs::path& path) const { return path.lexically_normal(); }
  // Size in bytes, and `length` bytes from `offset` (fewer at the end of the file), for
  // readers that need only part of a file. The defaults go through ReadAll.
  virtual Result<std::uint64_t> FileSize(const fs::path& path) const;
  virtual Result<Bytes> ReadRange(const fs::path& path, std::uint64_t offset, size_t length) const;
  // The file's stamp; nothing when this seam cannot tell, so a reader that keeps a copy
  // must read the file again to know it current.
  virtual std::optional<FileStamp> Stamp(const fs::path& /*path*/) const { return std::nullopt; }

  // Files made on Windows may differ in letter case: the exact name first, then the
  // first entry of the folder that matches without regard to ASCII case.
  std::optional<fs::path> FindNoCase(const fs::path& folder, const std::string& name) const;
  // `path` itself when it exists, else its case-insensitive match in its folder, else
  // `path` unchanged (so the open fails with "not found").
  fs::path ResolveNoCase(const fs::path& path) const;
};

class RealFileSystem final : public FileSystem {
 public:
  Result<Bytes> ReadAll(const fs::path& path) const override;
  Status ReadAllInto(const fs::path& path, Bytes& bytes) const override;
  Status WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) override;
  Result<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes) override;
  Status Rename(const fs::path& from, const fs::path& to) override;
  bool Exists(const fs::path& path) const override;
  bool IsDirectory(const fs::path& path) const override;
  Status Remove(const fs::path& path) override;
  Status CreateFolder(const fs::path& path) override;
  std::vector<std::string> List(const fs::path& folder) const override;
  bool IsSymlink(const fs::path& path) const override;
  fs::path Canonical(const fs::path& path) const override;
  Result<std::uint64_t> FileSize(const fs::path& path) const override;
  Result<Bytes> ReadRange(const fs::path& path, std::uint64_t offset, size_t length) const override;
  std::optional<FileStamp> Stamp(const fs::path& path) const override;
};

// The process-wide real file system.
FileSystem& DiskFileSystem();

class MemoryFileSystem final : public FileSystem {
 public:
  Result<Bytes> ReadAll(const fs::path& path) const override;
  Status WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) override;
  // A temporary named after `path` with a running number; FailWritesOf(path) fails it.
  Result<fs::path> WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes) override;
  // FailRenamesTo(to) fails it, leaving both files as they were.
  Status Rename(const fs::path& from, const fs::path& to) override;
  bool Exists(const fs::path& path) const override;
  bool IsDirectory(const fs::path& path) const override;
  Status Remove(const fs::path& path) override;
  // FailWritesOf(path) fails it.
  Status CreateFolder(const fs::path& path) override;
  std::vector<std::string> List(const fs::path& folder) const override;
  // Every write of a file gives it a new version number, which stands for its inode.
  std::optional<FileStamp> Stamp(const fs::path& path) const override;

  void Put(const fs::path& path, Bytes bytes) {
    const std::string key = path.lexically_normal().generic_string();
    files_[key] = std::move(bytes);
    versions_[key] = ++writes_;
  }
  void Put(const fs::path& path, std::string_view text) { Put(path, Bytes(text.begin(), text.end())); }
  void AddFolder(const fs::path& folder) { folders_.insert(folder.lexically_normal().generic_string()); }
  const Bytes* Get(const fs::path& path) const;
  void FailReadsOf(const fs::path& path) { failing_reads_.insert(path.lexically_normal().generic_string()); }
  void FailWritesOf(const fs::path& path) {
    failing_writes_.insert(path.lexically_normal().generic_string());
  }
  void FailRenamesTo(const fs::path& path) {
    failing_renames_.insert(path.lexically_normal().generic_string());
  }
  // Every file path held, in name order (tests check that no temporary is left).
  std::vector<std::string> Paths() const;

 private:
  std::map<std::string, Bytes> files_;
  std::set<std::string> folders_;
  std::set<std::string> failing_reads_;
  std::set<std::string> failing_writes_;
  std::set<std::string> failing_renames_;
  int temporaries_ = 0;
  std::map<std::string, std::uint64_t> versions_;
  std::uint64_t writes_ = 0;
};

// One file of a set that is replaced together.
struct PendingWrite {
  fs::path path;
  std::span<const std::uint8_t> bytes;
};
// Replaces every file of `writes` or none: all are first written to temporaries; only when
// every temporary is complete are they renamed over their files, in the given order. A
// failed write removes the temporaries and leaves every old file as it was; a failed
// rename also puts back the files already renamed. The result holds one status per file,
// all ok on success; every file whose temporary could not be written reports its error.
std::vector<Status> WriteTogether(FileSystem& files, std::span<const PendingWrite> writes);

// Lower-cases ASCII letters only; names on disk are compared this way.
std::string AsciiLower(std::string_view text);

}  // namespace pk
