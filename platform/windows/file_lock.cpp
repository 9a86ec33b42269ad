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

// An exclusive lock on every byte the file could ever have, taken without
// waiting.
bool lock_whole_file(HANDLE handle) {
  OVERLAPPED from_start{};
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &from_start) != 0;
}

bool held_elsewhere(DWORD error) {
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
}

}  // namespace

LockResult HostFileSystem::lock_exclusive(const std::string& name, std::chrono::milliseconds wait) {
  NoCriticalErrorBox quiet;
  HANDLE handle = CreateFileW(wide_file_name(name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {LockState::kUnavailable, nullptr, last_windows_error()};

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
