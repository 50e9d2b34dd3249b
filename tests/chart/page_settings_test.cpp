// The stored page settings: defaults, bad texts, and unknown printer codes kept as they are.
#include "chart/page_settings.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pk {
namespace {

// Each row starts from an empty store, saves at most one key under PrintSettings, and reads one
// field. With nothing stored the defaults are 1, 9 and 7. " 8 " is read despite its spaces. "",
// "A4", "9x" and 3000000000 (above the int32 maximum) give the default. "paperbin" matches
// PaperBin, so key lookup ignores case.
TEST(PageSettings, ReadFormsTable) {
  struct Row {
    const char* key;
    const char* stored;
    std::int32_t PageSettings::*field;
    std::int32_t expected;
  };
  const Row rows[] = {
      {nullptr, nullptr, &PageSettings::Orientation, 1},  // empty store
      {nullptr, nullptr, &PageSettings::PaperSize, 9},
      {nullptr, nullptr, &PageSettings::PaperBin, 7},
      {"Orientation", "2", &PageSettings::Orientation, 2},
      {"PaperSize", "256", &PageSettings::PaperSize, 256},
      {"PaperSize", " 8 ", &PageSettings::PaperSize, 8},
      {"PaperSize", "", &PageSettings::PaperSize, 9},
      {"PaperSize", "A4", &PageSettings::PaperSize, 9},
      {"PaperSize", "9x", &PageSettings::PaperSize, 9},
      {"PaperSize", "3000000000", &PageSettings::PaperSize, 9},
      {"PaperBin", "15", &PageSettings::PaperBin, 15},
      {"paperbin", "4", &PageSettings::PaperBin, 4},
  };
  for (const Row& row : rows) {
    // Each row gets a new in-memory file system, so no row sees an earlier row's save.
    MemoryFileSystem files;
    SettingsStore store("/cfg/settings.ini", files);
    if (row.key) {
      EXPECT_TRUE(store.Save("PrintSettings", row.key, row.stored).ok());
    }
    EXPECT_EQ(LoadPrintSettings(store).*row.field, row.expected)
        << (row.key ? row.key : "(empty)") << " = " << (row.stored ? row.stored : "");
  }
}

// The first store goes out of scope before a second store opens the same path, so the values are
// read back from the file. The keys are kept in the order saved, as decimal text, and a negative
// bin of -3 survives the round trip.
TEST(PageSettings, SaveThenLoadThroughARealFile) {
  test::TempFolder dir("pk-page");
  const fs::path path = dir.path() / "settings.ini";
  const PageSettings page{2, 256, -3};
  {
    SettingsStore store(path);
    ASSERT_TRUE(SavePrintSettings(store, page).ok());
  }
  SettingsStore fresh(path);
  EXPECT_EQ(fresh.Keys("PrintSettings"), (std::vector<std::string>{"Orientation", "PaperSize", "PaperBin"}));
  EXPECT_EQ(fresh.Get("PrintSettings", "PaperSize"), "256");
  const PageSettings back = LoadPrintSettings(fresh);
  EXPECT_EQ(back.Orientation, 2);
  EXPECT_EQ(back.PaperSize, 256);
  EXPECT_EQ(back.PaperBin, -3);
}

}  // namespace
}  // namespace pk
