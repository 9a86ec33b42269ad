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

// Syncs what was written to `fd` to its disk. A file system that cannot
// sync the kind of file (EINVAL) has nothing to lose by it.
HostError sync_to_disk(int fd);

// Removes the file `name` of `directory` that this process made, open on
// `fd`. In a sticky directory, a new file that has been given another
// owner may be removed only by that owner: a process that could give it
// away takes it back first.
void remove_new_file(int directory, const std::string& name, int fd);

// A file open on descriptor `fd`, which it owns, written as it comes: a
// regular file only read, or a device, which has no contents to cut or
// sync. A write that would block fails instead.
std::unique_ptr<HostFile> file_on_descriptor(int fd);

// The regular file open for writing on `fd`, which it owns, written in
// place at close(): what is written is kept until then and put over the old
// contents the way overwrite() does, so that a failure, or giving the file
// up, leaves the old bytes whole.
std::unique_ptr<HostFile> in_place_file(int fd);

// What a replacement needs to know of the file it replaces.
struct Replacing {
  int directory = -1;     // the directory of both names, open for reading
  std::string temporary;  // the new file's name in it
  std::string target;     // the replaced file's name in it
  int original = -1;      // the replaced file open for writing, or -1 when it was missing
  dev_t device = 0;       // the replaced file's identity, from `original`
  ino_t inode = 0;
  bool whole = false;  // never written in place: close() fails instead
};

// A new file open on descriptor `fd` at `temporary`, which close() syncs
// and renames over `target`, syncing the directory after. Where the name no
// longer stands for the file that was opened, or the directory refuses the
// rename (a sticky directory), the new contents are written into the
// original file in place instead, as in_place_file() does, unless the
// replacement is `whole`. Given up without close(), or failed, the new file
// is removed. Owns every descriptor in `replacing`.
std::unique_ptr<HostFile> replacement_file(int fd, Replacing replacing);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_POSIX_FILE_H_
