// gagwire-admin's command line: help, version, the GNU forms of options and
// of usage errors, and the exit statuses; then the built program itself
// for what only a process has (-C, a failing standard output).

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::ChildResult;
using testing::MemoryFileSystem;

// One joke of two lines and the end marker, in CR LF line ends. It serves both as the bytes an
// import of "Q\nA\n" must write and as the list the built program reads further down, so a change
// here touches both uses.
constexpr char kList[] = "Q\r\nA\r\nJuM BoTaRi\r\n";

// An empty command gives "Try 'gagwire-admin --help'", and "check" gives "Try 'gagwire-admin check
// --help'". The joining space comes with the command, so the short form has no double blank.
std::string try_help(const std::string& command) {
  return "Try 'gagwire-admin" + (command.empty() ? "" : " " + command) +
         " --help' for more information.\n";
}

// The whole error text is compared, so a change of wording, or of the order in which valid
// arguments are listed, has to be made here too. Errors found after the command is known point to
// that command's own help, earlier ones to the general help.
TEST(CommandLineTest, UsageErrorsInTheGnuForm) {
  struct Case {
    std::vector<std::string> args;
    std::string errors;
  } cases[] = {
      {{}, "gagwire-admin: no command given\n" + try_help("")},
      {{"frobnicate"}, "gagwire-admin: 'frobnicate' is not a command\n" + try_help("")},
      {{"--frob"}, "gagwire-admin: unrecognized option '--frob'\n" + try_help("")},
      {{"-C"}, "gagwire-admin: option requires an argument -- 'C'\n" + try_help("")},
      {{"check", "--frob"}, "gagwire-admin: unrecognized option '--frob'\n" + try_help("check")},
      {{"check", "-x"}, "gagwire-admin: invalid option -- 'x'\n" + try_help("check")},
      {{"check", "--strict=yes"},
       "gagwire-admin: option '--strict' doesn't allow an argument\n" + try_help("check")},
      {{"check", "A.DAT", "B.DAT"},
       "gagwire-admin: unexpected argument 'B.DAT'\n" + try_help("check")},
      {{"export", "-o"},
       "gagwire-admin: option requires an argument -- 'o'\n" + try_help("export")},
      {{"import"}, "gagwire-admin: no source given\n" + try_help("import")},
      {{"import", "--format=xml", "x"},
       "gagwire-admin: invalid argument 'xml' for '--format'\n"
       "Valid arguments are: 'auto', 'paragraph', 'fortune', 'list'\n" +
           try_help("import")},
      {{"next", "--count"},
       "gagwire-admin: option '--count' requires an argument\n" + try_help("next")},
      {{"next", "-n", "2x"},
       "gagwire-admin: invalid number of runs '2x': give a whole number from 1 to 100000\n" +
           try_help("next")},
      {{"next", "today"}, "gagwire-admin: unexpected argument 'today'\n" + try_help("next")},
  };
  for (const Case& c : cases) {
    // No file is put in place, so "check A.DAT B.DAT" must be refused for its extra argument, with
    // status 2, rather than fail with status 1 over a missing A.DAT.
    MemoryFileSystem files;
    const AdminResult result = testing::run_admin_on(files, c.args);
    // The first case has no arguments at all, and args[0] of an empty vector is undefined.
    const std::string name = c.args.empty() ? "(nothing)" : c.args[0];
    EXPECT_EQ(result.status, 2) << name;
    EXPECT_EQ(result.errors, c.errors) << name;
    EXPECT_EQ(result.output, "") << name;
  }
}

TEST(CommandLineTest, HelpAndVersionGoToStandardOutput) {
  MemoryFileSystem files;
  const AdminResult help = testing::run_admin_on(files, {"--help"});
  EXPECT_EQ(help.status, 0);
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the text starts with the usage line.
  EXPECT_EQ(
      help.output.rfind("Usage: gagwire-admin [-C DIR] COMMAND [OPTION]... [ARGUMENT]...\n", 0),
      0u);
  for (const char* command : {"check", "import", "export", "next", "preview", "render"}) {
    // The line break, the two blanks and the blank after the name tie the match to the command's
    // own row in the table; the word turning up in a sentence does not count.
    EXPECT_NE(help.output.find("\n  " + std::string(command) + " "), std::string::npos) << command;
    const AdminResult own = testing::run_admin_on(files, {command, "--help"});
    EXPECT_EQ(own.status, 0) << command;
    EXPECT_EQ(own.output.rfind("Usage: gagwire-admin " + std::string(command), 0), 0u)
        << own.output;
    EXPECT_NE(own.output.find("Exit status:"), std::string::npos) << command;
    EXPECT_EQ(own.errors, "") << command;
  }
  // Every line of every help fits a window of 80 columns without breaking.
  for (const char* command :
       {"", "check", "import", "export", "next", "preview", "find", "stats", "shuffle"}) {
    std::vector<std::string> args = {"--help"};
    // The empty name stands for the general help and leaves just "--help"; "check" becomes "check
    // --help".
    if (*command) args.insert(args.begin(), command);
    std::istringstream lines(testing::run_admin_on(files, args).output);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 79u) << command << ": " << line;
  }
  // The question for help that Windows programs answer is --help, before a
  // command and after it, never a file's name.
  for (const char* question : {"/?", "-?"}) {
    EXPECT_EQ(testing::run_admin_on(files, {question}).output, help.output) << question;
    for (const char* command : {"check", "stats", "import"}) {
      const AdminResult asked = testing::run_admin_on(files, {command, question});
      EXPECT_EQ(asked.status, 0) << command << ' ' << question;
      // The expected text is fetched from the command itself, so help texts can be reworded
      // without touching this test.
      EXPECT_EQ(asked.output, testing::run_admin_on(files, {command, "--help"}).output)
          << command << ' ' << question;
      EXPECT_EQ(asked.errors, "") << command << ' ' << question;
    }
  }
  const AdminResult version = testing::run_admin_on(files, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "gagwire-admin (GagWire) 1.0.0\n");
}

TEST(CommandLineTest, OptionsTakeTheirGnuSpellings) {
  struct Case {
    std::vector<std::string> args;
    std::string written;  // the file the list goes to
  } cases[] = {
      {{"import", "-o", "A.DAT", "jokes.txt"}, "A.DAT"},
      {{"import", "-oA.DAT", "jokes.txt"}, "A.DAT"},
      {{"import", "--output=A.DAT", "jokes.txt"}, "A.DAT"},
      {{"import", "--output", "A.DAT", "jokes.txt"}, "A.DAT"},
      {{"import", "--out=A.DAT", "jokes.txt"}, "A.DAT"},
      {{"import", "jokes.txt", "-o", "A.DAT"}, "A.DAT"},  // options after operands
      {{"import", "-av", "-oA.DAT", "jokes.txt"}, "A.DAT"},
      {{"import", "-o", "A.DAT", "--", "-o"}, ""},  // "-o" after "--" is a source
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    // The source has LF ends and no marker, while kList has CR LF and the marker, so a match below
    // shows that the import really ran and did not merely copy the file.
    files.files["jokes.txt"].bytes = "Q\nA\n";
    const AdminResult result = testing::run_admin_on(files, c.args);
    // An empty name marks the case that must fail. Status 1, not 2, shows that the command line
    // was accepted and that "-o" was then looked for as a source file, which is not there.
    if (c.written.empty()) {
      EXPECT_EQ(result.status, 1) << c.args[1];
      EXPECT_NE(result.errors.find("gagwire-admin: -o: "), std::string::npos) << result.errors;
      continue;
    }
    EXPECT_EQ(result.status, 0) << c.args[1] << ": " << result.errors;
    EXPECT_EQ(files.files[c.written].bytes, kList) << c.args[1];
  }
}

// A device in the list's place holds no list to keep: the list is written
// to it, and no backup is made beside it. Any file the companion writes
// may be the null device.
TEST(CommandLineTest, AListWrittenToADeviceKeepsNoBackup) {
#ifdef GAGWIRE_TARGET_CRLF
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  const struct {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{"import", "jokes.txt", "-o", device},
       "jokes.txt: 1 paragraph: 1 taken\n" + device + ": 1 joke written\n"},
      {{"export", "-o", device}, ""},
      {{"render", "--ansi=" + device, "--html=" + device}, ""},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    // Every case gets the same three files, whichever its command needs, so a single set of
    // expected names fits them all.
    dir.write("jokes.txt", "Q\nA\n");
    dir.write("GAGWIRE.DAT", kList);
    dir.write("GAGWIRE.PCB", testing::display_file_for("Q", "A"));
    testing::ChildSetup setup = testing::gagwire_admin_setup(c.args, dir.path());
    setup.capture_errors = true;
    const ChildResult result = testing::run_child(setup);
    EXPECT_EQ(result.exit_status, 0) << c.args[0] << ": " << result.errors;
    EXPECT_EQ(result.errors, "") << c.args[0];
    EXPECT_EQ(testing::lf_text(result.output), c.output) << c.args[0];
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.insert(entry.path().filename().string());
    // Erasing a name that is not in the set does nothing, so the test passes whether or not this
    // file is left behind.
    names.erase("GAGWIRE.LCK");
    // Equality of the sets catches an extra file, such as a backup, as well as one that has gone
    // missing.
    EXPECT_EQ(names, (std::set<std::string>{"GAGWIRE.DAT", "GAGWIRE.PCB", "jokes.txt"}))
        << c.args[0];
    // The import must not fall back on the board's own list when its output is a device.
    EXPECT_EQ(dir.read("GAGWIRE.DAT"), kList) << c.args[0];
  }
}

TEST(CommandLineTest, ProgramChangesDirectoryAndReportsFailedOutput) {
  testing::TempDir dir;
  dir.write("GAGWIRE.DAT", kList);
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  // A directory "/tmp/abc" splits into the parent "/tmp" and the name "abc". The program starts in
  // the parent, so it finds the list only if the relative -C took effect.
  const std::string parent = dir.path().substr(0, dir.path().rfind('/'));
  const std::string name = dir.path().substr(dir.path().rfind('/') + 1);

  ChildResult checked =
      testing::run_child(testing::gagwire_admin_setup({"-C", name, "check"}, parent));
  EXPECT_EQ(checked.exit_status, 0) << checked.errors;
  EXPECT_EQ(checked.output,
            "GAGWIRE.DAT: 1 joke, end-of-list marker on line 3: no problems\n"
            "GAGWIRE.CNT: the next run shows joke 1 of 1 (lines 1-2)\n");

  // Each -C is taken from where the one before it led. For "/tmp/abc" the second is "tmp/abc",
  // which from the starting directory would mean /tmp/tmp/abc, so the check succeeds only if "/"
  // was entered first.
  ChildResult nested = testing::run_child(
      testing::gagwire_admin_setup({"-C", "/", "-C", dir.path().substr(1), "check"}, "/tmp"));
  EXPECT_EQ(nested.exit_status, 0) << nested.errors;

  // The command line is well formed, so this ends with status 1 and without the hint to try
  // --help.
  ChildResult missing =
      testing::run_child(testing::gagwire_admin_setup({"-C", "no-such-dir", "check"}, dir.path()));
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.errors,
            "gagwire-admin: cannot change to directory 'no-such-dir': No such file or directory\n");

  // The export is only four bytes, which can sit in an output buffer until the program ends, so a
  // failure of the last flush has to be reported as well.
  testing::ChildSetup full = testing::gagwire_admin_setup({"export"}, dir.path());
  full.output = testing::ChildSetup::Output::kFull;
  ChildResult failed = testing::run_child(full);
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(failed.errors, "gagwire-admin: write error on standard output\n");

  ChildResult problems =
      testing::run_child(testing::gagwire_admin_setup({"check", "NONE.DAT"}, dir.path()));
  EXPECT_EQ(problems.exit_status, 1);
  EXPECT_EQ(problems.errors,
            "gagwire-admin: NONE.DAT: error: cannot open the file: No such file or directory\n");
}

// A reader that stops reading, as `head` does, ends the companion as it
// ends the other filters of a pipeline: by SIGPIPE and without a word, or,
// when it was started with the signal ignored, with the write error.
TEST(CommandLineTest, AReaderThatGoesAwayEndsItAsAFilter) {
  testing::TempDir dir;
  dir.write("GAGWIRE.DAT", kList);
  // The pattern matches the list's one joke, so there is something to write; without output the
  // closed pipe would go unnoticed.
  testing::ChildSetup find = testing::gagwire_admin_setup({"find", "Q"}, dir.path());
  find.output = testing::ChildSetup::Output::kClosedPipe;
  const ChildResult quiet = testing::run_child(find);
  EXPECT_EQ(quiet.errors, "");
#ifdef GAGWIRE_TARGET_CRLF
  // Windows has no such signal: the program ends with its failure status.
  EXPECT_EQ(quiet.exit_status, 1);
  return;
#endif
  EXPECT_EQ(quiet.signal, SIGPIPE);

  // The copy keeps the directory and the closed pipe, so only the way the program is started
  // differs.
  testing::ChildSetup ignored = find;
  // After the script, sh takes the next argument as $0, here the program's path, and the rest as
  // "$@". An ignored signal stays ignored across exec, and exec puts the program in the shell's
  // place, so the status and signal seen below are the program's own.
  ignored.argv = {"/bin/sh", "-c", "trap '' PIPE; exec \"$0\" \"$@\"", find.argv[0], "find", "Q"};
  const ChildResult told = testing::run_child(ignored);
  // With the signal ignored the write itself fails, which leaves the program running to print its
  // message and choose its status.
  EXPECT_EQ(told.signal, 0);
  EXPECT_EQ(told.exit_status, 1);
  EXPECT_EQ(told.errors, "gagwire-admin: write error on standard output\n");
}

}  // namespace
}  // namespace gagwire
