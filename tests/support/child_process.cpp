/*
 * Runs a program as a child process with chosen streams, environment and limits, and reports how
 * it ended and what it wrote. The parent opens descriptors and builds the argument arrays, forks,
 * then closes its copies and waits. Captured output goes to scratch files rather than pipes, so a
 * child that writes a lot cannot block on a parent that reads only after the wait. Further helpers
 * fill in setups for the program binaries, search PATH, and build a command prefix that gives up
 * root.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace gagwire::testing {
namespace {

constexpr rlim_t kCpuSeconds = 120;

// Close-on-exec keeps these descriptors out of the started program; the copies dup2 makes later do
// not carry that flag. The mode matters only with O_CREAT.
int open_or_throw(const char* path, int flags) {
  int fd = ::open(path, flags | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(std::string("cannot open ") + path);
  return fd;
}

// The pointers lead into the strings of `texts`, which must outlive the result and stay
// unmodified. The closing null is the end mark execve expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

ChildResult run_child(const ChildSetup& setup) {
  TempDir scratch;
  const std::string output_path = scratch.file("stdout");
  const std::string errors_path = scratch.file("stderr");

  // Everything the child needs is made before the fork: between fork and
  // exec it only moves descriptors around.
  int null_fd = open_or_throw("/dev/null", O_RDWR);
  int errors_fd =
      setup.capture_errors ? open_or_throw(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC) : -1;
  int output_fd = -1;
  switch (setup.output) {
    case ChildSetup::Output::kFile:
      output_fd = open_or_throw(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
      break;
    // The read end is closed before the fork, so the pipe has no reader and the child's first
    // write raises SIGPIPE or fails with EPIPE.
    case ChildSetup::Output::kClosedPipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
      ::close(ends[0]);
      output_fd = ends[1];
      break;
    }
    case ChildSetup::Output::kFull:
      output_fd = open_or_throw("/dev/full", O_WRONLY);
      break;
    case ChildSetup::Output::kClosed:
      break;
  }

  std::vector<std::string> args = setup.argv;
  std::vector<std::string> env = setup.environment;
  // The setup's entries win: if it holds PATH=/x, the inherited entry named PATH is dropped. Names
  // are compared whole, up to the equals sign, so PATHEXT would stay.
  for (char** entry = environ; *entry; ++entry) {
    std::string_view name(*entry, std::strcspn(*entry, "="));
    bool replaced = false;
    for (const std::string& added : setup.environment)
      replaced = replaced || added.substr(0, added.find('=')) == name;
    if (!replaced) env.emplace_back(*entry);
  }
  std::vector<char*> arg_pointers = pointers(args);
  std::vector<char*> env_pointers = pointers(env);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    // Status 126 marks a failed chdir or a failed optional limit, 127 a failed execve. _exit skips
    // the exit handlers and stdio buffers copied from the test process, which would otherwise run
    // or be written twice.
    if (chdir(setup.directory.c_str()) != 0) _exit(126);
    if (setup.close_input_and_errors) {
      ::close(STDIN_FILENO);
      ::close(STDERR_FILENO);
    } else {
      dup2(null_fd, STDIN_FILENO);
      if (errors_fd >= 0) dup2(errors_fd, STDERR_FILENO);
    }
    if (output_fd >= 0)
      dup2(output_fd, STDOUT_FILENO);
    else
      ::close(STDOUT_FILENO);
    // A child that spins instead of ending dies of SIGXCPU rather than
    // holding up the test until ctest gives up on it.
    rlimit cpu{kCpuSeconds, kCpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    if (setup.memory_limit >= 0) {
      rlimit limit{static_cast<rlim_t>(setup.memory_limit),
                   static_cast<rlim_t>(setup.memory_limit)};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    if (setup.open_file_limit >= 0) {
      rlimit limit{static_cast<rlim_t>(setup.open_file_limit),
                   static_cast<rlim_t>(setup.open_file_limit)};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
    }
    // As a shell starts the programs of a pipeline, whatever the test's.
    signal(SIGPIPE, SIG_DFL);
    execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    _exit(127);
  }

  ::close(null_fd);
  if (errors_fd >= 0) ::close(errors_fd);
  if (output_fd >= 0) ::close(output_fd);
  int status = 0;
  rusage usage{};
  // A signal can interrupt the wait, so it is retried. wait4 also gives the resource usage of this
  // one child.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }

  ChildResult result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.peak_rss_kb = usage.ru_maxrss;
  if (setup.output == ChildSetup::Output::kFile) result.output = read_file(output_path);
  if (setup.capture_errors) result.errors = read_file(errors_path);
  return result;
}

ChildSetup gagwire_setup(const std::vector<std::string>& args, const std::string& directory) {
  ChildSetup setup;
  setup.argv = {GAGWIRE_BINARY};
  setup.argv.insert(setup.argv.end(), args.begin(), args.end());
  setup.directory = directory;
  return setup;
}

ChildSetup gagwire_admin_setup(const std::vector<std::string>& args, const std::string& directory) {
  ChildSetup setup;
  setup.argv = {GAGWIRE_ADMIN_BINARY};
  setup.argv.insert(setup.argv.end(), args.begin(), args.end());
  setup.directory = directory;
  setup.capture_errors = true;
  return setup;
}

std::string find_program(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    // The last entry has no colon; the huge count this gives is cut by substr at the string's end.
    // An empty entry means the current directory, so /usr/bin::/bin tries /usr/bin, then ., then
    // /bin.
    std::size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) return "";
    start = colon + 1;
  }
}

// The command that runs the rest of a command line as user nobody, or
// nothing when the tests already run as an ordinary user. Gives "" in
// `why_not` when such a run can be made.
std::vector<std::string> as_ordinary_user(std::string* why_not) {
  *why_not = "";
  if (geteuid() != 0) return {};
  const passwd* nobody = getpwnam("nobody");
  std::string setpriv = find_program("setpriv");
  if (!nobody || setpriv.empty()) {
    *why_not = "running as root, and no user nobody or no setpriv to become it";
    return {};
  }
  std::vector<std::string> prefix{setpriv, "--reuid=" + std::to_string(nobody->pw_uid),
                                  "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups",
                                  "--"};
  // The build may lie where nobody cannot reach it.
  ChildSetup probe;
  probe.argv = prefix;
  // sh takes the word after the script as $0, so the path needs no escaping inside the script. A
  // failed probe still returns the prefix, so callers must look at `why_not` before using it.
  probe.argv.insert(probe.argv.end(), {"/bin/sh", "-c", "test -x \"$0\"", GAGWIRE_BINARY});
  probe.directory = "/";
  if (run_child(probe).exit_status != 0)
    *why_not = "user nobody cannot run " + std::string(GAGWIRE_BINARY);
  return prefix;
}

}  // namespace gagwire::testing
