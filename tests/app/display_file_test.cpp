/*
 * Checks the bytes that write_display_file leaves in GAGWIRE.PCB for a pair of joke lines, on a
 * file system held in memory. Most cases go through display_file_for, which writes one file and
 * hands back its bytes. The join limits call the writer directly, to catch its RunError and hold
 * it against display_line_length. The last test feeds written bytes to display_file_rows and
 * compares characters and colours.
 */
#include "app/display_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_output.h"
#include "tests/support/memory_file_system.h"
#include "textio/byte_string.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

const std::string kHeading = testing::display_heading();

// An empty `old` means that no display file exists beforehand. The handle count is taken while
// `files` is still alive, so the writer itself must have closed the file.
std::string display_file_for(JokePair pair, const std::string& old = "") {
  MemoryFileSystem fs;
  if (!old.empty()) fs.files["GAGWIRE.PCB"].bytes = old;
  TextFile files(fs);
  write_display_file(files, pair);
  EXPECT_EQ(fs.open_handles(), 0);
  return fs.files.at("GAGWIRE.PCB").bytes;
}

// Blanks are stripped from both ends of the first line only, and a tab is no blank: " \t x \t "
// keeps its tabs and loses the outer spaces. The list's end marker is ordinary text here.
TEST(DisplayFileTest, ExactBytes) {
  struct Case {
    JokePair pair;
    const char* first;
    const char* second;
  } cases[] = {
      {{"Why?", "Because."}, "Why?", "Because."},
      {{"", ""}, "", ""},
      {{"   Why?   ", "  kept  "}, "Why?", "  kept  "},
      {{"     ", " "}, "", " "},
      {{"\tTab\t", "x"}, "\tTab\t", "x"},
      {{" \t x \t ", "y"}, "\t x \t", "y"},
      {{"\xB0\xDB", "JuM BoTaRi"}, "\xB0\xDB", "JuM BoTaRi"},
  };
  for (const Case& c : cases) {
    std::string expected =
        kHeading + "@X0A" + c.first + "@X70@X07\r\n@X0E" + c.second + "@X07\r\n@X07\r\n\r\n";
    EXPECT_EQ(display_file_for(c.pair), expected) << "first line: " << c.pair.first_line;
  }
}

TEST(DisplayFileTest, HeadingLinesAre47Bytes) {
  std::string file = display_file_for({"a", "b"});
  std::size_t start = 6;  // three empty lines
  for (int line = 4; line <= 6; ++line) {
    std::size_t end = file.find("\r\n", start);
    EXPECT_EQ(end - start, 47u) << "line " << line;
    start = end + 2;
  }
}

TEST(DisplayFileTest, ReplacesLongerOldContents) {
  // The old contents are longer than the new file, so a write that did not truncate would leave
  // z's behind.
  std::string file = display_file_for({"a", "b"}, std::string(5000, 'z'));
  EXPECT_EQ(file.find('z'), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 8), "@X07\r\n\r\n");
}

TEST(DisplayFileTest, JoinLimits) {
  struct Case {
    std::size_t first;
    std::size_t second;
    bool fails;
  } cases[] = {
      {32755, 1, false},
      {32756, 1, true},
      {1, 32759, false},
      {1, 32760, true},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    TextFile files(fs);
    JokePair pair{std::string(c.first, 'a'), std::string(c.second, 'b')};
    std::uint16_t failure = 0;
    try {
      write_display_file(files, pair);
    } catch (const RunError& error) {
      failure = error.number;
    }
    EXPECT_EQ(failure, c.fails ? kIllegalFunctionCall : 0) << c.first << " " << c.second;
    // The length the companion's check goes by is the one the run fails on.
    const bool too_long = display_line_length(pair.first_line, true) > kMaxTextLength ||
                          display_line_length(pair.second_line, false) > kMaxTextLength;
    EXPECT_EQ(too_long, c.fails) << c.first << " " << c.second;
  }
  // Blanks around a first line are not written, and count for nothing.
  EXPECT_EQ(display_line_length("  " + std::string(32755, 'a') + "  ", true), kMaxTextLength);
  EXPECT_EQ(display_line_length("  b  ", false), 13u);
}

// The file the run writes, read back as a caller's screen shows it.
TEST(DisplayFileTest, ReadBackAsTheCallersScreen) {
  const std::string bytes = display_file_for({"  Why?", "\tBe@X9Ccause."});
  std::vector<std::string> lines;
  // The file's closing CR LF brings `at` to exactly bytes.size(), which ends the loop.
  for (std::size_t at = 0; at < bytes.size(); at = bytes.find("\r\n", at) + 2)
    lines.push_back(bytes.substr(at, bytes.find("\r\n", at) - at));
  const CellRows rows = display_file_rows(lines);
  ASSERT_EQ(rows.size(), 11u);
  const auto text_of = [](const std::vector<Cell>& row) {
    std::string text;
    for (const Cell& cell : row) text += static_cast<char>(cell.code);
    return text;
  };
  // Neighbouring cells of one colour count once, and a code with no character after it leaves no
  // colour.
  const auto colours_of = [](const std::vector<Cell>& row) {
    std::vector<int> colours;
    for (const Cell& cell : row)
      if (colours.empty() || colours.back() != cell.attribute) colours.push_back(cell.attribute);
    return colours;
  };
  const struct {
    std::size_t row;
    std::string text;
    std::vector<int> colours;
  } cases[] = {
      {0, "", {}},
      {3, "\xDA" + std::string(33, '\xC4') + "\xBF", {0x1E}},
      {4, "\xB3GagWIRE - PCBoard Joke of the day\xB3", {0x1E}},
      {5, "\xC0" + std::string(33, '\xC4') + "\xD9", {0x1E}},
      {7, "Why?", {0x0A}},
      {8, "        Because.", {0x0E, 0x9C}},
      {9, "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(rows[c.row]), c.text) << "row " << c.row;
    EXPECT_EQ(colours_of(rows[c.row]), c.colours) << "row " << c.row;
  }
}

}  // namespace
}  // namespace gagwire
