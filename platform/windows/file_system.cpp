#include "platform/file_system.h"

#include <algorithm>
#include <new>

#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_error.h"

namespace gagwire {
namespace {

// The board may read the files while a run writes them, and the run reads
// them while others have them open, as on a POSIX host, where nothing
// excludes anyone.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// While it lives, a failing drive makes the calls of this thread fail
// instead of asking the user to insert a disk or retry.
class NoCriticalErrorBox final {
 public:
  NoCriticalErrorBox() {
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &saved_);
  }
  ~NoCriticalErrorBox() { SetThreadErrorMode(saved_, nullptr); }
  NoCriticalErrorBox(const NoCriticalErrorBox&) = delete;
  NoCriticalErrorBox& operator=(const NoCriticalErrorBox&) = delete;

 private:
  DWORD saved_ = 0;
};

// ReadFile and WriteFile take at most a DWORD of bytes at a time.
DWORD chunk(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

class WindowsFile final : public HostFile {
 public:
  explicit WindowsFile(HANDLE handle) : handle_(handle) {}
  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  IoResult read(char* buffer, std::size_t size) override {
    NoCriticalErrorBox quiet;
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, chunk(size), &got, nullptr)) {
      // The end of a file is a count of 0, however it is reported.
      if (GetLastError() == ERROR_HANDLE_EOF) return {0, {}};
      return {0, last_windows_error()};
    }
    return {got, {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    NoCriticalErrorBox quiet;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD put = 0;
    if (!WriteFile(handle_, data, chunk(size), &put, &at)) return {put, last_windows_error()};
    return {put, {}};
  }

  HostError truncate(std::uint64_t length) override {
    NoCriticalErrorBox quiet;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_))
      return last_windows_error();
    return {};
  }

  HostError close() override {
    NoCriticalErrorBox quiet;
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) ? HostError{} : last_windows_error();
  }

 private:
  HANDLE handle_;
};

OpenResult opened(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, last_windows_error()};
  // Without memory for its owner the handle is given back at once rather
  // than lost.
  std::unique_ptr<HostFile> file(new (std::nothrow) WindowsFile(handle));
  if (!file) {
    CloseHandle(handle);
    return {nullptr, error_from_windows(ERROR_NOT_ENOUGH_MEMORY)};
  }
  return {std::move(file), {}};
}

HANDLE open_file(const std::wstring& name, DWORD access, DWORD disposition) {
  return CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

OpenResult HostFileSystem::open_for_reading(const std::string& name) {
  NoCriticalErrorBox quiet;
  return opened(open_file(wide_file_name(name), GENERIC_READ, OPEN_EXISTING));
}

OpenResult HostFileSystem::open_for_writing(const std::string& name) {
  NoCriticalErrorBox quiet;
  const std::wstring wide = wide_file_name(name);
  for (;;) {
    // An existing file is reused in place, so it keeps its attributes and
    // its security.
    HANDLE handle = open_file(wide, GENERIC_WRITE, OPEN_EXISTING);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND)
      return opened(handle);
    handle = open_file(wide, GENERIC_WRITE, CREATE_NEW);
    // Someone else created it between the two opens: reuse theirs.
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
      return opened(handle);
  }
}

}  // namespace gagwire
