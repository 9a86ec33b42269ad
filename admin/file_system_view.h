#ifndef GAGWIRE_ADMIN_FILE_SYSTEM_VIEW_H_
#define GAGWIRE_ADMIN_FILE_SYSTEM_VIEW_H_

#include <string>

#include "platform/file_system.h"

namespace gagwire::admin {

// A file system that hands every call on to the one it wraps, for the
// companion's views of the board's files to change only what they need.
// The one place that follows the interface call by call.
class FileSystemView : public FileSystem {
 public:
  OpenResult open_for_reading(const std::string& name) override {
    return files_.open_for_reading(name);
  }
  OpenResult open_for_writing(const std::string& name) override {
    return files_.open_for_writing(name);
  }
  LockResult lock_exclusive(const std::string& name, const std::string& model,
                            std::chrono::milliseconds wait) override {
    return files_.lock_exclusive(name, model, wait);
  }

 protected:
  explicit FileSystemView(FileSystem& files) : files_(files) {}
  FileSystemView(const FileSystemView&) = delete;
  FileSystemView& operator=(const FileSystemView&) = delete;

  FileSystem& files() { return files_; }

 private:
  FileSystem& files_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_FILE_SYSTEM_VIEW_H_
