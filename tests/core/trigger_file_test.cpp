// The alert file: layout, sizes, byte-identical round trip and failures.
#include "core/trigger_file.h"

#include <gtest/gtest.h>

#include <random>

#include "core/basic_conversions.h"
#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {
namespace {

// Every test here reads and writes this one path in its own MemoryFileSystem.
const fs::path kPath = "/prog/triggers.dta";

TEST(TriggerFile, ReadsTheFieldsAtTheirOffsets) {
  Bytes bytes(88, 0);
  // The second 44-byte record: a 20-byte name, a double at 20, floats at 28 and 32, a 32-bit
  // integer at 36 and a float at 40, so 20+8+4+4+4+4 fills the 44 bytes exactly.
  const std::span<std::uint8_t> second(bytes.data() + 44, 44);
  WriteFixedText(second, 0, 20, "Sjöbank");
  PutF64(second, 20, 45323.0);
  PutF32(second, 28, 120.5f);
  PutF32(second, 32, 99.25f);
  PutI32(second, 36, -2);
  PutF32(second, 40, 101.75f);
  MemoryFileSystem files;
  files.Put(kPath, bytes);

  TriggerTable table;
  ASSERT_TRUE(ReadTriggerFile(files, kPath, table).ok());
  ASSERT_EQ(TriggerCount(table), 2);
  // Records land from index 1. Slot 0 keeps its default, the file's first record is table[1], and
  // two records in the file give a count of 2.
  EXPECT_EQ(table[0], TriggerRecord{});
  // An all-zero name reads back as twenty NUL bytes, so names keep their fixed width.
  EXPECT_EQ(table[1].ObjectName, std::string(20, '\0'));
  const TriggerRecord expected{FixedText("Sjöbank", 20), 45323.0, 120.5f, 99.25f, -2, 101.75f};
  EXPECT_EQ(table[2], expected);
}

// A hand-checked record: "Objekt 1", 28 June 2013, limits 150 and 120, zone 1, close 143.5.
TEST(TriggerFile, GoldenRecord) {
  const Bytes golden = {0x4F, 0x62, 0x6A, 0x65, 0x6B, 0x74, 0x20, 0x31, 0x20, 0x20, 0x20,
                        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x00,
                        0x00, 0x00, 0xA0, 0x3D, 0xE4, 0x40, 0x00, 0x00, 0x16, 0x43, 0x00,
                        0x00, 0xF0, 0x42, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x0F, 0x43};
  MemoryFileSystem files;
  const TriggerTable table = {TriggerRecord{}, TriggerRecord{"Objekt 1", 41453.0, 150, 120, 1, 143.5f}};
  ASSERT_TRUE(WriteTriggerFile(files, kPath, table).ok());
  // Slot 0 is not written, so the file holds only table[1]: one 44-byte record whose name is
  // padded to its 20 bytes.
  EXPECT_EQ(*files.Get(kPath), golden);
  TriggerTable read;
  ASSERT_TRUE(ReadTriggerFile(files, kPath, read).ok());
  ASSERT_EQ(TriggerCount(read), 1);
  EXPECT_EQ(read[1], (TriggerRecord{FixedText("Objekt 1", 20), 41453.0, 150, 120, 1, 143.5f}));
}

// 88 and 131 bytes both give two records, since 131 = 2 × 44 + 43 and the 43-byte tail is dropped;
// 43 and 0 bytes give none. The table starts with five slots, so each count shows that a read
// replaces what was there.
TEST(TriggerFile, SizesGiveWholeRecordsOnly) {
  MemoryFileSystem files;
  for (const auto& [length, count] :
       std::vector<std::pair<size_t, int>>{{88, 2}, {43, 0}, {0, 0}, {131, 2}}) {
    files.Put(kPath, Bytes(length, 0x20));
    TriggerTable table(5);
    ASSERT_TRUE(ReadTriggerFile(files, kPath, table).ok());
    EXPECT_EQ(TriggerCount(table), count) << length;
  }
}

TEST(TriggerFile, ReadThenWriteGivesTheSameBytes) {
  std::mt19937 random(44);
  Bytes bytes(44 * 7);
  // Seven whole records with arbitrary bit patterns in every field must come back from the round
  // trip unchanged.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  MemoryFileSystem files;
  files.Put(kPath, bytes);
  TriggerTable table;
  ASSERT_TRUE(ReadTriggerFile(files, kPath, table).ok());
  ASSERT_TRUE(WriteTriggerFile(files, kPath, table).ok());
  EXPECT_EQ(*files.Get(kPath), bytes);

  // A table with only slot 0 holds no records, so it writes an empty file, as an empty table does.
  ASSERT_TRUE(WriteTriggerFile(files, kPath, TriggerTable(1)).ok());
  EXPECT_TRUE(files.Get(kPath)->empty());
  ASSERT_TRUE(WriteTriggerFile(files, kPath, TriggerTable{}).ok());
  EXPECT_TRUE(files.Get(kPath)->empty());
}

TEST(TriggerFile, FailuresReachTheCallerAndLoseNothing) {
  MemoryFileSystem files;
  TriggerTable table(3);
  table[1].ObjectName = FixedText("Norrverk", 20);

  // A missing file is told apart: the alert routines take it as no alerts.
  EXPECT_EQ(ReadTriggerFile(files, kPath, table).code(), ErrorCode::NotFound);
  files.Put(kPath, Bytes(44, 0x41));
  files.FailReadsOf(kPath);
  EXPECT_EQ(ReadTriggerFile(files, kPath, table).code(), ErrorCode::ReadFailed);
  // The failed read leaves the table as it was: its three slots still count as two records, and
  // the name is kept.
  EXPECT_EQ(TriggerCount(table), 2);
  EXPECT_EQ(TrimBlanks(table[1].ObjectName), "Norrverk");

  // A write that cannot replace the file keeps the old one.
  files.FailWritesOf(kPath);
  EXPECT_EQ(WriteTriggerFile(files, kPath, table).code(), ErrorCode::WriteFailed);
  EXPECT_EQ(*files.Get(kPath), Bytes(44, 0x41));
}

}  // namespace
}  // namespace pk
