#ifndef GAGWIRE_PLATFORM_MANUAL_NAME_H_
#define GAGWIRE_PLATFORM_MANUAL_NAME_H_

#include <string>
#include <string_view>

namespace gagwire {

// How `program`'s manual is found where the host's package puts it: the
// manual page "gagwire(1)" on POSIX hosts, the text "gagwire-manual.txt"
// in the program's folder on Windows.
std::string manual_name(std::string_view program);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_MANUAL_NAME_H_
