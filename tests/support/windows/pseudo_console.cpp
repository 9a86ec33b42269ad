// Pseudo consoles came with Windows 10 1809; the headers declare them from
// that version on.
#define NTDDI_VERSION 0x0A000006
#define _WIN32_WINNT 0x0A00

#include "tests/support/windows/pseudo_console.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/windows/win32.h"

namespace gagwire::testing {

// Builds the pipes, the console on them, a thread that empties its output, and then the program,
// which gets the console as a start attribute. A failed start is reported only after the teardown,
// since throwing past a thread that is not joined would end the test process.
unsigned long run_in_pseudo_console(const std::wstring& command_line) {
  HANDLE keys_read = nullptr;
  HANDLE keys_written = nullptr;
  HANDLE screen_read = nullptr;
  HANDLE screen_written = nullptr;
  if (!CreatePipe(&keys_read, &keys_written, nullptr, 0) ||
      !CreatePipe(&screen_read, &screen_written, nullptr, 0))
    throw std::runtime_error("cannot make the pseudo console's pipes");
  HPCON console = nullptr;
  if (FAILED(CreatePseudoConsole(COORD{80, 25}, keys_read, screen_written, 0, &console)))
    throw std::runtime_error("cannot make a pseudo console");
  // The console's own ends now belong to it.
  CloseHandle(keys_read);
  // With our copy of the write end gone, closing the console leaves no writer, and the drain's
  // ReadFile then ends its loop.
  CloseHandle(screen_written);
  // What the console renders must be read, or it stops when the pipe fills.
  std::thread drain([screen_read] {
    char bytes[4096];
    DWORD got = 0;
    while (ReadFile(screen_read, bytes, sizeof bytes, &got, nullptr) && got > 0) {
    }
  });

  SIZE_T size = 0;
  // This call only asks how many bytes a list of one attribute needs, so its failure is expected;
  // the second call sets the list up.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  // This attribute takes the console handle itself as the value, not a pointer to it.
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console, sizeof console,
                            nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = list;
  PROCESS_INFORMATION process{};
  std::wstring writable = command_line;
  const BOOL started = CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE,
                                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                      &startup.StartupInfo, &process);
  DWORD exit_code = 0xDEAD;
  if (started) {
    WaitForSingleObject(process.hProcess, 60'000);
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteProcThreadAttributeList(list);
  // The console must be closed before the join, or the drain would wait for output for ever. The
  // drain must still be reading here, because closing can produce a last piece of output.
  ClosePseudoConsole(console);
  CloseHandle(keys_written);
  drain.join();
  CloseHandle(screen_read);
  if (!started) throw std::runtime_error("cannot start a program in the pseudo console");
  return exit_code;
}

}  // namespace gagwire::testing
