#ifndef GAGWIRE_PLATFORM_POSIX_OVERWRITE_H_
#define GAGWIRE_PLATFORM_POSIX_OVERWRITE_H_

#include <string_view>

#include "platform/host_error.h"

namespace gagwire {

// Puts `bytes` over the start of the regular file open for writing on `fd`,
// cut to their length when `cut` is set, and syncs it, without losing the
// old bytes to a full disk, a full quota or the size limit: the room for
// the new contents is had before the first old byte changes, so that
// ENOSPC, EDQUOT and EFBIG leave the file as it was. The room is reserved
// with fallocate where the file system has it, and the bytes past the old
// end are written before those over the old ones in any case. Only a
// failure of the device itself while the old bytes are written over can
// leave a mix of the two.
HostError overwrite(int fd, std::string_view bytes, bool cut);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_OVERWRITE_H_
