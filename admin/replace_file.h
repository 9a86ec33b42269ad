#ifndef GAGWIRE_ADMIN_REPLACE_FILE_H_
#define GAGWIRE_ADMIN_REPLACE_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

// Replaces the file at `path` with one holding exactly `bytes`, whole: the
// bytes go to a new file beside it, which then takes its name, so a reader
// sees the old file or the new one and a failure leaves the old one as it
// was. Returns why it failed, or nothing.
std::optional<std::string> replace_file_contents(const std::string& path, std::string_view bytes);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_REPLACE_FILE_H_
