#ifndef GAGWIRE_ADMIN_COMMON_REPLACE_FILE_H_
#define GAGWIRE_ADMIN_COMMON_REPLACE_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "app/failure_explanation.h"
#include "platform/file_system.h"
#include "platform/file_system_view.h"

namespace gagwire::admin {

// The files of `files` with every file opened for writing replaced whole
// or not at all (FileSystem::open_for_replacing), never written in place:
// the joke list and its backup, which a write in place could leave half
// old and half new, or cut, where the companion says the old list is kept.
class WholeFiles final : public FileSystemView {
 public:
  explicit WholeFiles(FileSystem& files) : FileSystemView(files) {}
  OpenResult open_for_writing(const std::string& name) override {
    return files().open_for_replacing(name);
  }
};

// Replaces the file at `path` with one holding exactly `bytes`, through the
// file system's own replacement, which the runs' files take too: a reader
// sees the old file or the new one, and a failure leaves the old one as it
// was (where it is written in place too, its room is had first). Returns
// why it failed, explained as the run explains a refusal of its own files,
// or nothing.
std::optional<FailureExplanation> replace_file_contents(FileSystem& files, const std::string& path,
                                                        std::string_view bytes);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_REPLACE_FILE_H_
