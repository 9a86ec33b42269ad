#ifndef GAGWIRE_PLATFORM_HOST_KIND_H_
#define GAGWIRE_PLATFORM_HOST_KIND_H_

#include <cstdint>

namespace gagwire {

// The kinds of host the program is built for, so that what a message tells
// a sysop to do is said in that host's own terms (the read-only attribute
// on Windows, the permission bits elsewhere).
enum class HostKind : std::uint8_t { kPosix, kWindows };

// The kind of host this build runs on.
HostKind running_host();

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_HOST_KIND_H_
