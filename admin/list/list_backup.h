#ifndef GAGWIRE_ADMIN_LIST_LIST_BACKUP_H_
#define GAGWIRE_ADMIN_LIST_LIST_BACKUP_H_

#include <cstddef>
#include <optional>
#include <string>

#include "admin/common/admin_io.h"
#include "admin/common/diagnostics.h"

namespace gagwire::admin {

// How many of a list's earlier contents are kept beside it: the last in
// its backup, the ones before in the older backups numbered 1 to 3.
inline constexpr int kKeptLists = 4;

// The name of backup `generation` of the list `list`, in its directory:
// the list's name with its last extension (the part after the last dot of
// its own name) replaced by .BAK for the newest, generation 0, and by .BK1
// to .BK3 for the older ones, so that GAGWIRE.DAT has GAGWIRE.BAK and
// GAGWIRE.BK1 to GAGWIRE.BK3 and every name keeps to eight and three
// letters. In small letters for a name in small letters. A list whose own
// extension is one of these keeps it, and the backup's is added.
std::string backup_name(const std::string& list, int generation = 0);

// What keep_backup kept.
struct Backup {
  std::string list;       // the list it keeps
  std::string file;       // empty when there was no list to keep
  std::size_t jokes = 0;  // the jokes the old list held
  int older = 0;          // the older backups kept after it, from generation 1 on
};

// Keeps the file `list` whole, byte for byte, in its backup, before a
// command replaces it. The backups before it move along one generation
// first, from the oldest on, and the oldest goes: each is written the way
// the companion writes every file it replaces, so that a failure at any
// step leaves the list and every earlier backup whole in one file or
// another. A backup that already holds the list's bytes is kept as it is,
// and nothing moves. A generation that is missing stops the move there:
// the backups after the gap stay as they are. A missing list needs none.
// Returns nothing after telling `diagnostics` why it could not be kept, in
// which case the list must be left as it is.
std::optional<Backup> keep_backup(const std::string& list, AdminIo& io, Diagnostics& diagnostics);

// Where the old list is kept, for the message that names it:
// "GAGWIRE.BAK" or "GAGWIRE.BAK (older ones in GAGWIRE.BK1 to GAGWIRE.BK3)".
std::string kept_lists_text(const Backup& backup);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_BACKUP_H_
