/*
 * Starts a Windows program for a test and collects its exit code and what it wrote. Both output
 * streams go to temporary files instead of pipes, so no reader has to run alongside and a long
 * output cannot block the program on a full pipe; the files are read and deleted after the wait.
 * Program paths are built from the running executable's own directory, so they do not depend on
 * the current one.
 */
#include "tests/support/windows/program_process.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/windows/win32.h"

namespace gagwire::testing {
namespace {

// A new empty file under the temporary directory.
std::wstring temporary_file() {
  wchar_t directory[MAX_PATH];
  GetTempPathW(MAX_PATH, directory);
  wchar_t path[MAX_PATH];
  // With 0 as the number, Windows picks an unused name and creates the file, so the two calls for
  // one run get different files.
  GetTempFileNameW(directory, L"gwo", 0, path);
  return path;
}

// The whole of the file at `path`, which is removed.
std::string take_file(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An open stream would keep the file from being deleted.
  in.close();
  DeleteFileW(path.c_str());
  return bytes;
}

std::wstring directory_of_this_program() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1);
}

}  // namespace

std::wstring program_path() { return directory_of_this_program() + GAGWIRE_PROGRAM_FROM_TESTS; }

std::wstring test_program_path(const std::wstring& name) {
  return directory_of_this_program() + name;
}

ProgramResult run_command_line(const std::wstring& command_line) {
  const std::wstring output_path = temporary_file();
  const std::wstring errors_path = temporary_file();
  // TRUE makes the handles inheritable; the child gets them only because CreateProcessW below is
  // also told to inherit.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                             OPEN_EXISTING, 0, nullptr);
  HANDLE output = CreateFileW(output_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, 0, nullptr);
  HANDLE errors = CreateFileW(errors_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  // CreateProcessW may change the command line in place, so it gets a copy.
  std::wstring writable = command_line;
  const BOOL started = CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  // The child has its own inherited copies by now, so ours are closed whether or not it started.
  CloseHandle(input);
  CloseHandle(output);
  CloseHandle(errors);
  if (!started) throw std::runtime_error("cannot start the program");
  ProgramResult result;
  WaitForSingleObject(process.hProcess, 120'000);
  GetExitCodeProcess(process.hProcess, &result.exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  result.output = take_file(output_path);
  result.errors = take_file(errors_path);
  return result;
}

}  // namespace gagwire::testing
