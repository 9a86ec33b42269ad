#ifndef GAGWIRE_PLATFORM_FILE_HINTS_H_
#define GAGWIRE_PLATFORM_FILE_HINTS_H_

#include <string>

namespace gagwire {

// What the sysop does about a file the run may not write, in the host's
// own terms: on Windows that is most often the read-only attribute.
std::string write_right_hint(const std::string& file);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_HINTS_H_
