// Where the shared real-world test files are, and how a test skips without them.
#pragma once
#include <filesystem>
#include <string>

namespace pk::test {

// The shared test data folder (PK_TESTDATA, else the folder beside the repository).
std::filesystem::path TestDataDir();

// Empty when `relative` exists below the test data folder; otherwise the reason.
// Under CI=true a missing folder is a failure, elsewhere a skip.
std::string MissingTestData(const std::filesystem::path& relative);
bool RunningInCi();

}  // namespace pk::test

// Use at the top of a GoogleTest body that needs shared files.
#define PK_REQUIRE_TESTDATA(relative)                                      \
  do {                                                                     \
    const std::string pk_missing_ = ::pk::test::MissingTestData(relative); \
    if (!pk_missing_.empty()) {                                            \
      if (::pk::test::RunningInCi()) FAIL() << pk_missing_;                \
      GTEST_SKIP() << pk_missing_;                                         \
    }                                                                      \
  } while (0)

// The same at the top of a Qt Test slot.
#define PK_QREQUIRE_TESTDATA(relative)                                     \
  do {                                                                     \
    const std::string pk_missing_ = ::pk::test::MissingTestData(relative); \
    if (!pk_missing_.empty()) {                                            \
      if (::pk::test::RunningInCi()) QFAIL(pk_missing_.c_str());           \
      QSKIP(pk_missing_.c_str());                                          \
    }                                                                      \
  } while (0)
