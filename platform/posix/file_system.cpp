#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>

#include "platform/posix/errno_error.h"
#include "platform/posix/posix_file.h"

namespace gagwire {
namespace {

// Opening never waits: a FIFO without a reader refuses to be opened for
// writing at once (ENXIO) instead of holding the run up until one comes.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Puts `fd`, opened without waiting, back to waiting reads and writes, as
// a device or a FIFO with a peer expects.
int blocking(int fd) {
  if (fd >= 0) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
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

OpenResult in_place(int fd) {
  OpenResult result = opened([&] { return file_on_descriptor(blocking(fd)); });
  if (!result.file) ::close(fd);
  return result;
}

// `name` as its directory and its last part.
struct Place {
  std::string directory;
  std::string base;
};

Place place_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

// Creates the temporary file `temporary` in `directory`, never through a
// link and never over a file that is there. A file left there by a run
// that died is removed first: a regular file with one name whose owner is
// this process or the owner of the file it was to replace, as the files
// this program creates are. Anything else keeps the name, and the caller
// does without the temporary file.
int create_temporary(int directory, const std::string& temporary, mode_t mode,
                     const struct stat* replaced) {
  auto create = [&] {
    return retry_interrupted([&] {
      return ::openat(directory, temporary.c_str(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    });
  };
  int fd = create();
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat left;
  if (fstatat(directory, temporary.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  const bool ours = left.st_uid == geteuid() || (replaced && left.st_uid == replaced->st_uid &&
                                                 left.st_gid == replaced->st_gid);
  if (!S_ISREG(left.st_mode) || left.st_nlink != 1 || !ours) {
    errno = EEXIST;
    return -1;
  }
  if (::unlinkat(directory, temporary.c_str(), 0) != 0) return -1;
  return create();
}

// Gives the new file `created` the owner, group and permission bits of the
// file in `status`. The owner first: changing it may clear the set-user-ID
// bits that the mode then puts back. Fails where the owner cannot be given:
// a new file never belongs to anyone but the old one's owner.
bool take_over(int created, const struct stat& status) {
  struct stat now;
  if (fstat(created, &now) != 0) return false;
  if ((now.st_uid != status.st_uid || now.st_gid != status.st_gid) &&
      fchown(created, status.st_uid, status.st_gid) != 0)
    return false;
  return fchmod(created, status.st_mode & 07777) == 0;
}

}  // namespace

HostFileSystem::HostFileSystem() {
  // Past the limit of `ulimit -f` the write fails with EFBIG, which the
  // run reports as a full disk, where the signal would end it without a
  // report and leave its temporary file.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

OpenResult HostFileSystem::open_for_reading(const std::string& name) {
  int fd = retry_interrupted([&] { return ::open(name.c_str(), O_RDONLY | kOpenFlags); });
  if (fd < 0) return failed();
  // A directory opens for reading here but is no file that can be read,
  // as Windows refuses it at the open: it fails here too, with the same
  // cause, rather than at the first read.
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {nullptr, error_from_errno(EISDIR)};
  }
  return in_place(fd);
}

OpenResult HostFileSystem::open_for_writing(const std::string& name) {
  // The name is opened once, and everything about the file is taken from
  // the descriptor, never from a second look at the name, which another
  // user of the directory may change meanwhile. Opening it for writing
  // first gives every refusal exactly as writing it in place would: a
  // read-only file, a directory in its place, a read-only medium.
  int original =
      retry_interrupted([&] { return ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | kOpenFlags); });
  if (original < 0 && (errno == ELOOP || errno == EMLINK)) {  // EMLINK on some BSDs
    // A symbolic link: its target, as the system resolves the link (with
    // its protection of links in shared directories), is written in place.
    // A link to no file creates its target, as writing through it always
    // did.
    int fd = retry_interrupted(
        [&] { return ::open(name.c_str(), O_WRONLY | O_CREAT | kOpenFlags, 0666); });
    if (fd < 0) return failed();
    return in_place(fd);
  }
  if (original < 0 && errno != ENOENT) return failed();

  struct stat status {};
  if (original >= 0) {
    // A second hard link would keep the old contents under the board's
    // other name, and a device or pipe has no contents to replace.
    if (fstat(original, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
      return in_place(original);
  }
  const Place place = place_of(name);
  const std::string temporary = place.base + ".TMP";
  int directory = retry_interrupted(
      [&] { return ::open(place.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  int created = -1;
  if (directory >= 0) {
    // A missing file is made with the usual bits, less the umask; a
    // replacing one is private until it has the old one's.
    created = create_temporary(directory, temporary, original >= 0 ? 0600 : 0666,
                               original >= 0 ? &status : nullptr);
    if (created >= 0 && original >= 0 && !take_over(created, status)) {
      ::close(created);
      ::unlinkat(directory, temporary.c_str(), 0);
      created = -1;
    }
  }
  if (created < 0) {
    const int error = errno;
    if (directory >= 0) ::close(directory);
    // A directory that takes no new file leaves the file written in place.
    if (original >= 0) return in_place(original);
    // A missing file in a directory whose temporary name is taken is
    // created where it stands.
    if (error == EEXIST) {
      int fd = retry_interrupted(
          [&] { return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, 0666); });
      if (fd < 0) return failed();
      return in_place(fd);
    }
    errno = error;
    return failed();
  }
  Replacing replacing{directory, temporary, place.base, original, status.st_dev, status.st_ino};
  OpenResult result = opened([&] { return replacement_file(created, replacing); });
  if (!result.file) {
    ::close(created);
    ::unlinkat(directory, temporary.c_str(), 0);
    if (original >= 0) ::close(original);
    ::close(directory);
  }
  return result;
}

HostError HostFileSystem::writing_refusal(const std::string& name) {
  // Opened without O_CREAT and closed unwritten, the file is left as it
  // was; a FIFO without a reader refuses at once, as it does the run.
  int fd = retry_interrupted([&] { return ::open(name.c_str(), O_WRONLY | kOpenFlags); });
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  if (errno != ENOENT) return error_from_errno(errno);
  // A missing file is made in its directory, which must take a new name.
  const Place place = place_of(name);
  if (::faccessat(AT_FDCWD, place.directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return error_from_errno(errno);
  return {};
}

}  // namespace gagwire
