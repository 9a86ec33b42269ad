/*
 * Opens an existing file for reading and writing, neither creating nor cutting it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <new>

#include "platform/file_system.h"
#include "platform/posix/errno_error.h"
#include "platform/posix/posix_file.h"

namespace gagwire {

OpenResult HostFileSystem::open_in_place(const std::string& name) {
  int fd = retry_interrupted([&] { return ::open(name.c_str(), O_RDWR | O_CLOEXEC); });
  if (fd < 0) return {nullptr, error_from_errno(errno)};
  try {
    // Until the file object exists nothing owns the descriptor, so the handler closes it.
    return {file_on_descriptor(fd), {}};
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return {nullptr, error_from_errno(ENOMEM)};
  }
}

}  // namespace gagwire
