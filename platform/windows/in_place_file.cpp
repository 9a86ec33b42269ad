/*
 * Opens an existing file for reading and writing in place; a failure comes back as a null file
 * with its error.
 */
#include <new>

#include "platform/file_system.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_file.h"

namespace gagwire {

OpenResult HostFileSystem::open_in_place(const std::string& name) {
  NoCriticalErrorBox quiet;
  HANDLE handle = CreateFileW(wide_file_name(name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, last_windows_error()};
  try {
    return {file_on_handle(handle), {}};
  } catch (const std::bad_alloc&) {
    // Allocation failed before any file object owned the handle, so it must be closed here.
    CloseHandle(handle);
    return {nullptr, error_from_windows(ERROR_NOT_ENOUGH_MEMORY)};
  }
}

}  // namespace gagwire
