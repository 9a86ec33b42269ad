#ifndef GAGWIRE_ADMIN_LIST_LIST_READING_H_
#define GAGWIRE_ADMIN_LIST_LIST_READING_H_

#include <optional>
#include <string>

#include "admin/common/admin_io.h"
#include "admin/common/diagnostics.h"
#include "admin/list/joke_list.h"
#include "admin/list/list_shape.h"

namespace gagwire::admin {

// Whether the list `file` (a path as the user gave it) as read, `list`,
// serves a command that works on its jokes: false after telling
// `diagnostics` why not, which is when it cannot be read or has no
// end-of-list marker where a first line is due.
bool jokes_readable(const ListShape& list, const std::string& file, Diagnostics& diagnostics);

// The list `file` ("GAGWIRE.DAT" by default) with its lines, for a command
// that writes its jokes out again: nothing when jokes_readable says not.
std::optional<ListScan> read_jokes(const std::string& file, AdminIo& io, Diagnostics& diagnostics);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_READING_H_
