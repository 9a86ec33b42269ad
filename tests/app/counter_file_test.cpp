/*
 * Runs read_counter and write_counter against an in-memory GAGWIRE.CNT and compares numbers, exact
 * bytes and failure codes. Each table row gets a fresh file system, so no bytes or handles carry
 * over into the next case.
 */
#include "app/counter_file.h"

#include <gtest/gtest.h>

#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

TEST(CounterFileTest, ReadsTheFirstLineAsANumber) {
  // Reading stops where the text can no longer continue the number, so "12abc" is 12 and "1,000"
  // is 1, but blanks between digits are skipped and "1 000" is 1000. &HFFFF is taken as a signed
  // 16-bit -1, while &H10000 needs more bits and gives 65536.
  struct Case {
    const char* bytes;
    float value;
  } cases[] = {
      {" 4 \r\n", 4},         {"\r\n", 0},         {"abc\r\n", 0},
      {"-\r\n", 0},           {"12abc", 12},       {"1 000\r\n", 1000},
      {"007\r\n", 7},         {"1E3\r\n", 1000},   {"1e3\r\n", 1000},
      {"1E\r\n", 1},          {"1.2.3\r\n", 1.2f}, {"-5\r\n", -5},
      {"&H1F\r\n", 31},       {"&HFFFF\r\n", -1},  {"&H10000\r\n", 65536},
      {"1,000\r\n", 1},       {"3%\r\n", 3},       {"3", 3},
      {" 7 \r\n 99 \r\n", 7}, {"4.7\r\n", 4.7f},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.files["GAGWIRE.CNT"].bytes = c.bytes;
    TextFile files(fs);
    EXPECT_EQ(read_counter(files), c.value) << c.bytes;
    EXPECT_FALSE(files.any_open()) << c.bytes;
  }
}

TEST(CounterFileTest, WritesNumberTextBlankAndLineEnd) {
  struct Case {
    float value;
    const char* bytes;
  } cases[] = {
      {4, " 4 \r\n"},
      {1, " 1 \r\n"},
      {-4, "-4 \r\n"},
      {5.6999998f, " 5.7 \r\n"},
      {10000000, " 1E+07 \r\n"},
      {16777216, " 1.677722E+07 \r\n"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    // Longer than every expected text, so bytes surviving from the old contents would show in the
    // comparison.
    fs.files["GAGWIRE.CNT"].bytes = "123456789 and much more that must go\r\nsecond line\r\n";
    TextFile files(fs);
    write_counter(files, c.value);
    EXPECT_EQ(fs.files["GAGWIRE.CNT"].bytes, c.bytes) << c.value;
    EXPECT_FALSE(files.any_open());
  }
}

TEST(CounterFileTest, Failures) {
  struct Case {
    const char* bytes;  // nullptr: no file
    std::uint16_t failure;
  } cases[] = {
      {nullptr, kFileNotFound},
      {"", kInputPastEndOfFile},
      {"\x1A"
       "5\r\n",
       kInputPastEndOfFile},
      {"1E+39\r\n", kOverflow},
      {"1E400\r\n", kOverflow},
      {"70000%\r\n", kTypeMismatch},
      {"3.0%\r\n", kTypeMismatch},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    // A null must not touch the map, since an empty entry is already a file: the "" row expects
    // kInputPastEndOfFile, not kFileNotFound.
    if (c.bytes) fs.files["GAGWIRE.CNT"].bytes = c.bytes;
    TextFile files(fs);
    std::uint16_t failure = 0;
    try {
      read_counter(files);
    } catch (const RunError& error) {
      failure = error.number;
    }
    EXPECT_EQ(failure, c.failure) << (c.bytes ? c.bytes : "no file");
  }
}

}  // namespace
}  // namespace gagwire
