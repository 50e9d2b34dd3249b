// Locates ../shared/testdata and skips (or, under CI=true, fails) a test without it.
#include "support/testdata.h"

#include <cstdlib>

namespace pk::test {

std::filesystem::path TestDataDir() {
  // A set but empty PK_TESTDATA counts as unset.
  if (const char* env = std::getenv("PK_TESTDATA"); env != nullptr && *env != '\0') return env;
#ifdef PK_TESTDATA_DIR
  return PK_TESTDATA_DIR;
#else
  // Without the build-time path, the folder is taken relative to the working directory.
  return "../shared/testdata";
#endif
}

bool RunningInCi() {
  const char* ci = std::getenv("CI");
  // Only the exact text "true" counts; "1" or "TRUE" do not.
  return ci != nullptr && std::string(ci) == "true";
}

std::string MissingTestData(const std::filesystem::path& relative) {
  const auto path = TestDataDir() / relative;
  std::error_code ec;
  // When the check itself fails (ec set), exists returns false and the data counts as missing.
  if (std::filesystem::exists(path, ec)) return {};
  return "shared test data not found: " + path.string() + " (clone beside ../shared to run this test)";
}

}  // namespace pk::test
