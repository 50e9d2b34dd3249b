// Explicit little-endian field access and the record-file layout shared by every
// binary file of the program: no header, record k (1-based) at size * (k - 1), the count
// is the file length divided by the record size (trailing bytes ignored).
#pragma once
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/file_system.h"

namespace pk {

inline std::uint8_t GetU8(std::span<const std::uint8_t> b, size_t off) {
  return b[off];
}
inline std::int16_t GetI16(std::span<const std::uint8_t> b, size_t off) {
  return static_cast<std::int16_t>(b[off] | (b[off + 1] << 8));
}
inline std::uint16_t GetU16(std::span<const std::uint8_t> b, size_t off) {
  return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
inline std::uint32_t GetU32(std::span<const std::uint8_t> b, size_t off) {
  return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
         (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
}
inline std::int32_t GetI32(std::span<const std::uint8_t> b, size_t off) {
  return static_cast<std::int32_t>(GetU32(b, off));
}
inline std::uint64_t GetU64(std::span<const std::uint8_t> b, size_t off) {
  return static_cast<std::uint64_t>(GetU32(b, off)) | (static_cast<std::uint64_t>(GetU32(b, off + 4)) << 32);
}
inline float GetF32(std::span<const std::uint8_t> b, size_t off) {
  const std::uint32_t bits = GetU32(b, off);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}
inline double GetF64(std::span<const std::uint8_t> b, size_t off) {
  const std::uint64_t bits = GetU64(b, off);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

inline void PutU8(std::span<std::uint8_t> b, size_t off, std::uint8_t v) {
  b[off] = v;
}
inline void PutU16(std::span<std::uint8_t> b, size_t off, std::uint16_t v) {
  b[off] = static_cast<std::uint8_t>(v);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutI16(std::span<std::uint8_t> b, size_t off, std::int16_t v) {
  PutU16(b, off, static_cast<std::uint16_t>(v));
}
inline void PutU32(std::span<std::uint8_t> b, size_t off, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutI32(std::span<std::uint8_t> b, size_t off, std::int32_t v) {
  PutU32(b, off, static_cast<std::uint32_t>(v));
}
inline void PutU64(std::span<std::uint8_t> b, size_t off, std::uint64_t v) {
  PutU32(b, off, static_cast<std::uint32_t>(v));
  PutU32(b, off + 4, static_cast<std::uint32_t>(v >> 32));
}
inline void PutF32(std::span<std::uint8_t> b, size_t off, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutU32(b, off, bits);
}
inline void PutF64(std::span<std::uint8_t> b, size_t off, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  PutU64(b, off, bits);
}

// A read-only view of a whole record file.
class RecordView {
 public:
  RecordView(std::span<const std::uint8_t> bytes, size_t record_size) : bytes_(bytes), size_(record_size) {}
  size_t count() const { return size_ == 0 ? 0 : bytes_.size() / size_; }
  size_t record_size() const { return size_; }
  // Record k, 1-based.
  std::span<const std::uint8_t> record(size_t k) const { return bytes_.subspan(size_ * (k - 1), size_); }
  // Bytes after the last whole record (a truncated last record).
  size_t trailing_bytes() const { return size_ == 0 ? bytes_.size() : bytes_.size() % size_; }

 private:
  std::span<const std::uint8_t> bytes_;
  size_t size_;
};

// Reads a whole record file through the seam.
struct RecordFile {
  Bytes bytes;
  size_t record_size = 0;
  RecordView view() const { return RecordView(bytes, record_size); }
};
Result<RecordFile> ReadRecordFile(const FileSystem& files, const fs::path& path, size_t record_size);

// Collects records and writes them atomically (temporary file and rename).
class RecordWriter {
 public:
  explicit RecordWriter(size_t record_size) : size_(record_size) {}
  // Room for `records` records in all, so that adding them moves no bytes.
  void Reserve(size_t records) { bytes_.reserve(records * size_); }
  // A zeroed record to fill; valid until the next Add.
  std::span<std::uint8_t> Add() {
    bytes_.resize(bytes_.size() + size_, 0);
    return std::span(bytes_).subspan(bytes_.size() - size_, size_);
  }
  const Bytes& bytes() const { return bytes_; }
  Status WriteTo(FileSystem& files, const fs::path& path) const { return files.WriteAtomic(path, bytes_); }

 private:
  size_t size_;
  Bytes bytes_;
};

}  // namespace pk
