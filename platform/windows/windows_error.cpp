#include "platform/windows/windows_error.h"

#include <string>

#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"

namespace gagwire {
namespace {

// Not in mingw-w64's headers.
constexpr DWORD kDiskQuotaExceeded = 1295;

// A device where a file belongs: no code of the system's.
constexpr int kNotRegular = -1;

ErrorCause cause_of(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS:
      return ErrorCause::kNone;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:  // a file where a directory of the path should be
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ErrorCause::kNotFound;
    case ERROR_ACCESS_DENIED:  // a read-only file, a directory, no right
    case ERROR_INVALID_ACCESS:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_DELETE_PENDING:
      return ErrorCause::kAccessDenied;
    case ERROR_WRITE_PROTECT:
      return ErrorCause::kReadOnlyMedium;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
    case ERROR_DRIVE_LOCKED:
    case ERROR_USER_MAPPED_FILE:  // cut while another program maps the file
      return ErrorCause::kLocked;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
    case ERROR_CANNOT_MAKE:  // a directory with no room for another entry
      return ErrorCause::kMediumFull;
    case ERROR_FILE_TOO_LARGE:
      return ErrorCause::kFileTooLarge;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
    case ERROR_NO_SYSTEM_RESOURCES:
      return ErrorCause::kNoHandle;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_MEDIA_CHANGED:
    case ERROR_WRONG_DISK:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
      return ErrorCause::kNotReady;
    case ERROR_NOT_DOS_DISK:
    case ERROR_UNRECOGNIZED_MEDIA:
      return ErrorCause::kUnknownMedium;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_DISK_CORRUPT:
    case ERROR_FILE_CORRUPT:
      return ErrorCause::kMediaError;
    case ERROR_WRITE_FAULT:
      return ErrorCause::kWriteFault;
    case ERROR_GEN_FAILURE:
    case ERROR_SEEK:
    case ERROR_BAD_COMMAND:
    case ERROR_BAD_LENGTH:
    case ERROR_IO_DEVICE:
    case ERROR_DISK_OPERATION_FAILED:
    case ERROR_UNEXP_NET_ERR:
      return ErrorCause::kIoError;
    // The server lost the handle (a dropped connection, a file replaced
    // from another machine): opening the name again may find the file.
    case ERROR_NETNAME_DELETED:
    case ERROR_FILE_INVALID:
      return ErrorCause::kStaleHandle;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NOT_ENOUGH_QUOTA:
      return ErrorCause::kOutOfMemory;
    default:
      return ErrorCause::kOther;
  }
}

}  // namespace

HostError error_from_windows(std::uint32_t code) {
  return HostError{cause_of(code), static_cast<int>(code)};
}

HostError last_windows_error() { return error_from_windows(GetLastError()); }

HostError not_a_file_error() { return HostError{ErrorCause::kNotAFile, kNotRegular}; }

HostError stale_handle_error() { return error_from_windows(ERROR_FILE_INVALID); }

HostError older_run_mark_error() {
  return HostError{ErrorCause::kOlderRunMark, static_cast<int>(ERROR_FILE_INVALID)};
}

std::string host_error_text(const HostError& error) {
  if (!error) return "";
  if (error.code == kNotRegular) return "Not a regular file";
  // In English where the system has it, as the rest of the program's
  // output and the POSIX host's texts are; otherwise in the system's own
  // language.
  wchar_t* text = nullptr;
  DWORD length = 0;
  const DWORD languages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0};
  for (DWORD language : languages) {
    length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error.code), language, reinterpret_cast<wchar_t*>(&text), 0,
        nullptr);
    if (length != 0 && text != nullptr) break;
  }
  if (length == 0 || text == nullptr) return "Windows error " + std::to_string(error.code);
  std::wstring wide(text, length);
  LocalFree(text);
  // The system's texts end in a full stop and a line end.
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
    wide.pop_back();
  if (!wide.empty() && wide.back() == L'.') wide.pop_back();
  return utf8_from_wide(wide);
}

}  // namespace gagwire
