/*
 * Names the failure numbers that host errors and text file operations raise; the enum is unscoped,
 * so each converts without a cast to the std::uint16_t that RunError carries.
 */
#ifndef GAGWIRE_TEXTIO_FAILURE_NUMBER_H_
#define GAGWIRE_TEXTIO_FAILURE_NUMBER_H_

#include <cstdint>

namespace gagwire {

// Failure numbers the program can raise.
enum FailureNumber : std::uint16_t {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kTypeMismatch = 13,
  kOutOfStringSpace = 14,
  kDeviceFault = 25,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
};

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_FAILURE_NUMBER_H_
