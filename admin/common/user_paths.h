#ifndef GAGWIRE_ADMIN_COMMON_USER_PATHS_H_
#define GAGWIRE_ADMIN_COMMON_USER_PATHS_H_

#include <map>
#include <string>

#include "platform/file_system_view.h"

namespace gagwire::admin {

// The text-file service folds every name to capitals, as the board's own
// names are; the companion also reads and writes files by the paths its
// user gives, which a Unix file system takes letter for letter. This view
// opens the path behind each folded name it was told of, and passes every
// other name through as it comes.
class UserPaths final : public FileSystemView {
 public:
  explicit UserPaths(FileSystem& host) : FileSystemView(host) {}

  // Returns the name to give the text-file service for `path`. Of two
  // paths that differ only in letter case, the later one wins.
  std::string name_for(const std::string& path);

  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  OpenResult open_for_replacing(const std::string& name) override;

 private:
  const std::string& path_of(const std::string& name) const;

  std::map<std::string, std::string> paths_;  // folded name -> path
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_USER_PATHS_H_
