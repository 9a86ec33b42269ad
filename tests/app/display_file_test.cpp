/*
 * Checks the bytes that write_display_file leaves in GAGWIRE.PCB for a joke pair, and the line
 * lengths at which it fails. display_file_for writes on a fresh in-memory file system and returns
 * the contents, which the tests compare whole or in part. The length test calls the writer
 * directly because it has to catch RunError.
 */
#include "app/display_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/expected_output.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

const std::string kHeading = testing::display_heading();

std::string display_file_for(JokePair pair, const std::string& old = "") {
  MemoryFileSystem fs;
  if (!old.empty()) fs.files["GAGWIRE.PCB"].bytes = old;
  TextFile files(fs);
  write_display_file(files, pair);
  // `files` is still alive here, so the writer itself must have closed its handle.
  EXPECT_EQ(fs.open_handles(), 0);
  return fs.files.at("GAGWIRE.PCB").bytes;
}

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
    // Only the first line is trimmed, and only of spaces: " \t x \t " becomes "\t x \t", while "
    // kept  " stays whole.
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
    // `end` is at the CR, so the 47 bytes leave out the line end.
    EXPECT_EQ(end - start, 47u) << "line " << line;
    start = end + 2;
  }
}

TEST(DisplayFileTest, ReplacesLongerOldContents) {
  std::string file = display_file_for({"a", "b"}, std::string(5000, 'z'));
  EXPECT_EQ(file.find('z'), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 8), "@X07\r\n\r\n");
}

// Each joke line may reach 32767 bytes with its codes. The first carries 12 bytes of them (@X0A,
// @X70, @X07), so 32755 fits and 32756 fails; the second carries 8 (@X0E, @X07), so 32759 fits and
// 32760 fails.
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
  }
}

}  // namespace
}  // namespace gagwire
