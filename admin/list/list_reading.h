#ifndef GAGWIRE_ADMIN_LIST_LIST_READING_H_
#define GAGWIRE_ADMIN_LIST_LIST_READING_H_

#include <optional>
#include <string>

#include "admin/common/admin_io.h"
#include "admin/common/diagnostics.h"
#include "admin/list/joke_list.h"

namespace gagwire::admin {

// The list `file` (a path as the user gave it, "GAGWIRE.DAT" by default)
// for a command that works on its jokes: nothing after telling
// `diagnostics` why it cannot, which is when it cannot be read or has no
// end-of-list marker where a first line is due.
std::optional<ListScan> read_jokes(const std::string& file, AdminIo& io, Diagnostics& diagnostics);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_READING_H_
