#include "textio/host_errors.h"

#include <cerrno>

#include "textio/run_error.h"

namespace gagwire {
namespace {

// Errors that mean the same whatever the call: the medium and the device.
// Returns 0 when `error` is not one of them.
std::uint16_t device_failure(int error) {
  switch (error) {
    case EROFS:  // a read-only file system is a write-protected medium
    case ETXTBSY:
    case EAGAIN:  // a lock held by another program (EWOULDBLOCK too)
    case EDEADLK:
      return kPermissionDenied;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      return kDiskNotReady;
    case EMEDIUMTYPE:
      return kDiskMediaError;
    case EIO:
      return kDeviceIoError;
    default:
      return 0;
  }
}

}  // namespace

std::uint16_t failure_for_host_error(HostCall call, int error) {
  if (std::uint16_t device = device_failure(error)) return device;
  switch (call) {
    case HostCall::kOpenForReading:
      switch (error) {
        case EACCES:
        case EPERM:
        case EISDIR:
          return kPathFileAccessError;
        case ENOMEM:
          return kOutOfMemory;
        default:  // ENOENT, ENOTDIR, EMFILE, ENFILE and anything else
          return kFileNotFound;
      }
    case HostCall::kOpenForWriting:
      switch (error) {
        case EACCES:
        case EPERM:
        case EISDIR:
          return kPathFileAccessError;
        case ENOMEM:
          return kOutOfMemory;
        default:  // ENOSPC, EDQUOT (directory full), EMFILE, ENFILE, ...
          return kTooManyFiles;
      }
    case HostCall::kWrite:
    case HostCall::kClose:
      switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
          return kDiskFull;
        default:
          return kPathFileAccessError;
      }
    case HostCall::kRead:
      break;
  }
  return kPathFileAccessError;
}

}  // namespace gagwire
