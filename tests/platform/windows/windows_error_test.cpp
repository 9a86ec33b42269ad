// Windows error codes as the run reports them: code to cause here, cause
// to failure number in the text-file service, and the two together for
// every code the table names, call by call.

#include "platform/windows/windows_error.h"

#include <gtest/gtest.h>

#include "platform/windows/win32.h"
#include "textio/host_errors.h"
#include "textio/run_error.h"

namespace gagwire {
namespace {

TEST(WindowsErrorTest, EveryCodeGivesItsFailureInEachCall) {
  using enum HostCall;
  const struct {
    HostCall call;
    DWORD code;
    std::uint16_t failure;
  } cases[] = {
      // The rows a POSIX host cannot give, whatever the call.
      {kOpenForWriting, ERROR_WRITE_PROTECT, kPermissionDenied},
      {kWrite, ERROR_WRITE_PROTECT, kPermissionDenied},
      {kOpenForReading, ERROR_SHARING_VIOLATION, kPermissionDenied},
      {kOpenForWriting, ERROR_SHARING_VIOLATION, kPermissionDenied},
      {kRead, ERROR_LOCK_VIOLATION, kPermissionDenied},
      {kWrite, ERROR_LOCK_VIOLATION, kPermissionDenied},
      {kOpenForReading, ERROR_NOT_READY, kDiskNotReady},
      {kRead, ERROR_NOT_READY, kDiskNotReady},
      {kWrite, ERROR_WRITE_FAULT, kDeviceFault},
      {kOpenForReading, ERROR_NOT_DOS_DISK, kDiskMediaError},
      {kRead, ERROR_CRC, kDeviceIoError},
      {kRead, ERROR_SECTOR_NOT_FOUND, kDeviceIoError},
      {kRead, ERROR_READ_FAULT, kDeviceIoError},
      // A handle the server lost, still lost after the file system's tries.
      {kRead, ERROR_NETNAME_DELETED, kDeviceIoError},
      {kWrite, ERROR_FILE_INVALID, kDeviceIoError},
      {kOpenForReading, ERROR_FILE_INVALID, kDeviceIoError},
      {kWrite, ERROR_DISK_FULL, kDiskFull},
      {kWrite, ERROR_HANDLE_DISK_FULL, kDiskFull},
      {kOpenForWriting, ERROR_TOO_MANY_OPEN_FILES, kTooManyFiles},
      {kOpenForReading, ERROR_FILE_NOT_FOUND, kFileNotFound},
      {kOpenForReading, ERROR_PATH_NOT_FOUND, kFileNotFound},
      {kOpenForReading, ERROR_ACCESS_DENIED, kPathFileAccessError},
      {kOpenForWriting, ERROR_ACCESS_DENIED, kPathFileAccessError},
      {kWrite, ERROR_ACCESS_DENIED, kPathFileAccessError},
      // The same codes where the call gives them another meaning.
      {kOpenForReading, ERROR_TOO_MANY_OPEN_FILES, kFileNotFound},
      {kOpenForWriting, ERROR_DISK_FULL, kTooManyFiles},
      {kOpenForWriting, ERROR_PATH_NOT_FOUND, kTooManyFiles},
      // Other codes met on the way, each as the condition it stands for.
      {kOpenForReading, ERROR_INVALID_NAME, kFileNotFound},
      {kOpenForReading, ERROR_BAD_NETPATH, kFileNotFound},
      {kOpenForWriting, ERROR_CANNOT_MAKE, kTooManyFiles},
      {kWrite, 1295 /* ERROR_DISK_QUOTA_EXCEEDED */, kDiskFull},
      {kWrite, ERROR_FILE_TOO_LARGE, kDiskFull},
      {kOpenForReading, ERROR_NO_MEDIA_IN_DRIVE, kDiskNotReady},
      {kOpenForReading, ERROR_DEVICE_NOT_CONNECTED, kDiskNotReady},
      {kOpenForReading, ERROR_UNRECOGNIZED_MEDIA, kDiskMediaError},
      {kRead, ERROR_GEN_FAILURE, kDeviceIoError},
      {kRead, ERROR_SEEK, kDeviceIoError},
      {kRead, ERROR_FILE_CORRUPT, kDeviceIoError},
      {kWrite, ERROR_USER_MAPPED_FILE, kPermissionDenied},
      {kOpenForReading, ERROR_NOT_ENOUGH_MEMORY, kOutOfMemory},
      {kOpenForWriting, ERROR_OUTOFMEMORY, kOutOfMemory},
      {kRead, ERROR_NOT_ENOUGH_MEMORY, kPathFileAccessError},
      {kOpenForReading, ERROR_INVALID_PARAMETER, kFileNotFound},
      {kOpenForWriting, ERROR_INVALID_PARAMETER, kTooManyFiles},
      {kWrite, ERROR_INVALID_HANDLE, kPathFileAccessError},
  };
  for (const auto& c : cases) {
    const HostError error = error_from_windows(c.code);
    EXPECT_EQ(error.code, static_cast<int>(c.code));
    EXPECT_EQ(failure_for_host_error(c.call, error.cause), c.failure)
        << "Windows error " << c.code << " in call " << static_cast<int>(c.call);
  }
}

TEST(WindowsErrorTest, NoErrorAndTheHostsText) {
  EXPECT_FALSE(error_from_windows(ERROR_SUCCESS));
  EXPECT_EQ(host_error_text(error_from_windows(ERROR_SUCCESS)), "");
  // The system's own words, without the line end it puts after them.
  const std::string text = host_error_text(error_from_windows(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace gagwire
