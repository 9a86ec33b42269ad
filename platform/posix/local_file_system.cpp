#include "platform/posix/local_file_system.h"

#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#endif

namespace gagwire {

#if defined(__linux__)

bool on_local_file_system(int fd, dev_t device) {
  // The kinds of the disks and memory of one machine that boards live on
  // (ext4's number stands for ext2 and ext3 as well). Each keeps the inode
  // of an open file until its last handle goes, so a name replaced
  // meanwhile never touches the handle.
  static constexpr std::array<std::uint32_t, 8> kLocal = {
      EXT4_SUPER_MAGIC,  TMPFS_MAGIC,      RAMFS_MAGIC,       XFS_SUPER_MAGIC,
      BTRFS_SUPER_MAGIC, F2FS_SUPER_MAGIC, MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC,
  };
  struct Known {
    dev_t device;
    bool local;
  };
  // Kept for each thread: a list may be read on one while a run opens the
  // board's other files on another.
  thread_local std::optional<Known> known;
  if (known && known->device == device) return known->local;
  struct statfs kind;
  if (::fstatfs(fd, &kind) != 0) return false;
  const auto type = static_cast<std::uint32_t>(kind.f_type);
  known = Known{device, std::find(kLocal.begin(), kLocal.end(), type) != kLocal.end()};
  return known->local;
}

#else

// Other systems name their file systems' kinds differently; their files
// are all taken to be a file server's.
bool on_local_file_system(int, dev_t) { return false; }

#endif

}  // namespace gagwire
