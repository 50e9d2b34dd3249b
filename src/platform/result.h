// Errors as values: a Status says what failed; Result<T> carries a value or that Status.
// A Status is never dropped unread: a caller that means to ignore one says so with a
// (void) cast and its reason.
#pragma once
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace pk {

enum class ErrorCode {
  None = 0,
  NotFound,     // file or folder missing
  ReadFailed,   // could not open or read
  WriteFailed,  // could not write, flush or rename
  Truncated,    // shorter than its format needs
  Corrupt,      // bytes that break the format
  InvalidArgument,
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(ErrorCode code, std::string message) : code_(code), message_(std::move(message)) {}
  static Status Ok() { return {}; }

  bool ok() const { return code_ == ErrorCode::None; }
  explicit operator bool() const { return ok(); }
  ErrorCode code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  ErrorCode code_ = ErrorCode::None;
  std::string message_;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}                                // NOLINT: implicit by design
  Result(Status error) : status_(std::move(error)) { assert(!status_.ok()); }  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Status& status() const { return status_; }
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace pk
