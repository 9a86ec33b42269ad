#ifndef GAGWIRE_ADMIN_LIST_JOKE_LIST_H_
#define GAGWIRE_ADMIN_LIST_JOKE_LIST_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "admin/list/line_store.h"
#include "admin/list/list_shape.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// A joke list as the board reads it, with every line that the text-file
// service gives, read to the end of the file, for a command that writes
// the jokes out again; one that only looks through them reads the list
// with read_list (list_reader.h) and keeps what it needs.
struct ListScan : ListShape {
  LineStore lines;
  // NUL bytes that reading dropped from each line; empty when there were
  // none or they were not counted.
  std::vector<std::size_t> nul_bytes;
};

// Reads the list `name` (given to the text-file service as it is) through
// `files`. Never throws for what is in the file or for a failure to read
// it; those are in the result. With `count_nuls`, a file is read a second
// time in step with the first to count its NUL bytes line by line.
ListScan scan_list(FileSystem& files, std::string_view name, bool count_nuls);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_JOKE_LIST_H_
