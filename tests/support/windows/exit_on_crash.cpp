// Linked into every Windows test program: a crash ends the program with the
// exception's code, never 0. Under wine a program that crashes can
// otherwise end with status 0, and its test would pass.

#include <cstdio>

#include "platform/windows/win32.h"

namespace {

LONG WINAPI exit_on_crash(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  std::fprintf(stderr, "crashed: exception 0x%08lX\n", static_cast<unsigned long>(code));
  std::fflush(stderr);
  // Nothing else of the program runs: its state is not to be trusted.
  TerminateProcess(GetCurrentProcess(), code != 0 ? code : 1);
  return EXCEPTION_EXECUTE_HANDLER;
}

const bool installed = (SetUnhandledExceptionFilter(exit_on_crash), true);

}  // namespace
