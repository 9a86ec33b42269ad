#ifndef GAGWIRE_PLATFORM_POSIX_RUN_MARK_H_
#define GAGWIRE_PLATFORM_POSIX_RUN_MARK_H_

#include <cstdint>

#include "platform/file_system.h"

namespace gagwire {

// Whether the file open on `fd` lies on a file system whose machines may
// each see an older view of it than another has left: a network, cluster
// or FUSE file system (GlusterFS, NFS, SMB), by the file system's type. A
// local disk shows every run what the last one left.
bool views_can_lag(int fd);

// The run mark of the file open on `fd`: the extended attribute
// user.gagwire.run, its number in decimal digits, on a file system whose
// views can lag. A local disk, a file system without user attributes, a
// file without the attribute and one with anything but a number in it all
// give none, so that an attribute that anyone may set changes nothing
// where no view lags; only a stale handle is an error.
RunMark read_run_mark(int fd);

// Gives the file open on `fd` the run mark `number`, where it can have one
// and views can lag; a file that cannot take it is left with no mark.
void write_run_mark(int fd, std::uint64_t number);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_RUN_MARK_H_
