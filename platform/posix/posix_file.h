#ifndef GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_
#define GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_

#include <sys/types.h>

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

// A file open on descriptor `fd`, which it owns; written in place. A
// regular file is cut by truncate(), and synced to its disk at close()
// when it was open for writing; a device or pipe is neither.
std::unique_ptr<HostFile> file_on_descriptor(int fd);

// What a replacement needs to know of the file it replaces.
struct Replacing {
  int directory = -1;     // the directory of both names, open for reading
  std::string temporary;  // the new file's name in it
  std::string target;     // the replaced file's name in it
  int original = -1;      // the replaced file open for writing, or -1 when it was missing
  dev_t device = 0;       // the replaced file's identity, from `original`
  ino_t inode = 0;
};

// A new file open on descriptor `fd` at `temporary`, which close() syncs
// and renames over `target`, syncing the directory after. Where the name no
// longer stands for the file that was opened, or the directory refuses the
// rename (a sticky directory), the new contents are written into the
// original file in place instead. Given up without close(), the new file
// is removed. Owns every descriptor in `replacing`.
std::unique_ptr<HostFile> replacement_file(int fd, Replacing replacing);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_
