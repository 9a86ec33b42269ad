#ifndef GAGWIRE_PLATFORM_POSIX_LOCAL_FILE_SYSTEM_H_
#define GAGWIRE_PLATFORM_POSIX_LOCAL_FILE_SYSTEM_H_

#include <sys/types.h>

namespace gagwire {

// Whether the file open on `fd`, on the device `device`, lies on a file
// system of this machine's own disks or memory, where an open handle stays
// valid until it is closed and reads the file that its device and inode
// number name, whatever becomes of the file's name. Only the kinds known
// to do so count; a file server's mount, FUSE, an overlay or a kind this
// does not know, and a descriptor whose file system cannot be asked, do
// not. The answer for the last device asked on each thread is kept: a
// file server answers the question with a round trip each time.
bool on_local_file_system(int fd, dev_t device);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_LOCAL_FILE_SYSTEM_H_
