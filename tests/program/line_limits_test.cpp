// Lines at and past the line limit, a huge data file without any line end,
// and files made only of NUL or LF bytes, on the built program: each ends
// as the line rules say, in memory bounded by one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_sites.h"
#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/temp_dir.h"
#include "textio/failure_report.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::TempDir;

constexpr std::size_t kLongest = 32766;
constexpr char kMarker[] = "JuM BoTaRi\r\n";

using testing::display_heading;
using testing::report;

// Writes `size` bytes of `byte` to `path` a megabyte at a time, so the test
// itself never holds the file.
void write_filled(const std::string& path, std::size_t size, char byte) {
  const std::string chunk(1 << 20, byte);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t left = size; left > 0;) {
    std::size_t n = std::min(left, chunk.size());
    out.write(chunk.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
}

TEST(FaultLineLimitTest, LinesAtTheLimit) {
  const std::string longest(kLongest, 'j');
  const std::string too_long(kLongest + 1, 'j');
  struct Case {
    const char* name;
    const char* option;
    std::string counter;
    std::string jokes;
    std::string output_end;  // "" for a normal end
    std::string counter_after;
    std::string display_after;  // "<missing>" when none is written
  } cases[] = {
      {"longest first line, no-board run", "/NOBBS", " 1 \r\n", longest + "\r\npunch\r\n" + kMarker,
       "", " 2 \r\n", "<missing>"},
      // Read whole, the line is too long to be joined with its colour
      // codes; the display file keeps the heading the end sequence wrote.
      {"longest first line, normal run", "", " 1 \r\n", longest + "\r\npunch\r\n" + kMarker,
       report(kIllegalFunctionCall, site::kDisplayJoinFirst), " 2 \r\n", display_heading()},
      {"longest second line, normal run", "", " 1 \r\n", "first\r\n" + longest + "\r\n" + kMarker,
       report(kIllegalFunctionCall, site::kDisplayJoinSecond), " 2 \r\n",
       display_heading() + "@X0Afirst@X70@X07\r\n"},
      {"first line too long", "", " 1 \r\n", too_long + "\r\npunch\r\n" + kMarker,
       report(kIllegalFunctionCall, site::kSelectFirstLine), " 2 \r\n", "<missing>"},
      {"second line too long", "/NOBBS", " 1 \r\n", "first\r\n" + too_long + "\r\n" + kMarker,
       report(kIllegalFunctionCall, site::kSelectSecondLine), " 2 \r\n", "<missing>"},
      // NUL bytes do not count towards the limit.
      {"too long but for its NUL bytes", "/NOBBS", " 1 \r\n",
       longest + std::string(100, '\0') + "\r\npunch\r\n" + kMarker, "", " 2 \r\n", "<missing>"},
      {"longest counter line", "", std::string(kLongest - 1, ' ') + "1\r\n",
       "first\r\npunch\r\n" + std::string(kMarker), "", " 2 \r\n",
       display_heading() + "@X0Afirst@X70@X07\r\n@X0Epunch@X07\r\n@X07\r\n\r\n"},
      {"counter line too long", "", std::string(kLongest, ' ') + "1\r\n",
       "first\r\npunch\r\n" + std::string(kMarker),
       report(kIllegalFunctionCall, site::kReadCounterLine), std::string(kLongest, ' ') + "1\r\n",
       "<missing>"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("GAGWIRE.CNT", c.counter);
    dir.write("GAGWIRE.DAT", c.jokes);
    ChildResult result = testing::run_child(testing::gagwire_setup({c.option}, dir.path()));
    EXPECT_EQ(result.exit_status, c.output_end.empty() ? 0 : 1) << c.name;
    if (c.output_end.empty()) {
      EXPECT_EQ(result.output.find(" in module "), std::string::npos) << c.name;
    } else {
      EXPECT_TRUE(result.output.ends_with(c.output_end)) << c.name;
    }
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), c.counter_after) << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), c.display_after) << c.name;
  }
}

TEST(FaultLineLimitTest, HugeAndDegenerateFilesEndAsTheLineRulesSayInBoundedMemory) {
  constexpr std::size_t kHuge = 100 << 20;
  // The peak of a run on small files: the program itself, and the test
  // process it is forked from.
  long baseline_kb;
  {
    TempDir dir;
    dir.write("GAGWIRE.CNT", " 1 \r\n");
    dir.write("GAGWIRE.DAT", std::string("a\r\nb\r\n") + kMarker);
    ChildResult result = testing::run_child(testing::gagwire_setup({"/NOBBS"}, dir.path()));
    ASSERT_EQ(result.exit_status, 0);
    baseline_kb = result.peak_rss_kb;
  }

  struct Case {
    const char* name;
    const char* file;  // the file filled, the other one is small
    std::size_t size;
    char byte;
    std::string report;
    const char* counter_after;  // nullptr: the counter file is the one filled
  } cases[] = {
      {"100 MB data file without a line end", "GAGWIRE.DAT", kHuge, 'x',
       report(kIllegalFunctionCall, site::kSelectFirstLine), " 2 \r\n"},
      {"100 MB counter file without a line end", "GAGWIRE.CNT", kHuge, '7',
       report(kIllegalFunctionCall, site::kReadCounterLine), nullptr},
      // Every byte is dropped: the first line is empty, the second is past the end.
      {"100 MB data file of NUL bytes", "GAGWIRE.DAT", kHuge, '\0',
       report(kInputPastEndOfFile, site::kSelectSecondLine), " 2 \r\n"},
      {"data file of LF bytes, longer than a line", "GAGWIRE.DAT", kLongest + 1000, '\n',
       report(kIllegalFunctionCall, site::kSelectFirstLine), " 2 \r\n"},
      // LF bytes alone end no line: the whole file is the first line.
      {"data file of LF bytes, shorter than a line", "GAGWIRE.DAT", 1000, '\n',
       report(kInputPastEndOfFile, site::kSelectSecondLine), " 2 \r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("GAGWIRE.CNT", " 1 \r\n");
    dir.write("GAGWIRE.DAT", std::string("a\r\nb\r\n") + kMarker);
    if (c.byte == '\0') {
      dir.write(c.file, "");
      std::filesystem::resize_file(dir.file(c.file), c.size);  // sparse: all NUL
    } else {
      write_filled(dir.file(c.file), c.size, c.byte);
    }
    ChildResult result = testing::run_child(testing::gagwire_setup({"/NOBBS"}, dir.path()));
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(result.output.ends_with(c.report)) << c.name;
    if (c.counter_after) {
      EXPECT_EQ(dir.read("GAGWIRE.CNT"), c.counter_after) << c.name;
    } else {
      EXPECT_EQ(std::filesystem::file_size(dir.file("GAGWIRE.CNT")), c.size) << c.name;
    }
    // One line is at most 32 KB; anything near the file's size would show.
    EXPECT_LT(result.peak_rss_kb, baseline_kb + 8 * 1024) << c.name;
  }
}

}  // namespace
}  // namespace gagwire
