#ifndef GAGWIRE_TESTS_SUPPORT_STRACE_RUN_H_
#define GAGWIRE_TESTS_SUPPORT_STRACE_RUN_H_

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace gagwire::testing {

// strace's path, or "" when it is not installed.
std::string strace_path();

// Runs `setup` under strace with `options` (for instance fault injection
// with -e inject=...), the trace itself thrown away. The result is the
// traced program's: strace exits with its status, or dies of its signal.
// LeakSanitizer cannot work under a tracer, so it is kept out.
ChildResult run_traced(const std::vector<std::string>& options, ChildSetup setup);

// One system call as strace's log shows it.
struct TracedCall {
  std::string name;       // as -e inject= takes it
  std::string arguments;  // what stands between the parentheses, roughly
};

// The system calls `setup` makes once it runs, in order; the exec that
// starts it is left out.
std::vector<TracedCall> traced_system_calls(ChildSetup setup);

// The strace options that make the calls named `name` fail with `error`
// (an errno name such as "ENOSPC") when they are the `when`-th ("2", or
// "2+" for the second and every later one). With a `path`, only calls on
// that file count: given as an absolute path, it is matched both by the
// descriptor calls and by opens of its bare name in the working directory,
// which is how the program names its files.
std::vector<std::string> inject_error(const std::string& name, const std::string& error,
                                      const std::string& when, const std::string& path = "");

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_STRACE_RUN_H_
