/*
 * Moves the whole process, so relative paths used afterwards resolve from the new directory.
 */
#include "platform/working_directory.h"

#include <unistd.h>

#include <cerrno>

#include "platform/posix/errno_error.h"

namespace gagwire {

HostError change_directory(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return error_from_errno(errno);
  return {};
}

}  // namespace gagwire
