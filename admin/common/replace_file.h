#ifndef GAGWIRE_ADMIN_COMMON_REPLACE_FILE_H_
#define GAGWIRE_ADMIN_COMMON_REPLACE_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "app/failure_explanation.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// Replaces the file at `path` with one holding exactly `bytes`, through the
// file system's own replacement, which the runs' files take too: a reader
// sees the old file or the new one, and a failure leaves the old one as it
// was. Returns why it failed, explained as the run explains a refusal of
// its own files, or nothing.
std::optional<FailureExplanation> replace_file_contents(FileSystem& files, const std::string& path,
                                                        std::string_view bytes);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_REPLACE_FILE_H_
