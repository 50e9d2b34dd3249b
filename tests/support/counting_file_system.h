// A file seam that counts the reads and writes going through it to another one, per file
// name, for tests that check which files an action touches.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pk::test {

// Counts the reads and the atomic writes that go through it, per file name.
class CountingFileSystem final : public FileSystem {
 public:
  // Forwards each call to the wrapped file system unchanged, and counts the calls that read a file
  // (whole, into a buffer or a range) and atomic writes in two maps keyed by the file's name
  // without its folder. Files of one name in different folders therefore share a count. The counts
  // grow until ResetCounts clears both maps, so a test can reset after set-up and then count only
  // what its action touched.
  explicit CountingFileSystem(FileSystem& inner) : inner_(inner) {}
  Result<Bytes> ReadAll(const fs::path& path) const override {
    // Counted before forwarding, so a read that fails still counts.
    ++reads_[path.filename().string()];
    return inner_.ReadAll(path);
  }
  Status ReadAllInto(const fs::path& path, Bytes& bytes) const override {
    ++reads_[path.filename().string()];
    return inner_.ReadAllInto(path, bytes);
  }
  Status WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) override {
    ++writes_[path.filename().string()];
    return inner_.WriteAtomic(path, bytes);
  }
  // Queries, removals and folder creation pass through uncounted.
  bool Exists(const fs::path& path) const override { return inner_.Exists(path); }
  bool IsDirectory(const fs::path& path) const override { return inner_.IsDirectory(path); }
  Status Remove(const fs::path& path) override { return inner_.Remove(path); }
  Status CreateFolder(const fs::path& path) override { return inner_.CreateFolder(path); }
  std::vector<std::string> List(const fs::path& folder) const override { return inner_.List(folder); }
  bool IsSymlink(const fs::path& path) const override { return inner_.IsSymlink(path); }
  Result<std::uint64_t> FileSize(const fs::path& path) const override { return inner_.FileSize(path); }
  std::optional<FileStamp> Stamp(const fs::path& path) const override { return inner_.Stamp(path); }
  // Each range read counts as one read, so reading a file in three pieces adds three.
  Result<Bytes> ReadRange(const fs::path& path, std::uint64_t offset, size_t length) const override {
    ++reads_[path.filename().string()];
    return inner_.ReadRange(path, offset, length);
  }

  int TotalReads() const {
    int n = 0;
    for (const auto& [name, count] : reads_) n += count;
    return n;
  }
  int TotalWrites() const {
    int n = 0;
    for (const auto& [name, count] : writes_) n += count;
    return n;
  }
  // Uses count() before at() so an unseen name gives 0 without adding a map entry.
  int Reads(const std::string& name) const { return reads_.count(name) ? reads_.at(name) : 0; }
  int Writes(const std::string& name) const { return writes_.count(name) ? writes_.at(name) : 0; }
  void ResetCounts() {
    reads_.clear();
    writes_.clear();
  }

 private:
  // Held by reference: the wrapped file system must outlive this one.
  FileSystem& inner_;
  // Mutable because the const read methods increment it.
  mutable std::map<std::string, int> reads_;
  std::map<std::string, int> writes_;
};

}  // namespace pk::test
