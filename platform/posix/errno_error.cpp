/*
 * Sorts errno values into the causes the rest of the program knows, and turns them back into text.
 * The cause picks the program's reaction, while the untouched code goes along for the message. One
 * code, kNotRegular, is the program's own, so the text lookup must catch it before the host's
 * table is asked.
 */
#include "platform/posix/errno_error.h"

#include <cerrno>
#include <cstring>

namespace gagwire {
namespace {

// The host code of a file that is no regular file where one is due: no
// errno value says it.
constexpr int kNotRegular = -1;

ErrorCause cause_of(int error) {
  switch (error) {
    case 0:
      return ErrorCause::kNone;
    case ENOENT:
    // A path such as a/b where a is a plain file gives this: b cannot exist there.
    case ENOTDIR:
      return ErrorCause::kNotFound;
    case EACCES:
    case EPERM:
      return ErrorCause::kAccessDenied;
    case EISDIR:
      return ErrorCause::kNotAFile;
    case EROFS:
      return ErrorCause::kReadOnlyMedium;
    case ETXTBSY:
    case EAGAIN:  // EWOULDBLOCK too: a lock held by another program
    case EDEADLK:
      return ErrorCause::kLocked;
    case ENOSPC:
    case EDQUOT:
      return ErrorCause::kMediumFull;
    case EFBIG:
      return ErrorCause::kFileTooLarge;
    case EMFILE:
    case ENFILE:
      return ErrorCause::kNoHandle;
#if defined(ENOMEDIUM)
    case ENOMEDIUM:
#endif
    case ENXIO:
    case ENODEV:
      return ErrorCause::kNotReady;
#if defined(EMEDIUMTYPE)
    case EMEDIUMTYPE:
      return ErrorCause::kUnknownMedium;
#endif
    case EIO:
      return ErrorCause::kIoError;
    case ESTALE:
      return ErrorCause::kStaleHandle;
    case ENOMEM:
      return ErrorCause::kOutOfMemory;
    default:
      return ErrorCause::kOther;
  }
}

}  // namespace

HostError error_from_errno(int error) { return HostError{cause_of(error), error}; }

HostError not_a_file_error(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return error_from_errno(EISDIR);
  // Built by hand, since cause_of() would sort this code under kOther.
  return HostError{ErrorCause::kNotAFile, kNotRegular};
}

std::string host_error_text(const HostError& error) {
  // Tests the cause, not the code, so a success never reaches strerror().
  if (!error) return "";
  if (error.code == kNotRegular) return "Not a regular file";
  return std::strerror(error.code);
}

HostError stale_handle_error() { return error_from_errno(ESTALE); }

// Bypasses cause_of(), which would turn ESTALE into kStaleHandle and lose the difference.
HostError older_run_mark_error() { return HostError{ErrorCause::kOlderRunMark, ESTALE}; }

}  // namespace gagwire
