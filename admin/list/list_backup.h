#ifndef GAGWIRE_ADMIN_LIST_LIST_BACKUP_H_
#define GAGWIRE_ADMIN_LIST_LIST_BACKUP_H_

#include <cstddef>
#include <optional>
#include <string>

#include "admin/common/admin_io.h"
#include "admin/common/diagnostics.h"

namespace gagwire::admin {

// GAGWIRE.BAK for GAGWIRE.DAT: the list's name with the extension .BAK
// (.bak for a name in small letters), in the list's directory.
std::string backup_name(const std::string& list);

// What keep_backup kept.
struct Backup {
  std::string file;       // empty when there was no list to keep
  std::size_t jokes = 0;  // the jokes the old list held
};

// Keeps the file `list` whole, byte for byte, in its backup, before a
// command replaces it; the backup is written the way the companion writes
// every file it replaces. A missing list needs none. Returns nothing after
// telling `diagnostics` why it could not be kept, in which case the list
// must be left as it is.
std::optional<Backup> keep_backup(const std::string& list, AdminIo& io, Diagnostics& diagnostics);

// The whole of a file, read through `io.files`; nothing after telling
// `diagnostics` why it could not be read.
std::optional<std::string> read_whole_file(const std::string& path, AdminIo& io,
                                           Diagnostics& diagnostics);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_BACKUP_H_
