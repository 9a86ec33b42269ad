// The host's errno values as the run reports them: errno to cause here,
// cause to failure number in the text-file service, and the two together
// for every errno the table names, call by call.

#include "platform/posix/errno_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "textio/host_errors.h"
#include "textio/run_error.h"

namespace gagwire {
namespace {

TEST(ErrnoErrorTest, EveryErrnoGivesItsFailureInEachCall) {
  using enum HostCall;
  const struct {
    HostCall call;
    int error;
    std::uint16_t failure;
  } cases[] = {
      // Whatever the call: the medium and the device.
      {kOpenForReading, EROFS, kPermissionDenied},
      {kOpenForWriting, EROFS, kPermissionDenied},
      {kWrite, EROFS, kPermissionDenied},
      {kOpenForWriting, ETXTBSY, kPermissionDenied},
      {kOpenForReading, EAGAIN, kPermissionDenied},
      {kRead, EAGAIN, kPermissionDenied},
      {kWrite, EDEADLK, kPermissionDenied},
      {kOpenForReading, ENOMEDIUM, kDiskNotReady},
      {kOpenForReading, ENXIO, kDiskNotReady},
      {kOpenForWriting, ENODEV, kDiskNotReady},
      {kRead, ENXIO, kDiskNotReady},
      {kOpenForReading, EMEDIUMTYPE, kDiskMediaError},
      {kOpenForReading, EIO, kDeviceIoError},
      {kOpenForWriting, EIO, kDeviceIoError},
      {kRead, EIO, kDeviceIoError},
      {kWrite, EIO, kDeviceIoError},
      // A handle still stale after the file system's tries.
      {kOpenForReading, ESTALE, kDeviceIoError},
      {kOpenForWriting, ESTALE, kDeviceIoError},
      {kRead, ESTALE, kDeviceIoError},
      {kWrite, ESTALE, kDeviceIoError},
      // Opening to read.
      {kOpenForReading, ENOENT, kFileNotFound},
      {kOpenForReading, ENOTDIR, kFileNotFound},
      {kOpenForReading, EACCES, kPathFileAccessError},
      {kOpenForReading, EPERM, kPathFileAccessError},
      {kOpenForReading, EISDIR, kPathFileAccessError},
      {kOpenForReading, EMFILE, kFileNotFound},
      {kOpenForReading, ENFILE, kFileNotFound},
      {kOpenForReading, ELOOP, kFileNotFound},
      {kOpenForReading, ENAMETOOLONG, kFileNotFound},
      {kOpenForReading, ENOMEM, kOutOfMemory},
      // Opening to write.
      {kOpenForWriting, EACCES, kPathFileAccessError},
      {kOpenForWriting, EPERM, kPathFileAccessError},
      {kOpenForWriting, EISDIR, kPathFileAccessError},
      {kOpenForWriting, ENOSPC, kTooManyFiles},
      {kOpenForWriting, EDQUOT, kTooManyFiles},
      {kOpenForWriting, EMFILE, kTooManyFiles},
      {kOpenForWriting, ENFILE, kTooManyFiles},
      {kOpenForWriting, ENOMEM, kOutOfMemory},
      // Writing a block, cutting to length, releasing.
      {kWrite, ENOSPC, kDiskFull},
      {kWrite, EDQUOT, kDiskFull},
      {kWrite, EFBIG, kDiskFull},
      {kWrite, EACCES, kPathFileAccessError},
      {kWrite, EPERM, kPathFileAccessError},
      {kWrite, EBADF, kPathFileAccessError},
      // No memory is a failure of opening only.
      {kWrite, ENOMEM, kPathFileAccessError},
      // Reading.
      {kRead, EISDIR, kPathFileAccessError},
      {kRead, EBADF, kPathFileAccessError},
      {kRead, ENOMEM, kPathFileAccessError},
      {kRead, ENOSPC, kPathFileAccessError},
  };
  for (const auto& c : cases) {
    HostError error = error_from_errno(c.error);
    EXPECT_TRUE(error) << std::strerror(c.error);
    EXPECT_EQ(error.code, c.error);
    EXPECT_EQ(failure_for_host_error(c.call, error.cause), c.failure)
        << std::strerror(c.error) << " in call " << static_cast<int>(c.call);
  }
}

TEST(ErrnoErrorTest, NoErrorAndTheHostsOwnText) {
  EXPECT_FALSE(error_from_errno(0));
  EXPECT_EQ(host_error_text(error_from_errno(0)), "");
  EXPECT_EQ(host_error_text(error_from_errno(ENOENT)), std::strerror(ENOENT));
}

}  // namespace
}  // namespace gagwire
