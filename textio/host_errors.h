#ifndef GAGWIRE_TEXTIO_HOST_ERRORS_H_
#define GAGWIRE_TEXTIO_HOST_ERRORS_H_

#include <cstdint>

namespace gagwire {

// The host call that failed, since the same host error means different
// failures depending on what was asked (no file handle left is "File not
// found" when opening to read but "Too many files" when opening to write).
enum class HostCall : std::uint8_t {
  kOpenForReading,
  kOpenForWriting,
  kRead,
  kWrite,  // writing a block, cutting the file to length
  kClose,
};

// The failure number for host error `error` (an errno value) in `call`.
// This is the one place where host errors meet the failure table.
std::uint16_t failure_for_host_error(HostCall call, int error);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_HOST_ERRORS_H_
