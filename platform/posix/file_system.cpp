#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>

#include "platform/posix/errno_error.h"
#include "platform/posix/posix_file.h"

namespace gagwire {
namespace {

constexpr int kMostLinks = 40;  // as many as the kernel follows itself

// The file that writing to `name` changes: `name`, or the file at the end
// of the chain of symbolic links that starts there, which need not exist.
std::string follow_links(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) return path;
    std::string next(target, static_cast<std::size_t>(length));
    if (next.front() != '/') {
      // A relative target counts from the link's own directory.
      std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = next;
  }
  return path;
}

// Creates `path` afresh with `mode` (less the umask), removing whatever a
// run that died left there, so that the new file is always our own.
int create_fresh(const std::string& path, mode_t mode) {
  ::unlink(path.c_str());
  return retry_interrupted(
      [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); });
}

// The result for an opened file, or for the failure in errno.
template <typename Make>
OpenResult opened(Make make) {
  try {
    return {make(), {}};
  } catch (const std::bad_alloc&) {
    return {nullptr, error_from_errno(ENOMEM)};
  }
}

OpenResult failed() { return {nullptr, error_from_errno(errno)}; }

// The new file `created` at `temporary`, to take the place of `target`.
OpenResult replacing(int created, const std::string& temporary, const std::string& target) {
  OpenResult result = opened([&] { return replacement_file(created, temporary, target); });
  if (!result.file) {
    ::close(created);
    ::unlink(temporary.c_str());
  }
  return result;
}

}  // namespace

OpenResult HostFileSystem::open_for_reading(const std::string& name) {
  int fd = retry_interrupted([&] { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return failed();
  // A directory opens for reading here but is no file that can be read,
  // as Windows refuses it at the open: it fails here too, with the same
  // cause, rather than at the first read.
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {nullptr, error_from_errno(EISDIR)};
  }
  OpenResult result = opened([&] { return file_on_descriptor(fd); });
  if (!result.file) ::close(fd);
  return result;
}

OpenResult HostFileSystem::open_for_writing(const std::string& name) {
  const std::string target = follow_links(name);
  const std::string temporary = target + ".TMP";
  // Opening the file itself for writing first gives every refusal exactly
  // as writing it in place would: a read-only file, a directory in its
  // place, a read-only medium, no handle left.
  int fd = retry_interrupted([&] { return ::open(name.c_str(), O_WRONLY | O_CLOEXEC); });
  if (fd < 0 && errno != ENOENT) return failed();

  if (fd < 0) {
    int created = create_fresh(temporary, 0666);
    if (created < 0) return failed();
    return replacing(created, temporary, target);
  }

  struct stat status;
  // A second hard link would keep the old contents under the board's other
  // name, and a device or pipe has no contents to replace.
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1) {
    const mode_t bits = status.st_mode & 07777;
    int created = create_fresh(temporary, bits);
    // A directory that takes no new file leaves the file written in place.
    if (created >= 0) {
      // The owner first: changing it may clear the set-user-ID bits that
      // the mode then puts back. Where the run may not set them, the new
      // file is the run's own, as a file it creates would be.
      [[maybe_unused]] int owner = fchown(created, status.st_uid, status.st_gid);
      [[maybe_unused]] int mode = fchmod(created, bits);
      ::close(fd);
      return replacing(created, temporary, target);
    }
  }
  OpenResult result = opened([&] { return file_on_descriptor(fd); });
  if (!result.file) ::close(fd);
  return result;
}

}  // namespace gagwire
