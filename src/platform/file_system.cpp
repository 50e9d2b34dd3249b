#include "platform/file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace pk {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<fs::path> FileSystem::FindNoCase(const fs::path& folder, const std::string& name) const {
  const fs::path exact = folder / name;
  if (Exists(exact)) return exact;
  const std::string wanted = AsciiLower(name);
  for (const std::string& entry : List(folder))
    if (AsciiLower(entry) == wanted) return folder / entry;
  return std::nullopt;
}

// ---- disk ----

Result<Bytes> RealFileSystem::ReadAll(const fs::path& path) const {
  std::error_code ec;
  if (!fs::exists(path, ec)) return Status(ErrorCode::NotFound, "file not found: " + path.string());
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Status(ErrorCode::ReadFailed, "cannot open " + path.string() + ": " + std::strerror(errno));
  Bytes bytes;
  std::uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return Status(ErrorCode::ReadFailed, "cannot read " + path.string());
  return bytes;
}

Status RealFileSystem::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::random_device rd;
  const fs::path temp = folder / ("." + path.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Status(ErrorCode::WriteFailed, "cannot create " + temp.string() + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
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
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return Status(ErrorCode::WriteFailed, "cannot flush " + temp.string());
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return Status(ErrorCode::WriteFailed, "cannot replace " + path.string() + ": " + why);
  }
  return Status::Ok();
}

bool RealFileSystem::Exists(const fs::path& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool RealFileSystem::IsDirectory(const fs::path& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

Status RealFileSystem::Remove(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) return Status(ErrorCode::WriteFailed, "cannot delete " + path.string() + ": " + ec.message());
  return Status::Ok();
}

bool RealFileSystem::IsSymlink(const fs::path& path) const {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}

std::vector<std::string> RealFileSystem::List(const fs::path& folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

FileSystem& DiskFileSystem() {
  static RealFileSystem disk;
  return disk;
}

// ---- memory ----

namespace {
std::string Key(const fs::path& path) { return path.lexically_normal().generic_string(); }
}  // namespace

const Bytes* MemoryFileSystem::Get(const fs::path& path) const {
  auto it = files_.find(Key(path));
  return it == files_.end() ? nullptr : &it->second;
}

Result<Bytes> MemoryFileSystem::ReadAll(const fs::path& path) const {
  const std::string key = Key(path);
  if (failing_reads_.count(key) != 0) return Status(ErrorCode::ReadFailed, "cannot read " + key);
  auto it = files_.find(key);
  if (it == files_.end()) return Status(ErrorCode::NotFound, "file not found: " + key);
  return it->second;
}

Status MemoryFileSystem::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::string key = Key(path);
  if (failing_writes_.count(key) != 0) return Status(ErrorCode::WriteFailed, "cannot replace " + key);
  files_[key] = Bytes(bytes.begin(), bytes.end());
  return Status::Ok();
}

bool MemoryFileSystem::Exists(const fs::path& path) const { return files_.count(Key(path)) != 0 || IsDirectory(path); }

bool MemoryFileSystem::IsDirectory(const fs::path& path) const {
  const std::string key = Key(path);
  std::string prefix = key;
  if (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (folders_.count(prefix) != 0) return true;
  prefix += '/';
  auto it = files_.lower_bound(prefix);
  return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

Status MemoryFileSystem::Remove(const fs::path& path) {
  files_.erase(Key(path));
  return Status::Ok();
}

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
