#ifndef GAGWIRE_PLATFORM_HOST_PATH_H_
#define GAGWIRE_PLATFORM_HOST_PATH_H_

#include <string>

namespace gagwire {

// The directory part of `path` as the host splits its paths: "jokes" for
// "jokes/new.dat", "/" for "/new.dat", empty for a bare name. Looks at the
// text only, never at the disk.
std::string directory_of(const std::string& path);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_HOST_PATH_H_
