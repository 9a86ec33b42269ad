#ifndef GAGWIRE_TESTS_SUPPORT_ADMIN_RUN_H_
#define GAGWIRE_TESTS_SUPPORT_ADMIN_RUN_H_

#include <string>
#include <vector>

#include "tests/support/memory_file_system.h"

namespace gagwire::testing {

struct AdminResult {
  int status = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs gagwire-admin's entry with `args` (the words after the program
// name) on the board's views over `files`, as the companion makes them
// over the host's, with `input` as standard input, and standard output and
// standard error each taken for the console or not.
AdminResult run_admin_on(MemoryFileSystem& files, const std::vector<std::string>& args,
                         const std::string& input = "", bool output_is_terminal = false,
                         bool errors_on_console = false);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_ADMIN_RUN_H_
