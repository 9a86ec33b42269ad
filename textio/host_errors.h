#ifndef GAGWIRE_TEXTIO_HOST_ERRORS_H_
#define GAGWIRE_TEXTIO_HOST_ERRORS_H_

#include <cstdint>
#include <string_view>

#include "platform/host_error.h"

namespace gagwire {

// The host call that failed, since the same cause means different failures
// depending on what was asked (no file handle left is "File not found" when
// opening to read but "Too many files" when opening to write).
enum class HostCall : std::uint8_t {
  kOpenForReading,
  kOpenForWriting,
  kRead,
  kWrite,  // writing a block, cutting the file to length, releasing it
};

// The failure number for a host call that failed with `cause`. This is the
// one place where host errors meet the failure table.
std::uint16_t failure_for_host_error(HostCall call, ErrorCause cause);

// What a sysop can do about a host call that failed with `cause`, where
// that does not depend on which file it was ("the run needs the right to
// read it"); empty where there is no such hint.
std::string_view hint_for_host_error(HostCall call, ErrorCause cause);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_HOST_ERRORS_H_
