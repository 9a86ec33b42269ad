#ifndef GAGWIRE_PLATFORM_FILE_HINTS_H_
#define GAGWIRE_PLATFORM_FILE_HINTS_H_

#include <string>

#include "platform/host_error.h"

namespace gagwire {

// What the sysop does about a file the run may not write, in the host's
// own terms: on Windows that is most often the read-only attribute.
std::string write_right_hint(const std::string& file);

// Why no new file can take the place of a file that must be replaced
// whole (ErrorCause::kNotReplaceable), and what mends it, from the host's
// code in `error`.
std::string replace_whole_hint(const HostError& error);

// What to do about a counter whose run mark stays older than the lock file
// `lock_file`'s (ErrorCause::kOlderRunMark), keeping the board's place.
std::string older_mark_hint(const std::string& lock_file);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_HINTS_H_
