#ifndef GAGWIRE_PLATFORM_WINDOWS_WINDOWS_ERROR_H_
#define GAGWIRE_PLATFORM_WINDOWS_WINDOWS_ERROR_H_

#include <cstdint>

#include "platform/host_error.h"

namespace gagwire {

// The cause that Windows error code `code` (a GetLastError() value) stands
// for, with `code` kept as the host's code; 0 is no error.
HostError error_from_windows(std::uint32_t code);

// The cause of the calling thread's last error.
HostError last_windows_error();

// A device where only a regular file may stand, which Windows has no code
// of its own for: ErrorCause::kNotAFile, told as "Not a regular file", as
// on POSIX hosts.
HostError not_a_file_error();

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_WINDOWS_WINDOWS_ERROR_H_
