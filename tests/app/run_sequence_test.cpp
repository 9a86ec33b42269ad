/*
 * Runs the program's passes against in-memory files and a cell screen, then checks the counter,
 * the display file, the screen rows and the failure number they leave. Each test fills the files
 * by name, calls go once on a fresh fixture, and reads the results from the fixture's members,
 * since go catches the run's error instead of letting it escape.
 */
#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

// Two jokes of two lines each, then the end line, so a counter of 3 is already past the list.
constexpr char kJokes[] = "one A\r\none B\r\ntwo A\r\ntwo B\r\nJuM BoTaRi\r\n";

// Rows and columns count from 1; callers search the text, so centring or padding does not matter.
std::string row_text(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= Screen::kColumns; ++column)
    text += static_cast<char>(screen.cell(row, column).code);
  return text;
}

struct Passes {
  MemoryFileSystem fs;
  Screen screen;
  std::uint16_t failure = 0;

  // After a RunError the returned Site stays zeroed and failure holds the number; 0 means the
  // passes ended normally.
  Site go(const std::string& command_line) {
    TextFile files(fs);
    Site end{};
    try {
      end = run_passes(command_line, screen, files);
      // Only the end sequence is left to close files: the data file has
      // been closed by every mode already.
      EXPECT_FALSE(files.any_open());
    } catch (const RunError& error) {
      failure = error.number;
    }
    return end;
  }
};

TEST(RunSequenceTest, RestartShowsPairOneOnAFreshScreen) {
  Passes run;
  run.fs.files["GAGWIRE.CNT"].bytes = " 3 \r\n";
  run.fs.files["GAGWIRE.DAT"].bytes = kJokes;
  run.go("");
  EXPECT_EQ(run.failure, 0);
  EXPECT_EQ(run.fs.files["GAGWIRE.CNT"].bytes, " 2 \r\n");
  EXPECT_NE(row_text(run.screen, 5).find("one A"), std::string::npos);
  EXPECT_NE(row_text(run.screen, 10).find("one B"), std::string::npos);
  EXPECT_EQ(run.fs.open_handles(), 0);
}

// Counter 5 is past the end, so the run restarts at 1 and moves on to 2; the second pass meets the
// end again and fails instead of looping.
TEST(RunSequenceTest, ListWithoutJokesFailsAfterOneRestart) {
  Passes run;
  run.fs.files["GAGWIRE.CNT"].bytes = " 5 \r\n";
  run.fs.files["GAGWIRE.DAT"].bytes = "JuM BoTaRi\r\n";
  run.go("");
  EXPECT_EQ(run.failure, kInputPastEndOfFile);
  EXPECT_EQ(run.fs.files["GAGWIRE.CNT"].bytes, " 2 \r\n");
  // Looked up with count, because indexing would create the entry.
  EXPECT_FALSE(run.fs.files.count("GAGWIRE.PCB"));
}

TEST(RunSequenceTest, EachModeEndsAtItsOwnStep) {
  struct Case {
    const char* command_line;
    bool display_file;
    const char* counter_after;
  } cases[] = {{"", true, " 2 \r\n"}, {"/nobbs", false, " 2 \r\n"}, {"/r", false, " 1 \r\n"}};
  // Starting at 0 makes the first mode's offset have to be nonzero; each later one is compared
  // with the mode before it.
  std::uint16_t previous_offset = 0;
  for (const Case& c : cases) {
    Passes run;
    run.fs.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
    run.fs.files["GAGWIRE.DAT"].bytes = kJokes;
    Site end = run.go(c.command_line);
    EXPECT_EQ(run.failure, 0) << c.command_line;
    EXPECT_EQ(run.fs.files.count("GAGWIRE.PCB") == 1, c.display_file) << c.command_line;
    EXPECT_EQ(run.fs.files["GAGWIRE.CNT"].bytes, c.counter_after) << c.command_line;
    EXPECT_NE(end.offset, previous_offset) << c.command_line;
    previous_offset = end.offset;
  }
}

TEST(RunSequenceTest, ResetNeedsNoDataFile) {
  Passes run;
  run.go(" /R");
  EXPECT_EQ(run.failure, 0);
  EXPECT_EQ(run.fs.files["GAGWIRE.CNT"].bytes, " 1 \r\n");
  // The counter is written without reading the old one.
  EXPECT_EQ(run.fs.calls(MemoryFileSystem::Call::kOpenForReading), 0);
}

}  // namespace
}  // namespace gagwire
