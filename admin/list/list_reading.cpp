/*
 * Loads a list for commands that need its jokes, and turns an unusable one into a message and an
 * empty result.
 */
#include "admin/list/list_reading.h"

#include "admin/common/user_paths.h"

namespace gagwire::admin {

bool jokes_readable(const ListShape& list, const std::string& file, Diagnostics& diagnostics) {
  // A failure after the marker is let through, as every joke before the marker has been read by
  // then.
  if (list.end == ListShape::End::kFailed && (!list.opened || !list.marker)) {
    diagnostics.fail(file, std::string(list.opened ? "cannot read it: " : "cannot open it: ") +
                               list.failure_text);
    return false;
  }
  // A line too long to read, met before any marker, ends up here too.
  if (!list.marker) {
    diagnostics.fail(file,
                     "it has no end-of-list marker where a first line is due (see "
                     "gagwire-admin check " +
                         file + ")");
    return false;
  }
  return true;
}

std::optional<ListScan> read_jokes(const std::string& file, AdminIo& io, Diagnostics& diagnostics) {
  UserPaths paths(io.files);
  ListScan list = scan_list(paths, paths.name_for(file), false);
  if (!jokes_readable(list, file, diagnostics)) return std::nullopt;
  return list;
}

}  // namespace gagwire::admin
