#ifndef GAGWIRE_PLATFORM_WORKING_DIRECTORY_H_
#define GAGWIRE_PLATFORM_WORKING_DIRECTORY_H_

#include <string>

#include "platform/host_error.h"

namespace gagwire {

// Makes `path` (UTF-8) the process's current directory.
HostError change_directory(const std::string& path);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_WORKING_DIRECTORY_H_
