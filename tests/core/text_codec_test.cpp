// Windows-1252 text fields and little-endian record files.
#include "core/text_codec.h"

#include <gtest/gtest.h>

#include "core/record_io.h"

namespace pk {
namespace {

TEST(TextCodec, EveryByteRoundTrips) {
  std::string all;
  // All 256 byte values, so every one must survive the trip to UTF-8 and back unchanged.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(TextCodec, KnownCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("\xE5\xE4\xF6\xC5\xC4\xD6"), "åäöÅÄÖ");
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "€");
  EXPECT_EQ(Cp1252ToUtf8("\x96"), "–");
  EXPECT_EQ(Utf8ToCp1252("Börs €"), "B\xF6rs \x80");
  // One '?' stands for each character that has no Windows-1252 byte.
  EXPECT_EQ(Utf8ToCp1252("日本"), "??");   // no Windows-1252 byte
  // A cut-off or invalid UTF-8 byte turns into one '?', and the bytes after it are kept.
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");  // cut-off sequence
  EXPECT_EQ(Utf8ToCp1252("\xFF"
                         "b"),
            "?b");  // not UTF-8 at all
}

TEST(TextCodec, FixedFieldsPadAndCut) {
  std::uint8_t buffer[12];
  // Filled with 0xAA so any byte written outside the field shows up.
  std::fill(std::begin(buffer), std::end(buffer), 0xAA);
  // The field takes bytes 1..6: "Sköld" is five Windows-1252 bytes and gets one blank of padding,
  // while bytes 0 and 7 keep their fill.
  WriteFixedText(buffer, 1, 6, "Sköld");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), 6), "Sk\xF6ld ");
  EXPECT_EQ(buffer[0], 0xAA);
  EXPECT_EQ(buffer[7], 0xAA);
  EXPECT_EQ(ReadFixedText(buffer, 1, 6), "Sköld ");
  // A text longer than the field is cut to its width, here three bytes.
  WriteFixedText(buffer, 1, 3, "Eriksvik");
  EXPECT_EQ(ReadFixedText(buffer, 1, 3), "Eri");
  // Asking for six bytes from offset 10 of the 12-byte buffer yields only the two bytes that
  // remain, each as a two-byte UTF-8 character.
  EXPECT_EQ(ReadFixedText(buffer, 10, 6), "\xC2\xAA\xC2\xAA");  // clipped at the record end
  EXPECT_EQ(FixedText("Sköld", 7), "Sköld  ");
  EXPECT_EQ(FixedText("Ålandsbanken B", 10), "Ålandsbank");  // counted in Windows-1252 bytes
  // The in-memory form counts characters, not bytes.
  EXPECT_EQ(FixedText("Åkerö Förvaltning AB", 18), "Åkerö Förvaltning ");
  EXPECT_EQ(FixedText("", 3), "   ");
}

TEST(RecordIo, LittleEndianFields) {
  std::uint8_t b[24] = {};
  // Values are stored least significant byte first at the given byte offset: -2 gives FE FF, and
  // 0x01020304 puts 04 at offset 2 and 01 at offset 5.
  PutI16(b, 0, -2);
  PutI32(b, 2, 0x01020304);
  PutF32(b, 6, 1.5f);
  PutF64(b, 10, -2.25);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(b[2], 0x04);
  EXPECT_EQ(b[5], 0x01);
  EXPECT_EQ(b[9], 0x3F);  // 1.5f = 0x3FC00000
  EXPECT_EQ(GetI16(b, 0), -2);
  EXPECT_EQ(GetI32(b, 2), 0x01020304);
  EXPECT_EQ(GetF32(b, 6), 1.5f);
  EXPECT_EQ(GetF64(b, 10), -2.25);
}

TEST(RecordIo, CountIgnoresTrailingBytes) {
  MemoryFileSystem files;
  // Seven bytes with three-byte records make two whole records and one trailing byte; record
  // numbers start at 1, so record 2 begins at byte 3, which holds 4.
  files.Put("/d/f.dat", Bytes{1, 2, 3, 4, 5, 6, 7});
  auto file = ReadRecordFile(files, "/d/f.dat", 3);
  ASSERT_TRUE(file.ok());
  const RecordView view = file->view();
  EXPECT_EQ(view.count(), 2u);
  EXPECT_EQ(view.trailing_bytes(), 1u);
  EXPECT_EQ(view.record(2)[0], 4);
}

TEST(RecordIo, ErrorsAreValues) {
  MemoryFileSystem files;
  // An empty file reads as zero records, while a missing file and a failing read come back as
  // distinct status codes rather than throwing.
  files.Put("/d/empty.dat", Bytes{});
  files.Put("/d/bad.dat", Bytes{1});
  files.FailReadsOf("/d/bad.dat");
  auto empty = ReadRecordFile(files, "/d/empty.dat", 32);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->view().count(), 0u);
  EXPECT_EQ(ReadRecordFile(files, "/d/missing.dat", 32).status().code(), ErrorCode::NotFound);
  EXPECT_EQ(ReadRecordFile(files, "/d/bad.dat", 32).status().code(), ErrorCode::ReadFailed);
}

TEST(RecordIo, WriterRoundTrip) {
  MemoryFileSystem files;
  RecordWriter writer(8);
  // Each Add gives the next 8-byte record to fill, and they read back in the same order as records
  // 1 and 2.
  PutI32(writer.Add(), 0, 7);
  PutI32(writer.Add(), 4, 9);
  ASSERT_TRUE(writer.WriteTo(files, "/d/out.dat").ok());
  auto file = ReadRecordFile(files, "/d/out.dat", 8);
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->view().count(), 2u);
  EXPECT_EQ(GetI32(file->view().record(1), 0), 7);
  EXPECT_EQ(GetI32(file->view().record(2), 4), 9);
}

}  // namespace
}  // namespace pk
