#ifndef GAGWIRE_ADMIN_FORECAST_DRY_RUN_FILE_SYSTEM_H_
#define GAGWIRE_ADMIN_FORECAST_DRY_RUN_FILE_SYSTEM_H_

#include <map>
#include <string>

#include "platform/file_system_view.h"

namespace gagwire::admin {

// The board's files as `files` holds them, with every write kept in
// memory: a run's steps carried out on this view read what the run would
// read, and see what it would have written, while nothing on disk
// changes. A file written here and closed is read back from memory from
// then on; one given up without close leaves what was there, as on disk. A
// file the host would not let the run write (a directory in its place, no
// right to write it) is refused here as the host refuses it.
class DryRunFileSystem final : public FileSystemView {
 public:
  explicit DryRunFileSystem(FileSystem& files) : FileSystemView(files) {}

  // How many times `name` (as the text-file service passes it, folded to
  // capitals) has been opened for writing.
  int openings_for_writing(const std::string& name) const;

  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  // Kept in memory as every file written.
  OpenResult open_for_replacing(const std::string& name) override { return open_for_writing(name); }
  // A dry run creates no lock file: the command holds the lock already.
  // Nothing is written below it, as on a read-only medium, where a run
  // goes on without the lock.
  LockResult lock_exclusive(const std::string&, const std::string&,
                            std::chrono::milliseconds) override {
    return {LockState::kUnavailable, nullptr, {ErrorCause::kReadOnlyMedium, 0}};
  }

 private:
  class KeptFile;

  std::map<std::string, std::string> kept_;  // the bytes of each file written and closed
  std::map<std::string, int> openings_for_writing_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_FORECAST_DRY_RUN_FILE_SYSTEM_H_
