#ifndef GAGWIRE_ADMIN_IMPORT_NEW_LIST_H_
#define GAGWIRE_ADMIN_IMPORT_NEW_LIST_H_

#include <functional>
#include <string>
#include <string_view>

#include "admin/common/diagnostics.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// Hands on the bytes of jokes, each line with its CR LF, in their order.
using JokeBytes = std::function<void(std::string_view)>;

// Writes the joke list `file` (a path as the user gave it) anew, as
// write_list writes a list that is not appended to, from the bytes that
// `write_jokes` hands the writer it is given: the jokes, then the
// end-of-list marker. The bytes go to the file a mebibyte at a time, as
// they come, so that a long list is never held whole, through the file
// system's replacement: the old list stays as it was until the new one is
// whole and synced, and a failure, which is told on `diagnostics` as the
// text-file service words it, leaves it so. Returns whether it was
// written. Whatever else `write_jokes` throws is passed on, the old list
// left as it was.
bool write_new_list(FileSystem& host, const std::string& file,
                    const std::function<void(const JokeBytes&)>& write_jokes,
                    Diagnostics& diagnostics);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_NEW_LIST_H_
