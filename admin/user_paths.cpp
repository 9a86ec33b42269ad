/*
 * Opens files through FileSystemView, first exchanging a name for the path recorded under it. The
 * table's keys have ASCII letters in upper case, and a name it does not hold is opened as it
 * stands.
 */
#include "admin/user_paths.h"

namespace gagwire::admin {

std::string UserPaths::name_for(const std::string& path) {
  std::string folded = path;
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  paths_[folded] = path;
  return path;
}

const std::string& UserPaths::path_of(const std::string& name) const {
  auto found = paths_.find(name);
  return found == paths_.end() ? name : found->second;
}

OpenResult UserPaths::open_for_reading(const std::string& name) {
  return FileSystemView::open_for_reading(path_of(name));
}

OpenResult UserPaths::open_for_writing(const std::string& name) {
  return FileSystemView::open_for_writing(path_of(name));
}

}  // namespace gagwire::admin
