#include "platform/posix/named_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/posix/errno_error.h"
#include "platform/posix/posix_file.h"

namespace gagwire {
namespace {

// Opening never waits: a FIFO without a reader refuses to be opened for
// writing at once, one with a peer is opened without waiting for it.
constexpr int kNeverWait = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// As many links as a board name may lead through before it is refused.
constexpr int kMostLinks = 8;

void close_if_open(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A link in a directory that others may write may have been put there by
// any of them, to make the run write a file of someone else's.
bool may_follow(const struct stat& link, const struct stat& directory) {
  const bool shared = (directory.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == directory.st_uid;
}

// The link `base` in `directory`: its owner and what it names, both from
// one descriptor of the link itself where the host has such descriptors,
// so that the owner checked is the owner of the link followed.
struct Link {
  struct stat status {};
  std::string target;
  int error = 0;
};

Link read_link(int directory, const std::string& base) {
  Link link;
  std::vector<char> text(256);
#if defined(O_PATH)
  const int fd = ::openat(directory, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {{}, {}, errno};
  if (fstatat(fd, "", &link.status, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) link.error = errno;
  while (link.error == 0) {
    const ssize_t length = ::readlinkat(fd, "", text.data(), text.size());
    if (length < 0) {
      link.error = errno;
    } else if (static_cast<std::size_t>(length) < text.size()) {
      link.target.assign(text.data(), static_cast<std::size_t>(length));
      break;
    } else {
      text.resize(2 * text.size());
    }
  }
  ::close(fd);
#else
  // Without such descriptors, the link read must be the link looked at:
  // the same file, unchanged since, before and after.
  struct stat after {};
  if (fstatat(directory, base.c_str(), &link.status, AT_SYMLINK_NOFOLLOW) != 0)
    return {{}, {}, errno};
  for (;;) {
    const ssize_t length = ::readlinkat(directory, base.c_str(), text.data(), text.size());
    if (length < 0) return {{}, {}, errno};
    if (static_cast<std::size_t>(length) < text.size()) {
      link.target.assign(text.data(), static_cast<std::size_t>(length));
      break;
    }
    text.resize(2 * text.size());
  }
  if (fstatat(directory, base.c_str(), &after, AT_SYMLINK_NOFOLLOW) != 0 ||
      after.st_ino != link.status.st_ino || after.st_dev != link.status.st_dev ||
      after.st_ctime != link.status.st_ctime)
    link.error = EAGAIN;
#endif
  if (link.error == 0 && !S_ISLNK(link.status.st_mode)) link.error = EAGAIN;
  return link;
}

// The refusal `error` of opening `base` in `directory`: a FIFO refused for
// want of a reader (ENXIO) is no file to write, whoever reads it.
HostError kind_refused(int directory, const std::string& base, int error) {
  struct stat status {};
  if (error == ENXIO && fstatat(directory, base.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISFIFO(status.st_mode))
    return not_a_file_error(status);
  return error_from_errno(error);
}

// Opens `base` in `named.directory`, following a link as open_named says.
void open_in_directory(NamedFile& named, std::string base, int access) {
  for (int links = 0;; ++links) {
    named.base = base;
    named.fd = retry_interrupted(
        [&] { return ::openat(named.directory, base.c_str(), access | O_NOFOLLOW | kNeverWait); });
    if (named.fd >= 0) {
      if (fstat(named.fd, &named.status) != 0) {
        named.error = error_from_errno(errno);
        close_if_open(named.fd);
      } else if (S_ISREG(named.status.st_mode)) {
        // A regular file never waits anyway; a file server's client may
        // serve a descriptor that does not wait otherwise than one that
        // does, and the run's files are served as any program's.
        const int flags = ::fcntl(named.fd, F_GETFL);
        if (flags >= 0) ::fcntl(named.fd, F_SETFL, flags & ~O_NONBLOCK);
      }
      return;
    }
    if ((errno != ELOOP && errno != EMLINK) || links == kMostLinks) {  // EMLINK on some BSDs
      named.error = kind_refused(named.directory, base, errno);
      return;
    }
    struct stat directory {};
    const Link link = read_link(named.directory, base);
    if (link.error != 0 || fstat(named.directory, &directory) != 0) {
      named.error = error_from_errno(link.error != 0 ? link.error : errno);
      return;
    }
    if (!may_follow(link.status, directory)) {
      named.error = HostError{ErrorCause::kForeignLink, EACCES};
      return;
    }
    // A relative target is taken from the link's own directory, as the
    // system takes it.
    const Place target = place_of(link.target);
    const int next = open_directory(named.directory, target.directory);
    if (next < 0) {
      named.error = error_from_errno(errno);
      close_if_open(named.directory);
      return;
    }
    ::close(named.directory);
    named.directory = next;
    base = target.base;
  }
}

}  // namespace

NamedFile::~NamedFile() {
  close_if_open(fd);
  close_if_open(directory);
}

NamedFile::NamedFile(NamedFile&& other) noexcept
    : directory(std::exchange(other.directory, -1)),
      base(std::move(other.base)),
      fd(std::exchange(other.fd, -1)),
      status(other.status),
      error(other.error) {}

NamedFile& NamedFile::operator=(NamedFile&& other) noexcept {
  if (this != &other) {
    close_if_open(fd);
    close_if_open(directory);
    directory = std::exchange(other.directory, -1);
    base = std::move(other.base);
    fd = std::exchange(other.fd, -1);
    status = other.status;
    error = other.error;
  }
  return *this;
}

int NamedFile::release_file() { return std::exchange(fd, -1); }
int NamedFile::release_directory() { return std::exchange(directory, -1); }

int open_directory(int at, const std::string& path) {
#if defined(O_PATH)
  constexpr int kLookUp = O_PATH;
#else
  constexpr int kLookUp = O_RDONLY;
#endif
  return retry_interrupted(
      [&] { return ::openat(at, path.c_str(), kLookUp | O_DIRECTORY | O_CLOEXEC); });
}

Place place_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

NamedFile open_named(const std::string& name, int access) {
  NamedFile named;
  const Place place = place_of(name);
  named.directory = open_directory(AT_FDCWD, place.directory);
  if (named.directory < 0) {
    named.error = error_from_errno(errno);
    return named;
  }
  open_in_directory(named, place.base, access);
  return named;
}

}  // namespace gagwire
