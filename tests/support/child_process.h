#ifndef GAGWIRE_TESTS_SUPPORT_CHILD_PROCESS_H_
#define GAGWIRE_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <string>
#include <vector>

namespace gagwire::testing {

// How a child process is started: what it runs, where, and with which
// standard descriptors and limits. Standard error stays the test's, so a
// sanitizer report from the child shows in the test's log, unless it is
// captured.
struct ChildSetup {
  enum class Output {
    kFile,        // a file the result gives back
    kClosedPipe,  // a pipe whose reading end is closed
    kFull,        // /dev/full: every write fails with ENOSPC
    kClosed,      // no descriptor 1 at all
  };

  std::vector<std::string> argv;  // argv[0] is a path
  std::string directory;
  Output output = Output::kFile;
  // Closes descriptors 0 and 2 instead of giving them /dev/null and the
  // test's standard error.
  bool close_input_and_errors = false;
  // Gives standard error to a file the result gives back.
  bool capture_errors = false;
  // The child's limit on open descriptors; negative leaves it as it is.
  long open_file_limit = -1;
  // The child's limit on its address space in bytes; negative leaves it.
  long memory_limit = -1;
  // Added to the test's environment, "NAME=value" each, in place of any
  // entry of the same name.
  std::vector<std::string> environment;
};

struct ChildResult {
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string output;  // standard output, for Output::kFile
  std::string errors;  // standard error, with capture_errors
  // The child's peak resident set in kilobytes. It counts the test
  // process's own set as well, since the child is forked from it.
  long peak_rss_kb = 0;
};

// Runs the child and waits for it.
ChildResult run_child(const ChildSetup& setup);

// The built gagwire with `args`, run in `directory`.
ChildSetup gagwire_setup(const std::vector<std::string>& args, const std::string& directory);

// The built gagwire-admin with `args`, run in `directory`, its standard
// error captured.
ChildSetup gagwire_admin_setup(const std::vector<std::string>& args, const std::string& directory);

// The full path of `program` found on PATH, or "" when there is none.
std::string find_program(const std::string& program);

// The command that runs the rest of a command line as user nobody, or
// nothing when the tests already run as an ordinary user. Sets `why_not`
// to "" when such a run can be made, and to the reason otherwise.
std::vector<std::string> as_ordinary_user(std::string* why_not);

// The environment entry that keeps LeakSanitizer out of a child that runs
// traced or with descriptors it cannot spare; harmless in a plain build.
inline constexpr char kNoLeakCheck[] = "ASAN_OPTIONS=detect_leaks=0";

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_CHILD_PROCESS_H_
