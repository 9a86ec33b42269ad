/*
 * Turns a screen into rows of glyphs, rows of hex attributes and a cursor position, and compares
 * that with a fixture kept in three files. matches_golden() captures the screen first, then either
 * saves the capture as the new fixture or loads the old one and lists what differs. Loading checks
 * the shape of a fixture before handing it on, so callers get a full screen or an empty one,
 * nothing between. Rows and columns are 1-based on the screen and 0-based in the stored vectors
 * and strings.
 */
#include "tests/support/golden_screen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "screen/cp437.h"

namespace gagwire::testing {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string golden_path(const std::string& name, const char* extension) {
  return std::string(GAGWIRE_TEST_DATA) + "/screen/golden/" + name + extension;
}

// The lead byte alone gives the length: 0xE2, which starts the box-drawing glyphs, falls below
// 0xF0 and gives 3. A stray continuation byte counts as 2, and the result is at least 1, so
// split_glyphs() moves forward on malformed text too.
std::size_t utf8_length(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// The glyphs of one text row, one UTF-8 sequence each.
std::vector<std::string> split_glyphs(const std::string& row) {
  std::vector<std::string> glyphs;
  for (std::size_t at = 0; at < row.size();) {
    const std::size_t length = utf8_length(row[at]);
    // substr() stops at the end of the row, so a sequence cut short there becomes a short last
    // glyph.
    glyphs.push_back(row.substr(at, length));
    at += length;
  }
  return glyphs;
}

// A file that cannot be opened gives no lines, which well_formed() then refuses. Binary mode
// leaves a CR in the line on every host, where it counts as one glyph too many.
std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Binary mode keeps the line ends LF on every host, so regenerated fixtures are the same bytes
// everywhere.
void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

bool well_formed(const GoldenScreen& golden) {
  // The row counts come first because the loop below indexes both vectors without a check.
  if (golden.rows.size() != Screen::kRows || golden.attributes.size() != Screen::kRows) {
    return false;
  }
  for (int row = 0; row < Screen::kRows; ++row) {
    if (split_glyphs(golden.rows[row]).size() != Screen::kColumns) return false;
    const std::string& attributes = golden.attributes[row];
    if (attributes.size() != 2 * Screen::kColumns) return false;
    // Lower-case digits are refused too: attributes are compared as text, so "1e" would differ
    // from a captured "1E".
    if (attributes.find_first_not_of(kHexDigits) != std::string::npos) return false;
  }
  // The column may be one past the last, 81 on a screen of 80. A cursor that was never read is
  // still 0 and fails here.
  return golden.cursor_row >= 1 && golden.cursor_row <= Screen::kRows &&
         golden.cursor_column >= 1 && golden.cursor_column <= Screen::kColumns + 1;
}

}  // namespace

// Glyphs differ in byte length, so the row is split again to find the column. A row or column out
// of range throws from at().
std::string GoldenScreen::glyph(int row, int column) const {
  return split_glyphs(rows.at(row - 1)).at(column - 1);
}

// Each column takes two digits: column 3 reads those at offsets 4 and 5, and "1E" there gives
// 0x1E.
std::uint8_t GoldenScreen::attribute(int row, int column) const {
  return static_cast<std::uint8_t>(
      std::stoi(attributes.at(row - 1).substr(2 * (column - 1), 2), nullptr, 16));
}

GoldenScreen capture_screen(const Screen& screen) {
  GoldenScreen golden;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string text;
    std::string attributes;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      text += cp437_utf8(cell.code);
      // High digit first, the order in which GoldenScreen::attribute() reads them back.
      attributes += kHexDigits[cell.attribute >> 4];
      attributes += kHexDigits[cell.attribute & 15];
    }
    golden.rows.push_back(text);
    golden.attributes.push_back(attributes);
  }
  golden.cursor_row = screen.cursor_row();
  golden.cursor_column = screen.cursor_column();
  return golden;
}

GoldenScreen load_golden(const std::string& name) {
  GoldenScreen golden;
  golden.rows = read_lines(golden_path(name, ".txt"));
  golden.attributes = read_lines(golden_path(name, ".attr"));
  const std::vector<std::string> cursor = read_lines(golden_path(name, ".cursor"));
  // The result of sscanf needs no check: a number it does not fill stays 0, which well_formed()
  // refuses.
  if (cursor.size() == 1) {
    std::sscanf(cursor[0].c_str(), "row %d column %d", &golden.cursor_row, &golden.cursor_column);
  }
  if (!well_formed(golden)) {
    // ADD_FAILURE() marks the test as failed but does not leave the function, so an empty screen
    // is returned for the caller to go on with.
    ADD_FAILURE() << "golden screen \"" << name << "\" is missing or malformed under "
                  << golden_path(name, ".*");
    return GoldenScreen();
  }
  return golden;
}

void save_golden(const std::string& name, const GoldenScreen& golden) {
  write_lines(golden_path(name, ".txt"), golden.rows);
  write_lines(golden_path(name, ".attr"), golden.attributes);
  write_lines(golden_path(name, ".cursor"), {"row " + std::to_string(golden.cursor_row) +
                                             " column " + std::to_string(golden.cursor_column)});
}

::testing::AssertionResult matches_golden(const Screen& screen, const std::string& name) {
  const GoldenScreen actual = capture_screen(screen);
  // This comes before the load, so a fixture that does not exist yet can be made without a
  // failure. A value other than "1" leaves the comparison on.
  if (const char* regenerate = std::getenv("GAGWIRE_REGENERATE_GOLDENS");
      regenerate != nullptr && std::string_view(regenerate) == "1") {
    save_golden(name, actual);
    return ::testing::AssertionSuccess() << "regenerated golden screen " << name;
  }
  const GoldenScreen expected = load_golden(name);
  if (actual == expected) return ::testing::AssertionSuccess();

  std::ostringstream differences;
  differences << "screen differs from golden \"" << name << "\"";
  // After a failed load `expected` has no rows, so the loop is skipped and just the cursor is
  // reported. Otherwise both sides have as many attribute rows as text rows, which keeps
  // attributes[row] in range.
  for (std::size_t row = 0; row < actual.rows.size() && row < expected.rows.size(); ++row) {
    if (actual.rows[row] != expected.rows[row]) {
      differences << "\n row " << row + 1 << " text\n  expected |" << expected.rows[row]
                  << "|\n  actual   |" << actual.rows[row] << "|";
    }
    if (actual.attributes[row] != expected.attributes[row]) {
      differences << "\n row " << row + 1 << " attributes\n  expected " << expected.attributes[row]
                  << "\n  actual   " << actual.attributes[row];
    }
  }
  if (actual.cursor_row != expected.cursor_row || actual.cursor_column != expected.cursor_column) {
    differences << "\n cursor expected " << expected.cursor_row << "," << expected.cursor_column
                << ", actual " << actual.cursor_row << "," << actual.cursor_column;
  }
  return ::testing::AssertionFailure() << differences.str();
}

}  // namespace gagwire::testing
