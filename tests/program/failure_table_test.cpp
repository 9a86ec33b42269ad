// One table of failures, run on the built programs of every host (here,
// and under wine and qemu-user from the cross builds): each row must give
// the same failure report and address, the same exit status, the same line
// on standard error but for the host's own words for its error, and leave
// the same files. A directory where a file belongs is among them, and a
// device in the counter's place: every host refuses them at the open.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/run_sites.h"
#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::report;
using testing::TempDir;

// Stands in a Files map where a file's bytes would be. make_files turns it into an empty directory
// and files_in turns a directory back into it, so the states before and after a run compare as
// plain maps. No row may use this text as real file contents.
constexpr char kDirectory[] = "<directory>";
// A link to the null device, which every host takes for the device.
constexpr char kNullDevice[] = "<link to /dev/null>";
// Two jokes of two lines each, every line ended by CR LF, then the line that closes the list. The
// rows that need a good list share it.
constexpr char kJokes[] =
    "First of one\r\nsecond of one\r\nFirst of two\r\nsecond of two\r\n"
    "JuM BoTaRi\r\n";

using Files = std::map<std::string, std::string>;

// The board's files of a row, a directory standing for kDirectory.
void make_files(const TempDir& dir, const Files& files) {
  // The markers are compared by content, since `bytes` is a std::string, and anything that is not
  // a marker is written out as the file's bytes. The directory must not hold these names yet:
  // creating a link over an existing name throws.
  for (const auto& [name, bytes] : files) {
    if (bytes == kDirectory) {
      std::filesystem::create_directory(dir.file(name));
    } else if (bytes == kNullDevice) {
      // A link does the work of a device node here, because making a real node needs root.
      std::filesystem::create_symlink("/dev/null", dir.file(name));
    } else {
      dir.write(name, bytes);
    }
  }
}

// The inverse of make_files: reads the directory back into the same map form, markers included. It
// looks at the top level only, so whatever lies inside a subdirectory does not show in the result.
Files files_in(const TempDir& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // The link has to be recognised before the entry is read, because reading follows links and
    // the null device reads as empty: it would pass for an empty file. read_symlink gives the
    // stored target, not a resolved path, so it equals the text that make_files put there.
    if (entry.is_symlink() && std::filesystem::read_symlink(entry.path()) == "/dev/null") {
      files[name] = kNullDevice;
    } else {
      files[name] = entry.is_directory() ? kDirectory : dir.read(name);
    }
  }
  return files;
}

// Whether `line` is `pattern`, in which one '*' stands for the host's own
// words for its error (any text of one line).
::testing::AssertionResult matches(const std::string& line, const std::string& pattern) {
  // Only the first '*' is a wildcard; a later one would have to match itself. A pattern without
  // one, the empty pattern included, must equal the whole text.
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) {
    if (line == pattern) return ::testing::AssertionSuccess();
  } else {
    const std::string before = pattern.substr(0, star);
    const std::string after = pattern.substr(star + 1);
    // The strict size test comes first for two reasons. It demands at least one character for the
    // '*', and it keeps the two ends from overlapping: for "ab*ba" the line "aba" starts and ends
    // rightly, but 3 is not above 4, so it fails. It also keeps the subtraction below from
    // wrapping. The newline search then stops an additional line of output from hiding in the
    // host's words.
    if (line.size() > before.size() + after.size() && line.starts_with(before) &&
        line.ends_with(after) &&
        line.substr(before.size(), line.size() - before.size() - after.size()).find('\n') ==
            std::string::npos)
      return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "'" << line << "' is not '" << pattern << "'";
}

// A run stores the next counter before it opens the list, so a row that starts at 2 and fails at
// the list or the display file ends at 3. A row that fails on the counter itself leaves it as it
// was.
constexpr char kCounterTwo[] = " 2 \r\n";
constexpr char kCounterThree[] = " 3 \r\n";

// Each row pairs a starting directory with the one failure it must cause. `before` and `after`
// differ at most in the counter, which shows how far the run got before it stopped.
TEST(FailureTableTest, TheRunFailsAlikeOnEveryHost) {
  // One line with neither a second line nor the closing line, so counter 1 selects a joke that
  // breaks off halfway.
  const std::string kDataOnly = "Only a first line\r\n";
  // The member `report` does not hide the function of that name in the rows below, since the
  // initialisers stand outside the struct's scope.
  struct Case {
    const char* name;
    const char* option;
    Files before;
    std::string report;  // the end of standard output
    std::string errors;  // with '*' for the host's words
    Files after;         // GAGWIRE.LCK aside
  } cases[] = {
      {"no counter file",
       "",
       {{"GAGWIRE.DAT", kJokes}},
       report(kFileNotFound, site::kReadCounterOpen),
       "gagwire: GAGWIRE.CNT: * (create it with 'gagwire /R')\n",
       {{"GAGWIRE.DAT", kJokes}}},
      {"no joke list",
       "",
       {{"GAGWIRE.CNT", kCounterTwo}},
       report(kFileNotFound, site::kSelectOpen),
       "gagwire: GAGWIRE.DAT: * (make one with 'gagwire-admin import')\n",
       {{"GAGWIRE.CNT", kCounterThree}}},
      {"a directory for the joke list",
       "",
       {{"GAGWIRE.CNT", kCounterTwo}, {"GAGWIRE.DAT", kDirectory}},
       report(kPathFileAccessError, site::kSelectOpen),
       "gagwire: GAGWIRE.DAT: * (something other than a file stands in its place)\n",
       {{"GAGWIRE.CNT", kCounterThree}, {"GAGWIRE.DAT", kDirectory}}},
      {"a directory for the counter",
       "",
       {{"GAGWIRE.CNT", kDirectory}, {"GAGWIRE.DAT", kJokes}},
       report(kPathFileAccessError, site::kReadCounterOpen),
       "gagwire: GAGWIRE.CNT: * (something other than a file stands in its place)\n",
       {{"GAGWIRE.CNT", kDirectory}, {"GAGWIRE.DAT", kJokes}}},
      {"a directory for the counter, reset",
       "/R",
       {{"GAGWIRE.CNT", kDirectory}},
       report(kPathFileAccessError, site::kWriteCounterOpen),
       "gagwire: GAGWIRE.CNT: * (something other than a file stands in its place)\n",
       {{"GAGWIRE.CNT", kDirectory}}},
      {"the null device for the counter",
       "",
       {{"GAGWIRE.CNT", kNullDevice}, {"GAGWIRE.DAT", kJokes}},
       report(kPathFileAccessError, site::kReadCounterOpen),
       "gagwire: GAGWIRE.CNT: * (something other than a file stands in its place)\n",
       {{"GAGWIRE.CNT", kNullDevice}, {"GAGWIRE.DAT", kJokes}}},
      {"the null device for the counter, reset",
       "/R",
       {{"GAGWIRE.CNT", kNullDevice}},
       report(kPathFileAccessError, site::kWriteCounterOpen),
       "gagwire: GAGWIRE.CNT: * (something other than a file stands in its place)\n",
       {{"GAGWIRE.CNT", kNullDevice}}},
      {"a directory for the display file",
       "",
       {{"GAGWIRE.CNT", kCounterTwo}, {"GAGWIRE.DAT", kJokes}, {"GAGWIRE.PCB", kDirectory}},
       report(kPathFileAccessError, site::kDisplayOpen),
       "gagwire: GAGWIRE.PCB: * (something other than a file stands in its place)\n",
       {{"GAGWIRE.CNT", kCounterThree}, {"GAGWIRE.DAT", kJokes}, {"GAGWIRE.PCB", kDirectory}}},
      {"a list that ends inside a joke",
       "",
       {{"GAGWIRE.CNT", " 1 \r\n"}, {"GAGWIRE.DAT", kDataOnly}},
       report(kInputPastEndOfFile, site::kSelectSecondLine),
       "gagwire: GAGWIRE.DAT: the list ends inside joke 1, which has only one line (a joke has "
       "two lines)\n",
       {{"GAGWIRE.CNT", kCounterTwo}, {"GAGWIRE.DAT", kDataOnly}}},
      {"a list with LF line ends",
       "",
       {{"GAGWIRE.CNT", " 1 \r\n"}, {"GAGWIRE.DAT", "one\ntwo\nJuM BoTaRi\n"}},
       report(kInputPastEndOfFile, site::kSelectSecondLine),
       "gagwire: GAGWIRE.DAT: its lines end in LF alone, so the whole list reads as one line "
       "(convert it with 'gagwire-admin import')\n",
       {{"GAGWIRE.CNT", kCounterTwo}, {"GAGWIRE.DAT", "one\ntwo\nJuM BoTaRi\n"}}},
      {"a counter too large",
       "",
       {{"GAGWIRE.CNT", "1E+39\r\n"}, {"GAGWIRE.DAT", kJokes}},
       report(kOverflow, site::kReadCounterStore),
       "gagwire: GAGWIRE.CNT: the counter is too large a number (set it with 'gagwire /R')\n",
       {{"GAGWIRE.CNT", "1E+39\r\n"}, {"GAGWIRE.DAT", kJokes}}},
  };
  // The checks are EXPECTs, so one failing row does not keep the later ones from running; the
  // trace names the row in each message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    make_files(dir, c.before);
    // An empty option means no argument at all, not an empty one.
    testing::ChildSetup setup = testing::gagwire_setup(
        c.option[0] ? std::vector<std::string>{c.option} : std::vector<std::string>{}, dir.path());
    setup.capture_errors = true;
    const testing::ChildResult run = testing::run_child(setup);
    EXPECT_EQ(run.exit_status, 1);
    // Only the end of standard output is compared, as the run may print screen text before its
    // report. Standard error is compared whole, so a stray extra line there fails the row.
    EXPECT_TRUE(run.output.ends_with(c.report)) << run.output.substr(run.output.size() - 80);
    EXPECT_TRUE(matches(testing::lf_text(run.errors), c.errors));
    Files after = files_in(dir);
    // erase does two jobs: its count of 1 proves that the run left a lock file, even where the
    // counter could not be opened, and removing the entry lets the rest compare with `after`,
    // which leaves it out.
    EXPECT_EQ(after.erase("GAGWIRE.LCK"), 1u) << "the run took no lock";
    // Names and bytes must both agree, so a leftover temporary file or an unexpected display file
    // fails the row as an additional entry.
    EXPECT_EQ(after, c.after);
  }
}

// Here both output streams are matched whole and either may hold a '*', because the companion
// names the host's error on standard output in some commands and on standard error in others.
TEST(FailureTableTest, TheCompanionFailsAlikeOnEveryHost) {
  // Shared by check, export and next, to show how each of them tells of the same obstacle.
  const Files kListADirectory = {{"GAGWIRE.CNT", " 1 \r\n"}, {"GAGWIRE.DAT", kDirectory}};
  // There is no `after` field: none of these commands may change a file, so `before` serves as the
  // expected state too.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Files before;
    std::string output;
    std::string errors;
    int exit_status;
  } cases[] = {
      {"check, a directory for the list",
       {"check"},
       kListADirectory,
       "GAGWIRE.CNT: the next run fails with \"Path/File access error\": GAGWIRE.DAT: * "
       "(something other than a file stands in its place)\n",
       "gagwire-admin: GAGWIRE.DAT: error: cannot open the file: * (something other than a file "
       "stands in its place)\n",
       1},
      {"export, a directory for the list",
       {"export"},
       kListADirectory,
       "",
       "gagwire-admin: GAGWIRE.DAT: cannot open it: * (something other than a file stands in its "
       "place)\n",
       1},
      {"next, a directory for the list",
       {"next"},
       kListADirectory,
       "run 1 fails with \"Path/File access error\": GAGWIRE.DAT: * (something other than a "
       "file stands in its place); counter 1, then 2\n",
       "",
       1},
      {"preview, a directory for the display file",
       {"preview", "--color=never"},
       {{"GAGWIRE.PCB", kDirectory}},
       "",
       "gagwire-admin: GAGWIRE.PCB: cannot open it: * (something other than a file stands in its "
       "place)\n",
       1},
      {"import, the null device for the backup",
       {"import", "jokes.txt"},
       {{"GAGWIRE.CNT", " 1 \r\n"},
        {"GAGWIRE.DAT", kJokes},
        {"GAGWIRE.BAK", kNullDevice},
        {"jokes.txt", "New\nJoke\n"}},
       "jokes.txt: 1 paragraph: 1 taken (none written)\n"
       "GAGWIRE.DAT: nothing written, the file is left as it was\n",
       "gagwire-admin: GAGWIRE.BAK: * (something other than a file stands in its place)\n",
       1},
      {"check, no list",
       {"check"},
       {{"GAGWIRE.CNT", " 1 \r\n"}},
       "GAGWIRE.CNT: the next run fails with \"File not found\": GAGWIRE.DAT: * (make one with "
       "'gagwire-admin import')\n",
       "gagwire-admin: GAGWIRE.DAT: error: cannot open the file: * (make one with 'gagwire-admin "
       "import')\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    make_files(dir, c.before);
    const testing::ChildResult run =
        testing::run_child(testing::gagwire_admin_setup(c.args, dir.path()));
    EXPECT_EQ(run.exit_status, c.exit_status);
    // An empty pattern demands silence: export must print nothing on standard output when it
    // fails, and next nothing on standard error, since its forecast already carries the message.
    EXPECT_TRUE(matches(testing::lf_text(run.output), c.output));
    EXPECT_TRUE(matches(testing::lf_text(run.errors), c.errors));
    Files after = files_in(dir);
    // Unlike in the run's table the count is ignored, so a row passes whether or not its command
    // leaves a lock file.
    after.erase("GAGWIRE.LCK");
    // For import this means that the old list, the link in the backup's place and jokes.txt all
    // survive, and no new file is left beside them.
    EXPECT_EQ(after, c.before) << "the companion changed a file";
  }
}

}  // namespace
}  // namespace gagwire
