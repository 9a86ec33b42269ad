/*
 * Reads a display file through the board's own text reader until a RunError is thrown; reaching
 * the end of the file arrives as such an error too, and is the one that counts as success.
 */
#include "admin/preview/display_file_reading.h"

#include "admin/common/admin_io.h"
#include "admin/common/user_paths.h"
#include "app/run_file.h"
#include "textio/text_file.h"

namespace gagwire::admin {

std::optional<RunError> read_display_file(FileSystem& host, const std::string& path,
                                          std::vector<std::string>& lines) {
  UserPaths paths(host);
  TextFile text(paths);
  try {
    text.open_input(paths.name_for(path), kRunFile, kAdminSite);
    for (;;) lines.push_back(text.read_line(kRunFile, kAdminSite));
  } catch (const RunError& error) {
    // Closed ahead of both returns, as a normal end passes here too.
    text.close_all(kAdminSite);
    if (error.number == kInputPastEndOfFile) return std::nullopt;
    return error;
  }
}

}  // namespace gagwire::admin
