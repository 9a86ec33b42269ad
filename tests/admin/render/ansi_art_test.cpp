// ANSI art files: the SGR codes for each change of colour, the row ends,
// and the SAUCE record behind the art.

#include "admin/render/ansi_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/caller_cells.h"

namespace gagwire {
namespace {

using testing::CallerRows;
using testing::cells;
using testing::operator+;

// Feeds small grids of cells to the ANSI art writer and compares the bytes exactly, first the art
// alone, then the record that ends the file. The colour cases go through art_of, which cuts off
// the record and the one byte before it; the record test takes the same parts from the file itself
// and reads each field at its fixed offset. Both count on the file ending in exactly one byte plus
// 128, whatever the options.
constexpr std::size_t kRecordSize = 128;

// The art before its end-of-file byte and record.
std::string art_of(const CallerRows& rows) {
  const std::string file = admin::ansi_art_file(rows, {});
  // The sizes are unsigned: for a file under 129 bytes the length would wrap to a huge number and
  // substr would return the whole file, which then shows up in the failed comparison.
  return file.substr(0, file.size() - kRecordSize - 1);
}

TEST(AnsiArtTest, ColourCodesAndRowEnds) {
  // A colour byte holds the foreground in its low four bits, the background in the next three and
  // blink in the top one. 0x1E is foreground 14, bold (8) plus 6, which is SGR 33, on background
  // 1, SGR 44: together 0;1;33;44. The closing reset is expected only where the last colour is not
  // 0x07.
  static const struct {
    const char* name;
    CallerRows rows;
    std::string art;
  } cases[] = {
      {"no cells, only row ends", {{}, {}}, "\r\n\r\n"},
      {"the first cell sets every part of its colour", {cells("A", 0x07)}, "\x1b[0mA\r\n"},
      {"bright foreground as bold, back to normal at the end",
       {cells("A", 0x1E)},
       "\x1b[0;1;33;44mA\r\n\x1b[0m"},
      {"the PC's blue is SGR's 4, its red SGR's 1",
       {cells("A", 0x41) + cells("B", 0x14)},
       "\x1b[0;34;41mA\x1b[31;44mB\r\n\x1b[0m"},
      {"only what changes",
       {cells("A", 0x02) + cells("B", 0x32)},
       "\x1b[0;32mA\x1b[46mB\r\n\x1b[0m"},
      {"bold cannot be taken back alone",
       {cells("A", 0x0E) + cells("B", 0x06)},
       "\x1b[0;1;33mA\x1b[0;33mB\r\n\x1b[0m"},
      {"the blink bit as SGR 5", {cells("A", 0x9C)}, "\x1b[0;1;5;31;44mA\r\n\x1b[0m"},
      {"blink cannot be taken back alone",
       {cells("A", 0x9C) + cells("B", 0x1C)},
       "\x1b[0;1;5;31;44mA\x1b[0;1;31;44mB\r\n\x1b[0m"},
      {"white is bold light grey; a colour carries over to the next row",
       {cells("A", 0x1F), cells("B", 0x1F)},
       "\x1b[0;1;44mA\r\nB\r\n\x1b[0m"},
      {"a row of 80 cells wraps by itself",
       {cells(std::string(80, 'x'), 0x07), cells("y", 0x07)},
       "\x1b[0m" + std::string(80, 'x') + "y\r\n"},
      {"ESC and the end-of-file byte as blanks",
       {cells("\x1b[2J\x1a!", 0x07)},
       "\x1b[0m [2J !\r\n"},
      {"code page 437 bytes as they stand",
       {cells("\xDA\xC4\xBF\x01", 0x07)},
       "\x1b[0m\xDA\xC4\xBF\x01\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(art_of(c.rows), c.art) << c.name;
}

// Reads a number stored lowest byte first, of four bytes at most. Going from the last byte down
// shifts the earlier ones into the low end: 0x50 0x00 gives 80. The cast keeps bytes from 0x80 up
// from turning negative where char is signed.
std::uint32_t number_at(const std::string& record, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(record[offset + static_cast<std::size_t>(i)]);
  return value;
}

TEST(AnsiArtTest, SauceRecordBehindTheEndOfFileByte) {
  // The empty rows count as well: the record has to say 3 lines, though only one row has cells.
  const CallerRows rows = {{}, cells("Hi", 0x0A), {}};
  static const struct {
    const char* name;
    admin::AnsiArtOptions options;
    std::string title;
    std::string author;
    std::string group;
    int flags;
  } cases[] = {
      {"fields padded with blanks",
       {"Joke", "sysop", "GagWire", "20270103", false},
       "Joke" + std::string(31, ' '),
       "sysop" + std::string(15, ' '),
       "GagWire" + std::string(13, ' '),
       0},
      {"iCE colours flagged, long fields cut",
       {std::string(40, 'T'), std::string(25, 'A'), std::string(21, 'G'), "19991231", true},
       std::string(35, 'T'),
       std::string(20, 'A'),
       std::string(20, 'G'),
       1},
  };
  for (const auto& c : cases) {
    const std::string file = admin::ansi_art_file(rows, c.options);
    // Stops the test before the subtractions below could wrap; one byte more than the record is
    // the least that leaves art_size at zero or above.
    ASSERT_GT(file.size(), kRecordSize) << c.name;
    const std::string record = file.substr(file.size() - kRecordSize);
    const std::size_t art_size = file.size() - kRecordSize - 1;
    EXPECT_EQ(file[art_size], '\x1a') << c.name;
    EXPECT_EQ(record.substr(0, 7), "SAUCE00") << c.name;
    // The text fields lie end to end, 7 + 35 = 42, 42 + 20 = 62, 62 + 20 = 82, so a field padded
    // or cut to a wrong width shifts every check after it.
    EXPECT_EQ(record.substr(7, 35), c.title) << c.name;
    EXPECT_EQ(record.substr(42, 20), c.author) << c.name;
    EXPECT_EQ(record.substr(62, 20), c.group) << c.name;
    EXPECT_EQ(record.substr(82, 8), c.options.date) << c.name;
    // The size in the record is that of the art alone, without the end-of-file byte.
    EXPECT_EQ(number_at(record, 90, 4), art_size) << c.name;
    EXPECT_EQ(number_at(record, 94, 1), 1u) << c.name << ": character data";
    EXPECT_EQ(number_at(record, 95, 1), 1u) << c.name << ": ANSi";
    EXPECT_EQ(number_at(record, 96, 2), 80u) << c.name << ": columns";
    EXPECT_EQ(number_at(record, 98, 2), rows.size()) << c.name << ": lines";
    EXPECT_EQ(number_at(record, 100, 4), 0u) << c.name;
    EXPECT_EQ(number_at(record, 104, 1), 0u) << c.name << ": no comment block";
    EXPECT_EQ(number_at(record, 105, 1), static_cast<std::uint32_t>(c.flags)) << c.name;
    // The last field fills the record: the name's 7 bytes and 15 zeros make 22, and 106 + 22 =
    // 128.
    EXPECT_EQ(record.substr(106), std::string("IBM VGA") + std::string(15, '\0')) << c.name;
  }
}

}  // namespace
}  // namespace gagwire
