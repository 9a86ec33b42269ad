#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <optional>
#include <utility>

#include "platform/posix/errno_error.h"
#include "platform/posix/named_file.h"
#include "platform/posix/new_file_bits.h"
#include "platform/posix/posix_file.h"

namespace gagwire {
namespace {

// The result for an opened file, or for the failure in errno.
template <typename Make>
OpenResult opened(Make make) {
  try {
    return {make(), {}};
  } catch (const std::bad_alloc&) {
    return {nullptr, error_from_errno(ENOMEM)};
  }
}

OpenResult failed(HostError error) { return {nullptr, error}; }

// The file `named` opened, put into a HostFile by `make`; the descriptor
// is closed where that fails.
template <typename Make>
OpenResult file_of(NamedFile& named, Make make) {
  const int fd = named.release_file();
  OpenResult result = opened([&] { return make(fd); });
  if (!result.file) ::close(fd);
  return result;
}

// Whether a file of `status` may stand at a board name that is written:
// a regular file, or a device such as /dev/null, the display file turned
// off. A FIFO could hold the run up for as long as its reader likes.
bool writable_kind(const struct stat& status) {
  return S_ISREG(status.st_mode) || S_ISCHR(status.st_mode);
}

// Whether a file of `status` may stand at `name` when it is written: the
// board's counter `counter` is a regular file or nothing, as when it is
// read, so that a reset never writes a device in its place.
bool writable_at(const std::string& name, const struct stat& status, const std::string& counter) {
  return writable_kind(status) && (S_ISREG(status.st_mode) || name != counter);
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
// file in `status`. The bits first, while the file is this process's own
// (without CAP_FOWNER no other file's bits can be changed), and again
// after the owner where changing it has cleared the set-user-ID bits. Fails
// where the owner or the bits cannot be given: a new file never belongs to
// anyone but the old one's owner, nor has other bits.
bool take_over(int created, const struct stat& status) {
  const mode_t mode = status.st_mode & 07777;
  struct stat now;
  if (fchmod(created, mode) != 0 || fstat(created, &now) != 0) return false;
  if (now.st_uid == status.st_uid && now.st_gid == status.st_gid) return true;
  if (fchown(created, status.st_uid, status.st_gid) != 0 || fstat(created, &now) != 0) return false;
  return (now.st_mode & 07777) == mode || fchmod(created, mode) == 0;
}

// The new file beside the file `named` (which may be missing) that will
// take its place: its descriptor, open on the directory where it was made,
// or -1 with the reason in errno. The directory is opened for reading
// here, since its sync makes the rename last.
struct Scratch {
  int fd = -1;
  int directory = -1;
  std::string name;
};

Scratch make_scratch(const NamedFile& named, const std::optional<NewFileBits>& bits) {
  Scratch scratch;
  scratch.name = named.base + ".TMP";
  scratch.directory = retry_interrupted(
      [&] { return ::openat(named.directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (scratch.directory < 0) return scratch;
  const bool replacing = named.fd >= 0;
  // A missing file is made with the board's bits, or else the usual ones
  // less the umask; a replacing one is private until it has the old one's.
  scratch.fd = create_temporary(scratch.directory, scratch.name, replacing || bits ? 0600 : 0666,
                                replacing ? &named.status : nullptr);
  if (scratch.fd >= 0 && !replacing && bits) give_bits(scratch.fd, *bits);
  if (scratch.fd >= 0 && replacing && !take_over(scratch.fd, named.status)) {
    const int error = errno;
    remove_new_file(scratch.directory, scratch.name, scratch.fd);
    ::close(scratch.fd);
    scratch.fd = -1;
    errno = error;
  }
  if (scratch.fd < 0) {
    const int error = errno;
    ::close(scratch.directory);
    scratch.directory = -1;
    errno = error;
  }
  return scratch;
}

// The file `named` written in place, where no new file can take its place
// (why, as an errno, in `error`). A file that must be replaced whole fails
// with that reason instead. A missing file whose temporary name another
// file holds is made where it stands.
OpenResult written_in_place(NamedFile& named, int error, bool whole,
                            const std::optional<NewFileBits>& bits) {
  if (whole) return failed(HostError{ErrorCause::kNotReplaceable, error});
  if (named.fd < 0) {
    if (error != EEXIST) return failed(error_from_errno(error));
    named.fd = retry_interrupted([&] {
      return ::openat(named.directory, named.base.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, bits ? 0600 : 0666);
    });
    if (named.fd < 0) return failed(error_from_errno(errno));
    if (bits) give_bits(named.fd, *bits);
  }
  return file_of(named, in_place_file);
}

// The file `named` (which may be missing), to be replaced by the new file
// `scratch` at close; every descriptor of both goes to the result, or is
// closed, and the new file removed, where it cannot be had.
OpenResult replaced_by(Scratch& scratch, NamedFile& named, bool whole) {
  Replacing replacing{scratch.directory,   scratch.name,        named.base, named.release_file(),
                      named.status.st_dev, named.status.st_ino, whole};
  OpenResult result = opened([&] { return replacement_file(scratch.fd, replacing); });
  if (!result.file) {
    ::close(scratch.fd);
    ::unlinkat(scratch.directory, scratch.name.c_str(), 0);
    if (replacing.original >= 0) ::close(replacing.original);
    ::close(scratch.directory);
  }
  return result;
}

// Why the regular file `named` cannot be replaced by a new file, as an
// errno; 0 where it can. A second hard link would keep the old contents
// under the board's other name.
int in_place_only(const NamedFile& named) {
  return named.fd >= 0 && named.status.st_nlink != 1 ? EMLINK : 0;
}

}  // namespace

HostFileSystem::HostFileSystem(std::string new_file_model)
    : new_file_model_(std::move(new_file_model)) {
  // Past the limit of `ulimit -f` the write fails with EFBIG, which the
  // run reports as a full disk, where the signal would end it without a
  // report and leave its temporary file.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

OpenResult HostFileSystem::open_for_reading(const std::string& name) {
  NamedFile named = open_named(name, O_RDONLY);
  if (named.error) return failed(named.error);
  // Only a regular file is read: a FIFO or a device may never end, or
  // hold the run up for as long as another user likes.
  if (!S_ISREG(named.status.st_mode)) return failed(not_a_file_error(named.status));
  return file_of(named, file_on_descriptor);
}

OpenResult HostFileSystem::open_for_writing(const std::string& name) {
  return open_to_write(name, Whole::kOrInPlace);
}

OpenResult HostFileSystem::open_for_replacing(const std::string& name) {
  return open_to_write(name, Whole::kOnly);
}

OpenResult HostFileSystem::open_to_write(const std::string& name, Whole whole) {
  // The name is opened once, and everything about the file is taken from
  // the descriptor, never from a second look at the name, which another
  // user of the directory may change meanwhile. Opening it for writing
  // first gives every refusal exactly as writing it in place would: a
  // read-only file, a directory in its place, a read-only medium.
  NamedFile named = open_named(name, O_WRONLY);
  // Only the file itself may be missing, to be created.
  if (named.error && (named.error.cause != ErrorCause::kNotFound || named.directory < 0))
    return failed(named.error);
  if (named.fd >= 0 && !S_ISREG(named.status.st_mode)) {
    // A device has no contents to replace or to lose, and is written as
    // it comes, anywhere but in the counter's place.
    if (writable_at(name, named.status, new_file_model_)) return file_of(named, file_on_descriptor);
    return failed(not_a_file_error(named.status));
  }
  // A new file takes the board's bits; a replacing one the old one's.
  const std::optional<NewFileBits> bits =
      named.fd < 0 ? new_file_bits(named.directory, new_file_model_) : std::nullopt;
  if (const int error = in_place_only(named))
    return written_in_place(named, error, whole == Whole::kOnly, bits);
  Scratch scratch = make_scratch(named, bits);
  if (scratch.fd < 0) return written_in_place(named, errno, whole == Whole::kOnly, bits);
  return replaced_by(scratch, named, whole == Whole::kOnly);
}

HostError HostFileSystem::writing_refusal(const std::string& name) {
  // Opened as open_for_writing() opens it, without creating it, and closed
  // unwritten, the file is left as it was.
  NamedFile named = open_named(name, O_WRONLY);
  if (named.error && (named.error.cause != ErrorCause::kNotFound || named.directory < 0))
    return named.error;
  if (named.fd >= 0)
    return writable_at(name, named.status, new_file_model_) ? HostError{}
                                                            : not_a_file_error(named.status);
  // A missing file is made in its directory, which must take a new name.
  if (::faccessat(named.directory, ".", W_OK | X_OK, AT_EACCESS) != 0)
    return error_from_errno(errno);
  return {};
}

}  // namespace gagwire
