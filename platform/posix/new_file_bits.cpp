/*
 * Derives a new file's group and mode from its surroundings, then sets them through its
 * descriptor, past the umask.
 */
#include "platform/posix/new_file_bits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/named_file.h"

namespace gagwire {

std::optional<NewFileBits> new_file_bits(int directory, const std::string& model) {
  if (model.empty()) return std::nullopt;
  struct stat here {};
  struct stat there {};
  // Compares device and inode, not spelling, so "a/b" and "./a/b" count as one directory.
  if (fstat(directory, &here) != 0 || ::stat(place_of(model).directory.c_str(), &there) != 0 ||
      here.st_dev != there.st_dev || here.st_ino != there.st_ino)
    return std::nullopt;
  struct stat like {};
  // The mask drops execute and set-id bits: 0755 gives 0644.
  if (fstatat(AT_FDCWD, model.c_str(), &like, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(like.st_mode))
    return NewFileBits{like.st_gid, static_cast<mode_t>(like.st_mode & 0666)};
  // A directory of mode 0775 gives 0660, one of 0777 gives 0666.
  mode_t mode = 0600;
  if (here.st_mode & S_IWGRP) mode |= 0060;
  if (here.st_mode & S_IWOTH) mode |= 0006;
  return NewFileBits{here.st_gid, mode};
}

void give_bits(int fd, const NewFileBits& bits) {
  // An owner of -1 leaves the owner unchanged.
  [[maybe_unused]] const int group = fchown(fd, static_cast<uid_t>(-1), bits.group);
  [[maybe_unused]] const int mode = fchmod(fd, bits.mode);
}

}  // namespace gagwire
