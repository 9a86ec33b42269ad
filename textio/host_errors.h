#ifndef GAGWIRE_TEXTIO_HOST_ERRORS_H_
#define GAGWIRE_TEXTIO_HOST_ERRORS_H_

#include <cstdint>

#include "platform/host_error.h"
#include "textio/host_call.h"

namespace gagwire {

// The failure number for a host call that failed with `cause`. This is the
// one place where host errors meet the failure table.
std::uint16_t failure_for_host_error(HostCall call, ErrorCause cause);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_HOST_ERRORS_H_
