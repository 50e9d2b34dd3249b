// The disk and in-memory file systems; disk writes go through a temporary file and rename.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace pk {

// Only the letters A to Z change; every other byte, including those of UTF-8 letters, passes
// through, so "ÄB" becomes "Äb".
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The exact name is tried first, so a file that exists as spelt costs a single check. Only after
// that is the folder listed, and the first entry equal in ASCII lower case wins, in the order List
// gives.
std::optional<fs::path> FileSystem::FindNoCase(const fs::path& folder, const std::string& name) const {
  const fs::path exact = folder / name;
  if (Exists(exact)) return exact;
  const std::string wanted = AsciiLower(name);
  for (const std::string& entry : List(folder))
    if (AsciiLower(entry) == wanted) return folder / entry;
  return std::nullopt;
}

// A path with no folder is searched in "." and is returned as a bare name again, so it stays
// relative. For example, "Data.PRT" matched by "./data.prt" gives "data.prt".
fs::path FileSystem::ResolveNoCase(const fs::path& path) const {
  if (Exists(path)) return path;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (auto found = FindNoCase(folder, path.filename().string()))
    return path.has_parent_path() ? *found : found->filename();
  return path;
}

// The base version reads into a new buffer and moves it in. On a failure the caller's buffer is
// left exactly as it was.
Status FileSystem::ReadAllInto(const fs::path& path, Bytes& bytes) const {
  auto read = ReadAll(path);
  if (!read.ok()) return read.status();
  bytes = std::move(read).value();
  return Status::Ok();
}

// The default reads the whole file just to count its bytes.
Result<std::uint64_t> FileSystem::FileSize(const fs::path& path) const {
  auto bytes = ReadAll(path);
  if (!bytes.ok()) return bytes.status();
  return static_cast<std::uint64_t>(bytes->size());
}

// An offset at or past the end gives an empty result, not an error; otherwise the range is clipped
// at the end. For a 10-byte file, offset 8 and length 5 give begin 8 and end 8 + min(5, 2) = 10,
// which is two bytes.
Result<Bytes> FileSystem::ReadRange(const fs::path& path, std::uint64_t offset, size_t length) const {
  auto bytes = ReadAll(path);
  if (!bytes.ok()) return bytes.status();
  if (offset >= bytes->size()) return Bytes{};
  const size_t begin = static_cast<size_t>(offset);
  const size_t end = begin + std::min(length, bytes->size() - begin);
  return Bytes(bytes->begin() + static_cast<std::ptrdiff_t>(begin),
               bytes->begin() + static_cast<std::ptrdiff_t>(end));
}

// The default names the temporary `path` plus ".tmp" and writes it through WriteAtomic, so an
// earlier file of that name is replaced.
Result<fs::path> FileSystem::WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes) {
  fs::path temp = path;
  temp += ".tmp";
  if (Status s = WriteAtomic(temp, bytes); !s.ok()) return s;
  return temp;
}

// The default copies: it reads `from`, writes it atomically over `to`, then removes `from`. If
// that removal fails, `to` has already been replaced and the error still comes back.
Status FileSystem::Rename(const fs::path& from, const fs::path& to) {
  auto bytes = ReadAll(from);
  if (!bytes.ok()) return bytes.status();
  if (Status s = WriteAtomic(to, *bytes); !s.ok()) return s;
  return Remove(from);
}

// Statuses start default-constructed, which counts as ok, and only the entries that fail are
// overwritten.
std::vector<Status> WriteTogether(FileSystem& files, std::span<const PendingWrite> writes) {
  std::vector<Status> result(writes.size());
  std::vector<fs::path> temps(writes.size());
  bool all_written = true;
  // Every write is attempted even after one has failed, so each failing file gets its own error.
  for (size_t i = 0; i < writes.size(); ++i) {
    auto temp = files.WriteTemporary(writes[i].path, writes[i].bytes);
    if (temp.ok()) {
      temps[i] = *temp;
    } else {
      result[i] = temp.status();
      all_written = false;
    }
  }
  // An empty path marks a write that made no temporary. Removal errors are ignored, because the
  // first error already decides the outcome.
  auto remove_temps = [&](size_t from) {
    for (size_t i = from; i < temps.size(); ++i)
      if (!temps[i].empty()) (void)files.Remove(temps[i]);
  };
  if (!all_written) {
    remove_temps(0);
    return result;
  }
  // What each file held before, to put back should a later rename fail.
  std::vector<std::optional<Bytes>> old(writes.size());
  // A file that cannot be read, for instance because it does not exist yet, stays empty here. A
  // rollback then removes that file instead of restoring it.
  for (size_t i = 0; i < writes.size(); ++i)
    if (auto bytes = files.ReadAll(writes[i].path); bytes.ok()) old[i] = std::move(bytes).value();
  for (size_t i = 0; i < writes.size(); ++i) {
    Status renamed = files.Rename(temps[i], writes[i].path);
    if (renamed.ok()) continue;
    result[i] = renamed;
    // Only files 0 to i-1 are restored: file i still holds its old contents because its rename
    // failed. The temporaries from i onward were never renamed, so they are removed.
    for (size_t j = 0; j < i; ++j)
      (void)(old[j] ? files.WriteAtomic(writes[j].path, *old[j]) : files.Remove(writes[j].path));
    remove_temps(i);
    return result;
  }
  return result;
}

// ---- disk ----

namespace {

// Opens for reading; a missing file is NotFound, anything else ReadFailed.
Result<int> OpenForReading(const fs::path& path) {
  // O_CLOEXEC keeps the descriptor from being inherited by programs started later.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) return fd;
  // ENOTDIR means a part of the path is a file and not a folder, which also counts as not found.
  if (errno == ENOENT || errno == ENOTDIR)
    return Status(ErrorCode::NotFound, "file not found: " + path.string());
  return Status(ErrorCode::ReadFailed, "cannot open " + path.string() + ": " + std::strerror(errno));
}

// Reads until `bytes` is full or the file ends; false on a read error.
bool ReadFully(int fd, std::uint64_t offset, Bytes& bytes) {
  // Reads at `offset + done` with pread, so no file position moves. Short reads continue the loop
  // and EINTR retries. A read of 0 bytes is the end of the file, and the buffer is then shrunk to
  // what was read.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

Result<Bytes> RealFileSystem::ReadAll(const fs::path& path) const {
  Bytes bytes;
  if (Status s = ReadAllInto(path, bytes); !s.ok()) return s;
  return bytes;
}

// fstat gives the size so that most files are read in one pass. A directory is refused even though
// it can be opened read-only. The descriptor is closed on every way out after a successful open.
Status RealFileSystem::ReadAllInto(const fs::path& path, Bytes& bytes) const {
  auto fd = OpenForReading(path);
  if (!fd.ok()) return fd.status();
  struct stat info {};
  if (::fstat(*fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(*fd);
    return Status(ErrorCode::ReadFailed, "cannot read " + path.string());
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  bool ok = ReadFully(*fd, 0, bytes);
  // A file that grew since fstat (or reports no size) is read on to its end.
  std::uint8_t buffer[4096];
  while (ok) {
    const ssize_t n = ::pread(*fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    // 0 bytes ends the loop at the end of the file; a negative count ends it too, with `ok`
    // already set to false above.
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(*fd);
  if (!ok) return Status(ErrorCode::ReadFailed, "cannot read " + path.string());
  return Status::Ok();
}

// A missing file or folder on the path gives the default stamp with `exists` false, equal to that
// of any other missing file. Other stat errors give nothing, so callers read the file again. Times
// are in nanoseconds: 2 s and 5 ns become 2000000005.
std::optional<FileStamp> RealFileSystem::Stamp(const fs::path& path) const {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileStamp{};
    return std::nullopt;
  }
  const auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  return FileStamp{.exists = true,
                   .device = static_cast<std::uint64_t>(info.st_dev),
                   .inode = static_cast<std::uint64_t>(info.st_ino),
                   .size = static_cast<std::uint64_t>(info.st_size),
                   .modified_ns = ns(info.st_mtim),
                   .changed_ns = ns(info.st_ctim)};
}

// Uses stat without opening the file, and refuses a directory in the same way ReadAllInto does.
Result<std::uint64_t> RealFileSystem::FileSize(const fs::path& path) const {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return Status(ErrorCode::NotFound, "file not found: " + path.string());
    return Status(ErrorCode::ReadFailed, "cannot open " + path.string() + ": " + std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) return Status(ErrorCode::ReadFailed, "cannot read " + path.string());
  return static_cast<std::uint64_t>(info.st_size);
}

// The buffer starts at `length` bytes and ReadFully shrinks it at the end of the file. An offset
// past the end therefore reads nothing and gives an empty result.
Result<Bytes> RealFileSystem::ReadRange(const fs::path& path, std::uint64_t offset, size_t length) const {
  auto fd = OpenForReading(path);
  if (!fd.ok()) return fd.status();
  Bytes bytes(length);
  const bool ok = ReadFully(*fd, offset, bytes);
  ::close(*fd);
  if (!ok) return Status(ErrorCode::ReadFailed, "cannot read " + path.string());
  return bytes;
}

// The temporary is named "." + name + ".tmp" + a random number below 1000000, in the same folder
// as `path`, so the later rename stays on one file system. For example, "a/b.prt" gives
// "a/.b.prt.tmp" followed by the number. O_EXCL makes the open fail instead of reusing an existing
// file.
Result<fs::path> RealFileSystem::WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::random_device rd;
  const fs::path temp = folder / ("." + path.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return Status(ErrorCode::WriteFailed, "cannot create " + temp.string() + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop continues from `done`. EINTR retries; any
    // other error removes the partial temporary.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return Status(ErrorCode::WriteFailed, "cannot write " + temp.string() + ": " + why);
    }
    done += static_cast<size_t>(n);
  }
  // fsync runs before close so that the contents are on disk before the rename can make them
  // visible under `path`. On failure the temporary is removed.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return Status(ErrorCode::WriteFailed, "cannot flush " + temp.string());
  }
  return temp;
}

// std::rename replaces an existing `to` in one step when both paths are on the same file system.
Status RealFileSystem::Rename(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    return Status(ErrorCode::WriteFailed, "cannot replace " + to.string() + ": " + std::strerror(errno));
  return Status::Ok();
}

// If the rename fails, the temporary is deleted and `path` keeps its old contents.
Status RealFileSystem::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  auto temp = WriteTemporary(path, bytes);
  if (!temp.ok()) return temp.status();
  Status renamed = Rename(*temp, path);
  if (!renamed.ok()) ::unlink(temp->c_str());
  return renamed;
}

// The error_code overloads turn any filesystem error into false instead of an exception.
bool RealFileSystem::Exists(const fs::path& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool RealFileSystem::IsDirectory(const fs::path& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Removing a path that does not exist sets no error, so it counts as success.
Status RealFileSystem::Remove(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) return Status(ErrorCode::WriteFailed, "cannot delete " + path.string() + ": " + ec.message());
  return Status::Ok();
}

// The base seam only reads, so it refuses every folder.
Status FileSystem::CreateFolder(const fs::path& path) {
  return Status(ErrorCode::WriteFailed, "cannot create the folder " + path.string());
}

Status RealFileSystem::CreateFolder(const fs::path& path) {
  std::error_code ec;
  fs::create_directory(path, ec);
  if (ec)
    return Status(ErrorCode::WriteFailed, "cannot create the folder " + path.string() + ": " + ec.message());
  return Status::Ok();
}

// symlink_status does not follow the link; an error gives a status that is not a link, so the
// answer is false.
bool RealFileSystem::IsSymlink(const fs::path& path) const {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}

// When weakly_canonical fails, the lexically normal form of the path is returned instead.
fs::path RealFileSystem::Canonical(const fs::path& path) const {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : resolved;
}

// An error ends the listing and keeps the names gathered so far. The order is whatever the
// directory iterator yields, not sorted.
std::vector<std::string> RealFileSystem::List(const fs::path& folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

// The function-local static is created on the first call and shared by every caller afterwards.
FileSystem& DiskFileSystem() {
  static RealFileSystem disk;
  return disk;
}

// ---- memory ----

namespace {
// Every map key goes through this, so "a/./b" and "a/b" name the same file. Letter case is kept.
std::string Key(const fs::path& path) {
  return path.lexically_normal().generic_string();
}
}  // namespace

// The pointer refers into `files_` and stays valid only until that entry is written, renamed or
// removed.
const Bytes* MemoryFileSystem::Get(const fs::path& path) const {
  auto it = files_.find(Key(path));
  return it == files_.end() ? nullptr : &it->second;
}

// Failing reads are checked before existence, so a path marked with FailReadsOf reads as
// ReadFailed even when it holds no file.
Result<Bytes> MemoryFileSystem::ReadAll(const fs::path& path) const {
  const std::string key = Key(path);
  if (failing_reads_.count(key) != 0) return Status(ErrorCode::ReadFailed, "cannot read " + key);
  auto it = files_.find(key);
  if (it == files_.end()) return Status(ErrorCode::NotFound, "file not found: " + key);
  return it->second;
}

// Each write takes the next value of `writes_` as its version, which is what makes the stamp
// change.
Status MemoryFileSystem::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::string key = Key(path);
  if (failing_writes_.count(key) != 0) return Status(ErrorCode::WriteFailed, "cannot replace " + key);
  files_[key] = Bytes(bytes.begin(), bytes.end());
  versions_[key] = ++writes_;
  return Status::Ok();
}

// Failure is keyed on the target path, not on the temporary. Temporaries for "p.prt" are named
// "p.prt.tmp1", then "p.prt.tmp2", and so on.
Result<fs::path> MemoryFileSystem::WriteTemporary(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::string key = Key(path);
  if (failing_writes_.count(key) != 0)
    return Status(ErrorCode::WriteFailed, "cannot write a temporary for " + key);
  fs::path temp = path;
  temp += ".tmp" + std::to_string(++temporaries_);
  files_[Key(temp)] = Bytes(bytes.begin(), bytes.end());
  versions_[Key(temp)] = ++writes_;
  return temp;
}

// Failing renames are keyed on the destination and are checked before anything moves. The moved
// file gets a new version, so its stamp differs from the one it had before.
Status MemoryFileSystem::Rename(const fs::path& from, const fs::path& to) {
  const std::string key = Key(to);
  if (failing_renames_.count(key) != 0) return Status(ErrorCode::WriteFailed, "cannot replace " + key);
  auto it = files_.find(Key(from));
  if (it == files_.end()) return Status(ErrorCode::NotFound, "file not found: " + Key(from));
  Bytes bytes = std::move(it->second);
  versions_.erase(it->first);
  files_.erase(it);
  files_[key] = std::move(bytes);
  versions_[key] = ++writes_;
  return Status::Ok();
}

// Only `exists`, `inode` (the version) and `size` are filled in. A path that is only a folder has
// no entry, so it gets the default stamp.
std::optional<FileStamp> MemoryFileSystem::Stamp(const fs::path& path) const {
  const std::string key = Key(path);
  auto it = files_.find(key);
  if (it == files_.end()) return FileStamp{};
  return FileStamp{.exists = true, .inode = versions_.at(key), .size = it->second.size()};
}

std::vector<std::string> MemoryFileSystem::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [key, bytes] : files_) paths.push_back(key);
  return paths;
}

// A folder, whether added with AddFolder or implied by a file below it, also counts as existing.
bool MemoryFileSystem::Exists(const fs::path& path) const {
  return files_.count(Key(path)) != 0 || IsDirectory(path);
}

// All keys beginning with "prefix/" sort together, so the first key not less than it is the only
// one that needs checking. For example, a file "d/x" makes "d" a folder but not "d/x".
bool MemoryFileSystem::IsDirectory(const fs::path& path) const {
  const std::string key = Key(path);
  std::string prefix = key;
  if (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (folders_.count(prefix) != 0) return true;
  prefix += '/';
  auto it = files_.lower_bound(prefix);
  return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Removing a path that is not there is ignored and reported as success.
Status MemoryFileSystem::Remove(const fs::path& path) {
  files_.erase(Key(path));
  versions_.erase(Key(path));
  return Status::Ok();
}

// A folder already added, or implied by a file below it, is not added again.
Status MemoryFileSystem::CreateFolder(const fs::path& path) {
  const std::string key = Key(path);
  if (failing_writes_.count(key) != 0)
    return Status(ErrorCode::WriteFailed, "cannot create the folder " + key);
  if (!IsDirectory(path)) AddFolder(path);
  return Status::Ok();
}

// Takes the first component after `folder/` from every file and folder key. The set removes
// duplicates and sorts the names, so a file "d/e/f" lists "e" once under "d".
std::vector<std::string> MemoryFileSystem::List(const fs::path& folder) const {
  std::string prefix = Key(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::set<std::string> names;
  auto collect = [&](const std::string& key) {
    if (key.compare(0, prefix.size(), prefix) != 0 || key.size() == prefix.size()) return;
    const std::string rest = key.substr(prefix.size());
    names.insert(rest.substr(0, rest.find('/')));
  };
  for (const auto& [key, bytes] : files_) collect(key);
  for (const auto& key : folders_) collect(key);
  return {names.begin(), names.end()};
}

}  // namespace pk
