#ifndef GAGWIRE_PLATFORM_POSIX_NAMED_FILE_H_
#define GAGWIRE_PLATFORM_POSIX_NAMED_FILE_H_

#include <sys/stat.h>

#include <string>

#include "platform/host_error.h"

namespace gagwire {

// A name opened once, with everything the caller needs to know of it taken
// from descriptors, never from a second look at the name: the directory
// that holds the file, the file's name in it and the file itself.
struct NamedFile {
  NamedFile() = default;
  ~NamedFile();
  NamedFile(NamedFile&& other) noexcept;
  NamedFile& operator=(NamedFile&& other) noexcept;
  NamedFile(const NamedFile&) = delete;
  NamedFile& operator=(const NamedFile&) = delete;

  // Gives up the descriptor of the file or the directory to the caller.
  int release_file();
  int release_directory();

  int directory = -1;     // the directory of `base`, open for finding names only
  std::string base;       // the file's own name in `directory`
  int fd = -1;            // the file, or -1 when `error` is set
  struct stat status {};  // what fstat said of `fd`
  HostError error;        // kNotFound: `base` is free in `directory`
};

// Opens `name` with `access` (O_RDONLY, O_WRONLY or O_RDWR), never waiting:
// a FIFO or a device is opened without blocking and stays so, and its kind
// is for the caller to judge from `status`; a regular file is given back
// to the usual blocking reads and writes. A symbolic link at the name is
// followed only where the directory's owner alone may write the directory,
// or where the link belongs to the user running or to the directory's
// owner (the rule the kernel keeps for sticky world-writable directories
// only, applied here to every directory that others may write); any other
// link is refused as kForeignLink, whose host code is EACCES. The link
// followed is read from a descriptor of the link itself, so that what is
// opened is what the checked link names, whatever is put at the name
// meanwhile; a link it names is judged by the same rule in its own
// directory. `directory` and `base` are then those of the last link's
// target. Up to 8 links are followed, then ELOOP.
NamedFile open_named(const std::string& name, int access);

// Opens the directory `path`, relative to the directory open on `at`
// (AT_FDCWD: the current one), only to find names in it: where the host
// can, without the right to list it, which finding a name never needs.
// -1 with the reason in errno where it cannot.
int open_directory(int at, const std::string& path);

// `name` as its directory and its last part.
struct Place {
  std::string directory;
  std::string base;
};
Place place_of(const std::string& name);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_NAMED_FILE_H_
