#ifndef GAGWIRE_ADMIN_PREVIEW_DISPLAY_FILE_READING_H_
#define GAGWIRE_ADMIN_PREVIEW_DISPLAY_FILE_READING_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "textio/run_error.h"

namespace gagwire::admin {

// Appends to `lines` the lines of the display file at `path` (taken as the
// user wrote it), read as the board reads text files. Returns the failure
// that stopped the reading short of the file's end, if one did; `lines`
// then holds what was read before it, none when the file could not be
// opened.
std::optional<RunError> read_display_file(FileSystem& host, const std::string& path,
                                          std::vector<std::string>& lines);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_PREVIEW_DISPLAY_FILE_READING_H_
