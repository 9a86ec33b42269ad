/*
 * Remembers each path given to name_for under its folded name, and the three open calls look names
 * up there before handing them to the base view. name_for must therefore run before the file is
 * opened by its folded name.
 */
#include "admin/common/user_paths.h"

#include "textio/text_file.h"

namespace gagwire::admin {

std::string UserPaths::name_for(const std::string& path) {
  paths_[file_name_on_disk(path)] = path;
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

OpenResult UserPaths::open_for_replacing(const std::string& name) {
  return FileSystemView::open_for_replacing(path_of(name));
}

}  // namespace gagwire::admin
