#ifndef GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_
#define GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_

#include <cerrno>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace gagwire {

// Runs `call` until it is not interrupted; a negative result leaves the
// reason in errno.
template <typename Call>
auto retry_interrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

// A file open on descriptor `fd`, which it owns; written in place.
std::unique_ptr<HostFile> file_on_descriptor(int fd);

// A new file open on descriptor `fd` at `temporary`, which close() renames
// over `target`; given up without close(), it is removed.
std::unique_ptr<HostFile> replacement_file(int fd, std::string temporary, std::string target);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_
