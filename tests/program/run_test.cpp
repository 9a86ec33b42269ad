// The built program run in scratch directories, standard input from
// /dev/null and standard output to a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::TempDir;
using ProgramResult = testing::ChildResult;

// Starts the built program as a child process in a scratch directory and compares its exit status,
// its two output streams and the files left behind with exact expected bytes. A test first writes
// the counter, the joke list and sometimes an old display file, then runs the program through
// run_gagwire, which also captures standard error. Since a run rewrites the counter, table cases
// get a fresh directory each, while the sample list test keeps one directory so that each run
// continues from the last. Expected failure texts come from the local report helper, whose address
// argument tells apart the steps at which a run can stop.
ProgramResult run_gagwire(const std::vector<std::string>& args, const std::string& directory) {
  testing::ChildSetup setup = testing::gagwire_setup(args, directory);
  setup.capture_errors = true;
  return testing::run_child(setup);
}

// Holds three jokes, so counters 1 to 3 pick a joke and 4 is the first value past the list. Tests
// that expect a restart depend on that count.
constexpr const char* kJokes = testing::kThreeJokesWithBlanks;

std::string display_file(const std::string& first, const std::string& second) {
  return testing::display_file_for(first, second);
}

// Message and address are spelled out by the callers as literals, so a changed address in the
// program fails here. report("Overflow", "1A2F:0194") gives "Overflow in module GAGWIRE  at
// address 1A2F:0194" between two CR LF pairs, with two blanks before "at".
std::string report(const std::string& message, const std::string& location) {
  return "\r\n" + message + " in module GAGWIRE  at address " + location + "\r\n";
}

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap to a huge position and compare would throw std::out_of_range instead of giving false.
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(RunEndToEndTest, NormalRunAdvancesCounterAndWritesDisplayFile) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 2 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  // The old display file is made long on purpose: if the program wrote over its start without
  // cutting off the rest, the leftover x bytes would break the comparison below.
  dir.write("GAGWIRE.PCB", std::string(4000, 'x'));
  ProgramResult result = run_gagwire({}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n");
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), display_file("Second two", "  Punch two  "));
  // The screen shows the first line with its surrounding blanks, while the display file above is
  // expected from the text without them.
  EXPECT_NE(result.output.find("  Second two  "), std::string::npos);
  // These words stand in each failure report, so their absence shows that the run ended normally.
  EXPECT_EQ(result.output.find(" in module "), std::string::npos);
  EXPECT_EQ(result.errors, "");
}

TEST(RunEndToEndTest, NoBoardRunLeavesDisplayFileAlone) {
  // The option is accepted in either case and with a blank in front. No display file exists
  // beforehand, so finding none afterwards proves that the run did not write one.
  for (const char* option : {"/NOBBS", "/nobbs", " /NoBbS"}) {
    TempDir dir;
    dir.write("GAGWIRE.CNT", " 1 \r\n");
    dir.write("GAGWIRE.DAT", kJokes);
    ProgramResult result = run_gagwire({option}, dir.path());
    EXPECT_EQ(result.exit_status, 0) << option;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n") << option;
    EXPECT_FALSE(dir.exists("GAGWIRE.PCB")) << option;
    EXPECT_NE(result.output.find("Punch one"), std::string::npos) << option;
  }
}

// The directory starts empty, so a reset can succeed only if it needs neither the counter nor the
// list. The table also fixes how the option is matched: an empty argument or a blank before it is
// ignored, but a blank after it, or another option in front, makes the run a normal one.
TEST(RunEndToEndTest, ResetRunWritesOneWithoutReading) {
  struct Case {
    std::vector<std::string> args;
    bool reset;
  } cases[] = {{{"/R"}, true},     {{"/r"}, true},   {{" /r"}, true},
               {{"", "/R"}, true}, {{"/R "}, false}, {{"/NOBBS", "/R"}, false}};
  for (const Case& c : cases) {
    TempDir dir;
    ProgramResult result = run_gagwire(c.args, dir.path());
    if (c.reset) {
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 1 \r\n");
      EXPECT_NE(result.output.find("GagWIRE counter reset to 1"), std::string::npos);
    } else {
      // A normal run: the counter file is missing.
      EXPECT_EQ(result.exit_status, 1);
      // A normal run that finds no counter must fail without creating one.
      EXPECT_FALSE(dir.exists("GAGWIRE.CNT"));
    }
  }
}

TEST(RunEndToEndTest, CounterPastTheListRestartsAtPairOne) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 4 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  ProgramResult result = run_gagwire({}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  // Counter 4 lies past the three jokes, so the run falls back to joke 1 and stores 1 + 1 = 2, not
  // 4 + 1 = 5.
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), display_file("First one", "Punch one"));
}

TEST(RunEndToEndTest, CounterBelowOneGivesAnEmptyPair) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", "abc\r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  ProgramResult result = run_gagwire({}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  // Text without a number counts as 0 and is no error: the run stores 0 + 1 = 1 and shows two
  // empty lines, so the next run starts at joke 1.
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 1 \r\n");
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), display_file("", ""));
}

// The counter left behind shows the order of work: failures while reading the counter leave it as
// it was, while failures in the list find it already advanced. The address shows where the list
// gave out: counter 2 over the lines a, b, c finds c but no second line (0284), and counter 3 over
// a, b lacks even the first line (0259).
TEST(RunEndToEndTest, FailuresReportExactlyAndExitOne) {
  struct Case {
    const char* name;
    const char* counter;  // nullptr: no file
    const char* data;
    std::string report;
    const char* counter_after;
  } cases[] = {
      {"missing counter", nullptr, kJokes, report("File not found", "1A2F:0148"), "<missing>"},
      {"empty counter", "", kJokes, report("Input past end of file", "1A2F:0163"), ""},
      {"missing data", " 1 \r\n", nullptr, report("File not found", "1A2F:0231"), " 2 \r\n"},
      {"data too short", " 2 \r\n", "a\r\nb\r\nc\r\n",
       report("Input past end of file", "1A2F:0284"), " 3 \r\n"},
      {"no marker", " 3 \r\n", "a\r\nb\r\n", report("Input past end of file", "1A2F:0259"),
       " 4 \r\n"},
      {"empty list", " 1 \r\n", "JuM BoTaRi\r\n", report("Input past end of file", "1A2F:02A6"),
       " 2 \r\n"},
      {"counter overflow", "1E39\r\n", kJokes, report("Overflow", "1A2F:0194"), "1E39\r\n"},
      {"type mismatch", "3.0%\r\n", kJokes, report("Type mismatch", "1A2F:0186"), "3.0%\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.counter) dir.write("GAGWIRE.CNT", c.counter);
    if (c.data) dir.write("GAGWIRE.DAT", c.data);
    ProgramResult result = run_gagwire({}, dir.path());
    EXPECT_EQ(result.exit_status, 1) << c.name;
    // Only the end is compared, because screen output may come before the report. The whole output
    // is printed if the check fails.
    EXPECT_TRUE(ends_with(result.output, c.report)) << c.name << ": " << result.output;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), c.counter_after) << c.name;
    // All these failures strike before the display file is opened, so none may appear.
    EXPECT_FALSE(dir.exists("GAGWIRE.PCB")) << c.name;
  }
}

TEST(RunEndToEndTest, SampleListWalksThroughAndWraps) {
  TempDir dir;
  // The examples are copied into the scratch directory, so the runs advance the copy and leave the
  // source tree unchanged.
  dir.write("GAGWIRE.DAT", testing::read_file(GAGWIRE_SOURCE_DIR "/examples/GAGWIRE.DAT"));
  dir.write("GAGWIRE.CNT", testing::read_file(GAGWIRE_SOURCE_DIR "/examples/GAGWIRE.CNT"));
  for (int run = 1; run <= 31; ++run) {
    ProgramResult result = run_gagwire({"/NOBBS"}, dir.path());
    // ASSERT stops at the first failed run, since each run takes its counter from the one before
    // and later results would mean nothing.
    ASSERT_EQ(result.exit_status, 0) << "run " << run;
  }
  // 30 jokes: the 31st run met the marker and showed joke 1 again.
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
}

// Each failure that a sysop can meet is told once more on standard error,
// after the report on standard output, which stays as it is.
TEST(RunEndToEndTest, StandardErrorTellsWhichFileAndWhy) {
  const std::string long_line(40000, 'w');
  struct Case {
    const char* name;
    const char* counter;  // nullptr: no file
    std::string data;     // "-": no file
    std::string report;
    std::string errors;
  } cases[] = {
      {"missing counter", nullptr, kJokes, report("File not found", "1A2F:0148"),
       "gagwire: GAGWIRE.CNT: No such file or directory (create it with 'gagwire /R')\n"},
      {"empty counter", "", kJokes, report("Input past end of file", "1A2F:0163"),
       "gagwire: GAGWIRE.CNT: the file holds no line (set it with 'gagwire /R')\n"},
      {"missing list", " 1 \r\n", "-", report("File not found", "1A2F:0231"),
       "gagwire: GAGWIRE.DAT: No such file or directory (make one with 'gagwire-admin import')\n"},
      {"lines ended by LF alone", " 1 \r\n", "one\ntwo\nJuM BoTaRi\n",
       report("Input past end of file", "1A2F:0284"),
       "gagwire: GAGWIRE.DAT: its lines end in LF alone, so the whole list reads as one line "
       "(convert it with 'gagwire-admin import')\n"},
      {"the list ends inside a joke", " 2 \r\n", "a\r\nb\r\nc\r\n",
       report("Input past end of file", "1A2F:0284"),
       "gagwire: GAGWIRE.DAT: the list ends inside joke 2, which has only one line "
       "(a joke has two lines)\n"},
      {"no end marker", " 3 \r\n", "a\r\nb\r\nc\r\nd\r\n",
       report("Input past end of file", "1A2F:0259"),
       "gagwire: GAGWIRE.DAT: the list ends before joke 3 without the end marker "
       "(end the list with the line 'JuM BoTaRi')\n"},
      {"no joke at all", " 1 \r\n", "JuM BoTaRi\r\n", report("Input past end of file", "1A2F:02A6"),
       "gagwire: GAGWIRE.DAT: the list holds no joke: its first line is the end marker\n"},
      {"a line too long", " 2 \r\n", "a\r\nb\r\n" + long_line + "\r\nc\r\n",
       report("Illegal function call", "1A2F:0259"),
       "gagwire: GAGWIRE.DAT: line 3 is 32,767 bytes long or longer\n"},
      {"counter too large", "1E39\r\n", kJokes, report("Overflow", "1A2F:0194"),
       "gagwire: GAGWIRE.CNT: the counter is too large a number (set it with 'gagwire /R')\n"},
      {"type suffix", "3.0%\r\n", kJokes, report("Type mismatch", "1A2F:0186"),
       "gagwire: GAGWIRE.CNT: the counter's type suffix (% or &) does not fit its number "
       "(set it with 'gagwire /R')\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.counter) dir.write("GAGWIRE.CNT", c.counter);
    // The data field is a std::string, which cannot hold a null pointer as the counter field does,
    // so "-" stands for a file that is not written.
    if (c.data != "-") dir.write("GAGWIRE.DAT", c.data);
    ProgramResult result = run_gagwire({}, dir.path());
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(ends_with(result.output, c.report)) << c.name << ": " << result.output;
    // Standard error is compared whole, unlike standard output, so a second message or a stray
    // byte fails the case.
    EXPECT_EQ(result.errors, c.errors) << c.name;
  }
}

TEST(RunEndToEndTest, StandardErrorTellsADirectoryInTheDisplayFilesPlace) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  // A directory under the display file's name lets the counter and the list be read normally and
  // makes only the opening of the display file fail.
  std::filesystem::create_directory(dir.file("GAGWIRE.PCB"));
  ProgramResult result = run_gagwire({}, dir.path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(ends_with(result.output, report("Path/File access error", "1A2F:0603")));
  EXPECT_EQ(result.errors,
            "gagwire: GAGWIRE.PCB: Is a directory (something other than a file stands in its "
            "place)\n");
}

// Asking the program about itself changes nothing: no screen, no file,
// no prompt, in a board directory and in an empty one alike.
TEST(RunEndToEndTest, QuestionsAreAnsweredWithoutARun) {
  struct Case {
    std::vector<std::string> args;
    const char* starts;
  } cases[] = {
      {{"--help"}, "Usage: gagwire [/NOBBS | /R]\n"},
      {{"--HELP"}, "Usage: gagwire"},
      {{"-h"}, "Usage: gagwire"},
      {{" /?"}, "Usage: gagwire"},
      {{"-?"}, "Usage: gagwire"},
      {{"--version"}, "gagwire 1.0.0\n"},
      {{"--Version"}, "gagwire 1.0.0\n"},
  };
  for (const Case& c : cases) {
    // With a board present, a run started by mistake would change its files; in an empty directory
    // it would fail for want of a counter. Both would show.
    for (bool board : {true, false}) {
      const std::string label = c.args[0] + (board ? " in a board directory" : " in an empty one");
      TempDir dir;
      if (board) {
        dir.write("GAGWIRE.CNT", " 2 \r\n");
        dir.write("GAGWIRE.DAT", kJokes);
        dir.write("GAGWIRE.PCB", testing::kOldDisplayFile);
      }
      ProgramResult result = run_gagwire(c.args, dir.path());
      EXPECT_EQ(result.exit_status, 0) << label;
      // Text of the host's, in its own line ends.
      EXPECT_TRUE(testing::lf_text(result.output).starts_with(c.starts))
          << label << ": " << result.output;
      EXPECT_EQ(testing::lf_text(result.output).find('\r'), std::string::npos) << label;
      EXPECT_EQ(testing::lf_text(result.output).find("<stray LF>"), std::string::npos) << label;
      EXPECT_EQ(result.errors, "") << label;
      // Every line fits a window of 80 columns without breaking.
      std::istringstream lines(testing::lf_text(result.output));
      for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << label << ": " << line;
      std::size_t files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
      }
      // Counting the entries catches a file created or removed under any name, which the two
      // content checks below would miss.
      EXPECT_EQ(files, board ? 3u : 0u) << label;
      if (board) {
        // A normal run would have advanced this counter to 3.
        EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n") << label;
        EXPECT_EQ(dir.read("GAGWIRE.PCB"), testing::kOldDisplayFile) << label;
      }
    }
  }
  // An answer that cannot be written is a failure, as GNU tools make it.
  for (const char* option : {"--help", "--version"}) {
    TempDir full_dir;
    // Built by hand because run_gagwire offers no way to choose where standard output goes.
    testing::ChildSetup full = testing::gagwire_setup({option}, full_dir.path());
    full.output = testing::ChildSetup::Output::kFull;
    full.capture_errors = true;
    const testing::ChildResult failed = testing::run_child(full);
    EXPECT_EQ(failed.exit_status, 1) << option;
    EXPECT_EQ(testing::lf_text(failed.errors), "gagwire: write error on standard output\n")
        << option;
  }
  // Only the whole option text asks: anything else is a normal run.
  TempDir dir;
  // The directory is empty, so a normal run must stop at the missing counter. That failure proves
  // the two arguments were not taken as a request for help.
  ProgramResult result = run_gagwire({"--help", "me"}, dir.path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.output.find("File not found"), std::string::npos);
}

}  // namespace
}  // namespace gagwire
