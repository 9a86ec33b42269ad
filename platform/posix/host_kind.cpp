/*
 * Answers with a constant, so nothing is asked of the system.
 */
#include "platform/host_kind.h"

namespace gagwire {

HostKind running_host() { return HostKind::kPosix; }

}  // namespace gagwire
