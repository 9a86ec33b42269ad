#ifndef GAGWIRE_PLATFORM_POSIX_ERRNO_ERROR_H_
#define GAGWIRE_PLATFORM_POSIX_ERRNO_ERROR_H_

#include <sys/stat.h>

#include "platform/host_error.h"

namespace gagwire {

// The cause that errno value `error` stands for, with `error` kept as the
// host's code; 0 is no error.
HostError error_from_errno(int error);

// The refusal of the file of `status` where a regular file is due: EISDIR
// for a directory; a FIFO, a socket or a device, for which the host has no
// code, as "Not a regular file".
HostError not_a_file_error(const struct stat& status);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_ERRNO_ERROR_H_
