#ifndef GAGWIRE_PLATFORM_POSIX_RUN_MARK_H_
#define GAGWIRE_PLATFORM_POSIX_RUN_MARK_H_

#include <cstdint>

#include "platform/file_system.h"

namespace gagwire {

// The run mark of the file open on `fd`: the extended attribute
// user.gagwire.run, its number in decimal digits. A file system without
// user attributes, a file without the attribute and one with anything but a
// number in it all give none; only a stale handle is an error.
RunMark read_run_mark(int fd);

// Gives the file open on `fd` the run mark `number`, where it can have one.
void write_run_mark(int fd, std::uint64_t number);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_RUN_MARK_H_
