/*
 * Writes a joke list out in full, even when appending: the old lines are first read into memory,
 * then written back around the new jokes and a fresh marker. Reading and writing both go through
 * the same `paths` over `whole`. Any trouble with the old list returns before the output is
 * opened.
 */
#include "admin/list/list_writer.h"

#include "admin/common/admin_io.h"
#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "admin/list/joke_list.h"
#include "app/joke_selection.h"
#include "app/run_file.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// What the list already holds when jokes are appended.
struct ListParts {
  std::vector<std::string> before_marker;
  std::vector<std::string> after_marker;
};

}  // namespace

std::optional<std::size_t> write_list(FileSystem& host, const std::string& file, bool append,
                                      const LineStore& jokes, Diagnostics& diagnostics) {
  // A list written in place could be left half old, half new.
  WholeFiles whole(host);
  UserPaths paths(whole);
  const std::string name = paths.name_for(file);
  ListParts parts;
  if (append) {
    ListScan list = scan_list(paths, name, false);
    // Only a file that is not there counts as an empty list; any other failure to open it stops
    // the append.
    const bool missing = !list.opened && list.failure == kFileNotFound;
    if (!missing) {
      std::optional<std::string> trouble;
      // Refused even when the failure came after the marker, since the lines not read would be
      // missing from the rewritten list.
      if (list.end == ListScan::End::kFailed) {
        trouble = list.failure_text;
      } else if (list.end == ListScan::End::kLineTooLong) {
        trouble = "a line is too long to read";
      } else if (!list.marker) {
        trouble = "it has no end-of-list marker where a first line is due";
      }
      if (trouble) {
        diagnostics.fail(
            file, "cannot append to it: " + *trouble + " (see gagwire-admin check " + file + ")");
        return std::nullopt;
      }
      for (std::size_t i = 0; i < list.lines.size(); ++i) {
        // The old marker is left out because a new one is written behind the new jokes.
        if (i == *list.marker) continue;
        (i < *list.marker ? parts.before_marker : parts.after_marker).emplace_back(list.lines[i]);
      }
    }
  }
  TextFile text(paths);
  try {
    text.open_output(name, kRunFile, kAdminSite);
    for (const std::string& line : parts.before_marker) text.print_line(kRunFile, line, kAdminSite);
    for (std::size_t i = 0; i < jokes.size(); ++i) text.print_line(kRunFile, jokes[i], kAdminSite);
    text.print_line(kRunFile, kEndOfListMarker, kAdminSite);
    for (const std::string& line : parts.after_marker) text.print_line(kRunFile, line, kAdminSite);
    // Closed inside the try, so that a failure in closing is told like one in writing.
    text.close(kRunFile, kAdminSite);
  } catch (const RunError& error) {
    diagnostics.fail(error, file);
    return std::nullopt;
  }
  // The marker stands at an even index, so the halving is exact: a marker at index 84 gives 42
  // jokes. Without `append`, or for a missing file, this is 0.
  return parts.before_marker.size() / 2;
}

}  // namespace gagwire::admin
