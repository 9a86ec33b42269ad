#ifndef GAGWIRE_PLATFORM_FILE_NAME_CASE_H_
#define GAGWIRE_PLATFORM_FILE_NAME_CASE_H_

#include <string_view>

namespace gagwire {

// Whether the names `a` and `b` (UTF-8, in one directory) name the same
// file as the host compares names: byte for byte on POSIX hosts; on
// Windows with letter case aside, as its file systems compare them, so
// that gagwire.dat is GAGWIRE.DAT.
bool same_file_name(std::string_view a, std::string_view b);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_NAME_CASE_H_
