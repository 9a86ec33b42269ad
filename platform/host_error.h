#ifndef GAGWIRE_PLATFORM_HOST_ERROR_H_
#define GAGWIRE_PLATFORM_HOST_ERROR_H_

#include <cstdint>
#include <string>

namespace gagwire {

// Why a host call failed, in words every host can give: each host turns its
// own error codes into these, so the rest of the program never sees errno
// or GetLastError() values.
enum class ErrorCause : std::uint8_t {
  kNone,            // the call succeeded
  kNotFound,        // no such file, or a part of the path is missing
  kAccessDenied,    // no right to the file, or a read-only file
  kNotAFile,        // a directory or the like stands where a file is wanted
  kNotReplaceable,  // no new file can take the file's place, for the host's
                    // reason, where the file must be replaced whole
  kForeignLink,     // a symbolic link that another user may have planted: not
                    // the user's own nor the directory owner's, in a directory
                    // that others may write
  kReadOnlyMedium,  // a write-protected medium or a read-only file system
  kLocked,          // held or locked by another program
  kMediumFull,      // no room left on the medium or in the quota
  kFileTooLarge,    // the file would grow past the size limit of the process or
                    // of the file system
  kNoHandle,        // no file handle left to the process or the system
  kNotReady,        // no medium in the drive, or no such device
  kUnknownMedium,   // the drive cannot tell what kind of medium it holds
  kMediaError,      // the medium cannot be read: a bad sector, a data error
  kWriteFault,      // the device reports a fault while writing
  kIoError,         // any other failure of the device
  kStaleHandle,     // the file server no longer knows the file that a handle
                    // or a cached name stood for: replaced by another machine
  kOlderRunMark,    // the file's run mark stays older than the lock file's:
                    // a view that lags, or marks set by hand
  kOutOfMemory,     // the host had no memory for the call
  kOther,           // anything else
};

// The outcome of a host call that can fail: its cause, and the host's own
// code so that the host's own text can be given in messages. Converts to
// true when the call failed.
struct HostError {
  ErrorCause cause = ErrorCause::kNone;
  int code = 0;

  explicit operator bool() const { return cause != ErrorCause::kNone; }
};

// The host's own text for `error` ("No such file or directory"); empty for
// a call that succeeded.
std::string host_error_text(const HostError& error);

// The host's own error for a stale handle, for a view of a file that
// proves older than the file the server holds without the server saying so.
HostError stale_handle_error();
// The same told as a counter whose run mark stays older than the lock
// file's (ErrorCause::kOlderRunMark), with the host's code of a stale handle.
HostError older_run_mark_error();

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_HOST_ERROR_H_
