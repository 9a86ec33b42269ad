#include "platform/file_system.h"

#include <new>
#include <utility>

#include "platform/file_name_case.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"
#include "platform/windows/windows_file.h"

namespace gagwire {
namespace {

// The attributes a replacing file takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE open_existing(const std::wstring& name, DWORD access) {
  return CreateFileW(name.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Creates `path` afresh with `attributes`, removing whatever a run that
// died left there, so that the new file is always our own.
HANDLE create_fresh(const std::wstring& path, DWORD attributes) {
  DeleteFileW(path.c_str());
  return CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                     attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Why opening `name` failed, from the last error. Windows refuses a
// directory in a file's place as it refuses a file without the right to
// it; the directory is told apart here.
HostError open_error(const std::wstring& name) {
  const DWORD code = GetLastError();
  if (code == ERROR_ACCESS_DENIED) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return HostError{ErrorCause::kNotAFile, static_cast<int>(code)};
  }
  return error_from_windows(code);
}

// The result for a file made by `make`, which owns the handle it is given
// once it exists; or for the failure of opening `name`.
template <typename Make>
OpenResult opened(HANDLE handle, const std::wstring& name, Make make) {
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, open_error(name)};
  try {
    return {make(), {}};
  } catch (const std::bad_alloc&) {
    CloseHandle(handle);
    return {nullptr, error_from_windows(ERROR_NOT_ENOUGH_MEMORY)};
  }
}

// Whether the file open on `handle` under `name` can be replaced by a new
// one: a second hard link would keep the old contents under the board's
// other name, a device has no contents to replace, and a symbolic link
// would be replaced itself rather than its target.
bool replaceable(HANDLE handle, const std::wstring& name, DWORD& attributes) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      info.nNumberOfLinks != 1)
    return false;
  const DWORD name_attributes = GetFileAttributesW(name.c_str());
  if (name_attributes == INVALID_FILE_ATTRIBUTES ||
      (name_attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return false;
  attributes = info.dwFileAttributes & kKeptAttributes;
  return true;
}

// Whether `name` is the board's counter, `counter`, which is only ever a
// regular file: a reset never writes a device in its place.
bool is_counter(const std::string& name, const std::string& counter) {
  return !counter.empty() && same_file_name(name, counter);
}

}  // namespace

// Windows has no file size limit that ends a process, and its files no
// permission bits to take from a model: the model tells only the counter.
HostFileSystem::HostFileSystem(std::string new_file_model)
    : new_file_model_(std::move(new_file_model)) {}

OpenResult HostFileSystem::open_for_reading(const std::string& name) {
  NoCriticalErrorBox quiet;
  const std::wstring wide = wide_file_name(name);
  HANDLE handle = open_existing(wide, GENERIC_READ);
  // Only a file on a disk is read: a device may never end, or wait for a
  // key.
  if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return {nullptr, not_a_file_error()};
  }
  return opened(handle, wide, [&] { return file_on_handle(handle, false); });
}

OpenResult HostFileSystem::open_for_writing(const std::string& name) {
  return open_to_write(name, Whole::kOrInPlace);
}

OpenResult HostFileSystem::open_for_replacing(const std::string& name) {
  return open_to_write(name, Whole::kOnly);
}

OpenResult HostFileSystem::open_to_write(const std::string& name, Whole whole) {
  NoCriticalErrorBox quiet;
  const std::wstring target = wide_file_name(name);
  const std::wstring temporary = target + L".TMP";
  // Opening the file itself for writing first gives every refusal exactly
  // as writing it in place would: a read-only file, a directory in its
  // place, a file another program holds without sharing, no handle left.
  HANDLE existing = open_existing(target, GENERIC_WRITE);
  if (existing == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND)
    return {nullptr, open_error(target)};

  // A device (NUL, the display file turned off) holds no file to keep,
  // and is written as it comes, anywhere but in the counter's place.
  if (existing != INVALID_HANDLE_VALUE && GetFileType(existing) != FILE_TYPE_DISK) {
    if (is_counter(name, new_file_model_)) {
      CloseHandle(existing);
      return {nullptr, not_a_file_error()};
    }
    return opened(existing, target, [&] { return file_on_handle(existing, true); });
  }
  DWORD attributes = 0;
  HostError why_in_place = error_from_windows(ERROR_TOO_MANY_LINKS);
  if (existing == INVALID_HANDLE_VALUE || replaceable(existing, target, attributes)) {
    HANDLE created = create_fresh(temporary, attributes);
    if (created != INVALID_HANDLE_VALUE) {
      if (existing != INVALID_HANDLE_VALUE) CloseHandle(existing);
      return opened(created, temporary, [&] {
        return replacement_file(created, temporary, target, whole == Whole::kOnly);
      });
    }
    if (existing == INVALID_HANDLE_VALUE) return {nullptr, open_error(temporary)};
    // A directory that takes no new file leaves the file written in place.
    why_in_place = open_error(temporary);
  }
  // A file replaced whole or not at all is left as it was.
  if (whole == Whole::kOnly) {
    CloseHandle(existing);
    return {nullptr, HostError{ErrorCause::kNotReplaceable, why_in_place.code}};
  }
  return opened(existing, target, [&] { return in_place_file(existing); });
}

HostError HostFileSystem::writing_refusal(const std::string& name) {
  NoCriticalErrorBox quiet;
  const std::wstring target = wide_file_name(name);
  // Opened and closed unwritten, the file is left as it was. Whether the
  // directory of a missing file takes a new one is not asked: Windows
  // tells that only by creating it.
  HANDLE existing = open_existing(target, GENERIC_WRITE);
  if (existing != INVALID_HANDLE_VALUE) {
    const bool device = GetFileType(existing) != FILE_TYPE_DISK;
    CloseHandle(existing);
    return device && is_counter(name, new_file_model_) ? not_a_file_error() : HostError{};
  }
  if (GetLastError() == ERROR_FILE_NOT_FOUND) return {};
  return open_error(target);
}

}  // namespace gagwire
