#ifndef GAGWIRE_ADMIN_LIST_LIST_WRITER_H_
#define GAGWIRE_ADMIN_LIST_LIST_WRITER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/list/line_store.h"
#include "app/joke_pair.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// Writes `jokes` as the joke list `file` (a path as the user gave it),
// through the text-file service as the board writes its files: CR LF line
// ends, the end-of-list marker after the last joke. With `append`, the
// list in `file` is read first and keeps every line it holds, the new
// jokes going before its marker; a missing file is made, and a list
// without its marker where a first line is due is left alone. Import
// writes through this when it appends, and a new list a block at a time
// through write_new_list (admin/import/new_list.h). The list is
// replaced whole or not at all: where no new file can take its place (a
// second hard link, a directory that refuses a new file, no free inode),
// nothing is written and the old list is left as it was. Returns the number
// of jokes the list held before, or nothing after telling `diagnostics`
// why it could not be written.
// `jokes` holds two lines a joke.
std::optional<std::size_t> write_list(FileSystem& host, const std::string& file, bool append,
                                      const LineStore& jokes, Diagnostics& diagnostics);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_WRITER_H_
