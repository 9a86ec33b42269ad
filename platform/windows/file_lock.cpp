#include <chrono>
#include <new>

#include "platform/file_system.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_file.h"

namespace gagwire {
namespace {

// How long a waiting run sleeps between two tries for the lock.
constexpr DWORD kRetryMilliseconds = 50;

class HandleLock final : public FileLock {
 public:
  explicit HandleLock(HANDLE handle) : handle_(handle) {}
  // Closing the handle lets the lock go.
  ~HandleLock() override { CloseHandle(handle_); }
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;

 private:
  HANDLE handle_;
};

// An exclusive lock on the bytes from 1 GiB to 2 GiB, taken without
// waiting. A lock on Windows keeps other handles from the bytes it covers,
// so it covers none that a file really holds.
bool lock_whole_file(HANDLE handle) {
  constexpr DWORD kFrom = 0x40000000;
  OVERLAPPED from{};
  from.Offset = kFrom;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kFrom, 0,
                    &from) != 0;
}

bool held_elsewhere(DWORD error) {
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
}

// Opens the lock file itself, never what a link at its name points to.
HANDLE open_lock_file(const std::wstring& name, DWORD disposition) {
  return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Whether the file open on `handle` can be a lock that every run takes: a
// file on a disk, no link, and no second name that other runs could lock
// instead.
bool fit_for_lock(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && info.nNumberOfLinks == 1;
}

}  // namespace

// Windows files carry no permission bits to take from the model.
LockResult HostFileSystem::lock_exclusive(const std::string& name, const std::string& model,
                                          std::chrono::milliseconds wait) {
  NoCriticalErrorBox quiet;
  const std::wstring wide = wide_file_name(name);
  HANDLE handle = open_lock_file(wide, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND && !model.empty()) {
      handle = open_lock_file(wide, CREATE_NEW);
      // Another run may have made it meanwhile.
      if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
        handle = open_lock_file(wide, OPEN_EXISTING);
      if (handle == INVALID_HANDLE_VALUE)
        return {LockState::kUnavailable, nullptr, last_windows_error()};
    } else if (model.empty() || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
               code == ERROR_WRITE_PROTECT || code == ERROR_NOT_READY) {
      return {LockState::kUnavailable, nullptr, error_from_windows(code)};
    } else {
      // A lock file that is there but that this process may not open (held
      // by another program without sharing, read-only, a directory) would
      // let the run go on beside the others: refused, so that it does not.
      return {LockState::kRefused, nullptr, error_from_windows(code)};
    }
  }

  if (!fit_for_lock(handle)) {
    CloseHandle(handle);
    return {LockState::kRefused, nullptr, error_from_windows(ERROR_INVALID_FUNCTION)};
  }

  // Windows has no wait for a byte-range lock with a time limit, so the
  // run tries again after a short sleep until the wait is over.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool held = lock_whole_file(handle);
  DWORD error = held ? ERROR_SUCCESS : GetLastError();
  while (!held && held_elsewhere(error) && std::chrono::steady_clock::now() < deadline) {
    Sleep(kRetryMilliseconds);
    held = lock_whole_file(handle);
    error = held ? ERROR_SUCCESS : GetLastError();
  }
  if (held) {
    try {
      return {LockState::kHeld, std::make_unique<HandleLock>(handle), {}};
    } catch (const std::bad_alloc&) {
      CloseHandle(handle);
      return {LockState::kUnavailable, nullptr, error_from_windows(ERROR_NOT_ENOUGH_MEMORY)};
    }
  }
  CloseHandle(handle);
  if (held_elsewhere(error)) return {LockState::kBusy, nullptr, error_from_windows(error)};
  return {LockState::kUnavailable, nullptr, error_from_windows(error)};
}

}  // namespace gagwire
