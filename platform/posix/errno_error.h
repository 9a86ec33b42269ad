#ifndef GAGWIRE_PLATFORM_POSIX_ERRNO_ERROR_H_
#define GAGWIRE_PLATFORM_POSIX_ERRNO_ERROR_H_

#include "platform/host_error.h"

namespace gagwire {

// The cause that errno value `error` stands for, with `error` kept as the
// host's code; 0 is no error.
HostError error_from_errno(int error);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_ERRNO_ERROR_H_
