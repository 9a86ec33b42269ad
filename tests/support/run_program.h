#ifndef GAGWIRE_TESTS_SUPPORT_RUN_PROGRAM_H_
#define GAGWIRE_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <string>
#include <vector>

namespace gagwire::testing {

struct ProgramResult {
  int exit_status = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string output;    // everything written to standard output
};

// Runs `argv` (argv[0] is the program) in `directory` with standard input
// from /dev/null and standard output to a file, and waits for it.
ProgramResult run_program(const std::vector<std::string>& argv, const std::string& directory);

// Runs the built gagwire with `args`.
ProgramResult run_gagwire(const std::vector<std::string>& args, const std::string& directory);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_RUN_PROGRAM_H_
