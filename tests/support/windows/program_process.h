#ifndef GAGWIRE_TESTS_SUPPORT_WINDOWS_PROGRAM_PROCESS_H_
#define GAGWIRE_TESTS_SUPPORT_WINDOWS_PROGRAM_PROCESS_H_

#include <string>

namespace gagwire::testing {

// The built gagwire.exe, found from where the running test program lies.
std::wstring program_path();
// A program beside the running test program.
std::wstring test_program_path(const std::wstring& name);

struct ProgramResult {
  unsigned long exit_code = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs `command_line` (the program's path first, quoted as needed) in the
// current directory with standard input from the null device and standard
// output and standard error each into a file, and waits up to two minutes
// for it.
ProgramResult run_command_line(const std::wstring& command_line);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_WINDOWS_PROGRAM_PROCESS_H_
