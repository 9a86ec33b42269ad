/*
 * Replaces a file by writing the new bytes to a temporary file and renaming it over the target.
 * Each failure after the temporary file was opened removes it again and returns the first error's
 * text.
 */
#include "admin/replace_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace gagwire::admin {

std::optional<std::string> replace_file_contents(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // In the same directory, so that the rename cannot cross file systems.
  fs::path temporary = target;
  // Appended to the name itself: "a.txt" becomes "a.txt.gagwire-admin-new". A leftover of that
  // name is overwritten.
  temporary += ".gagwire-admin-new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::error_code(errno, std::generic_category()).message();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a full disk may show up only here. It must
    // come before the check and the rename.
    out.close();
    if (!out) {
      // Taken before the removal, which may change errno.
      const std::string reason = std::error_code(errno, std::generic_category()).message();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return reason;
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return error.message();
  }
  return std::nullopt;
}

}  // namespace gagwire::admin
