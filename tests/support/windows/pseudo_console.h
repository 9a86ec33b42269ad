#ifndef GAGWIRE_TESTS_SUPPORT_WINDOWS_PSEUDO_CONSOLE_H_
#define GAGWIRE_TESTS_SUPPORT_WINDOWS_PSEUDO_CONSOLE_H_

#include <string>

namespace gagwire::testing {

// Runs `command_line` (the program's path first, quoted as needed) in the
// current directory, attached to a console of its own: a pseudo console of
// 80 by 25 cells that needs no window, whose rendering is read and dropped.
// Waits up to a minute for it; returns its exit code.
unsigned long run_in_pseudo_console(const std::wstring& command_line);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_WINDOWS_PSEUDO_CONSOLE_H_
