#include "textio/host_errors.h"

#include "textio/failure_number.h"

namespace gagwire {
namespace {

// What each cause raises in each call, in the order of HostCall.
struct Row {
  ErrorCause cause;
  std::uint16_t open_for_reading;
  std::uint16_t open_for_writing;
  std::uint16_t read;
  std::uint16_t write;
};

constexpr Row kRows[] = {
    {ErrorCause::kAccessDenied, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
     kPathFileAccessError},
    {ErrorCause::kNotAFile, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
     kPathFileAccessError},
    {ErrorCause::kForeignLink, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
     kPathFileAccessError},
    {ErrorCause::kNotReplaceable, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
     kPathFileAccessError},
    // A read-only medium is a write-protected one, and a lock held by
    // another program is a sharing conflict.
    {ErrorCause::kReadOnlyMedium, kPermissionDenied, kPermissionDenied, kPermissionDenied,
     kPermissionDenied},
    {ErrorCause::kLocked, kPermissionDenied, kPermissionDenied, kPermissionDenied,
     kPermissionDenied},
    {ErrorCause::kNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady, kDiskNotReady},
    {ErrorCause::kUnknownMedium, kDiskMediaError, kDiskMediaError, kDiskMediaError,
     kDiskMediaError},
    {ErrorCause::kMediaError, kDeviceIoError, kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ErrorCause::kIoError, kDeviceIoError, kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ErrorCause::kWriteFault, kDeviceFault, kDeviceFault, kDeviceFault, kDeviceFault},
    // A handle still stale after the tries of the file system: the file
    // server cannot find what it was asked for, as a drive cannot find a
    // sector.
    {ErrorCause::kStaleHandle, kDeviceIoError, kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ErrorCause::kOlderRunMark, kDeviceIoError, kDeviceIoError, kDeviceIoError, kDeviceIoError},
    // No memory is a failure of opening only; elsewhere it is one more
    // refusal.
    {ErrorCause::kOutOfMemory, kOutOfMemory, kOutOfMemory, kPathFileAccessError,
     kPathFileAccessError},
    // A full medium refuses a new directory entry when a file is created,
    // and a block when one is written.
    {ErrorCause::kMediumFull, kFileNotFound, kTooManyFiles, kPathFileAccessError, kDiskFull},
    {ErrorCause::kFileTooLarge, kFileNotFound, kTooManyFiles, kPathFileAccessError, kDiskFull},
    {ErrorCause::kNotFound, kFileNotFound, kTooManyFiles, kPathFileAccessError,
     kPathFileAccessError},
    {ErrorCause::kNoHandle, kFileNotFound, kTooManyFiles, kPathFileAccessError,
     kPathFileAccessError},
};

// Every other cause: opening fails as for a missing file or handle, and
// anything later as a refused access.
constexpr Row kOtherwise{ErrorCause::kOther, kFileNotFound, kTooManyFiles, kPathFileAccessError,
                         kPathFileAccessError};

// The column of `row` for `call`.
std::uint16_t for_call(const Row& row, HostCall call) {
  switch (call) {
    case HostCall::kOpenForReading:
      return row.open_for_reading;
    case HostCall::kOpenForWriting:
      return row.open_for_writing;
    case HostCall::kRead:
      return row.read;
    case HostCall::kWrite:
      return row.write;
  }
  return row.write;
}

}  // namespace

std::uint16_t failure_for_host_error(HostCall call, ErrorCause cause) {
  const Row* row = &kOtherwise;
  for (const Row& candidate : kRows)
    if (candidate.cause == cause) row = &candidate;
  return for_call(*row, call);
}

}  // namespace gagwire
