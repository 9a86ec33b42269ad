#include "platform/posix/overwrite.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/posix/errno_error.h"
#include "platform/posix/posix_file.h"

namespace gagwire {
namespace {

HostError write_all(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = retry_interrupted(
        [&] { return ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)); });
    if (n < 0) return error_from_errno(errno);
    if (n == 0) return error_from_errno(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return {};
}

// Has the room for `length` bytes of the file on `fd`, or the reason why
// not, without changing a byte or the file's length.
HostError reserve(int fd, std::uint64_t length) {
  // A write past the limit of `ulimit -f` fails part way; better before.
  struct rlimit limit {};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      length > limit.rlim_cur)
    return error_from_errno(EFBIG);
#if defined(__linux__)
  // The blocks of holes in the old contents and those past its end; a file
  // system without fallocate is left to the writes past the old end.
  if (retry_interrupted([&] {
        return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length));
      }) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
    return error_from_errno(errno);
#else
  (void)fd;
#endif
  return {};
}

}  // namespace

HostError overwrite(int fd, std::string_view bytes, bool cut) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return error_from_errno(errno);
  const auto old_length = static_cast<std::uint64_t>(status.st_size);
  // What goes past the old end is written first: it changes no old byte,
  // and where it fails the file is cut back to its old length.
  HostError failed = reserve(fd, bytes.size());
  if (!failed && bytes.size() > old_length)
    failed = write_all(fd, bytes.substr(static_cast<std::size_t>(old_length)), old_length);
  if (failed) {
    // Gives back what was reserved or written past the old end.
    [[maybe_unused]] const int cut_back =
        retry_interrupted([&] { return ::ftruncate(fd, static_cast<off_t>(old_length)); });
    return failed;
  }
  const std::size_t over =
      static_cast<std::size_t>(std::min<std::uint64_t>(old_length, bytes.size()));
  if (HostError put = write_all(fd, bytes.substr(0, over), 0)) return put;
  if (cut && bytes.size() < old_length &&
      retry_interrupted([&] { return ::ftruncate(fd, static_cast<off_t>(bytes.size())); }) != 0)
    return error_from_errno(errno);
  return sync_to_disk(fd);
}

}  // namespace gagwire
