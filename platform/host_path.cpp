/*
 * Leaves the splitting to std::filesystem, which works on the text alone.
 */
#include "platform/host_path.h"

#include <filesystem>

namespace gagwire {

std::string directory_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace gagwire
