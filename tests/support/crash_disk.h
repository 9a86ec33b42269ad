#ifndef GAGWIRE_TESTS_SUPPORT_CRASH_DISK_H_
#define GAGWIRE_TESTS_SUPPORT_CRASH_DISK_H_

#include <map>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace gagwire::testing {

// Thrown into the program by a CrashDisk when the power goes.
struct PowerCut {};

// A disk in memory that a power cut can stop after any host call. It
// keeps apart what the programs see (`files`) and what a cut leaves
// (`durable`): bytes written reach the disk only when their file is
// closed, as the host's file system promises, and a file opened for
// writing takes the old one's place at close, in the order the closes
// come. A file never closed leaves no trace on the disk.
class CrashDisk final : public FileSystem {
 public:
  explicit CrashDisk(std::map<std::string, std::string> start);

  // Cuts the power once `calls` host calls have been made: the next call
  // throws PowerCut, and so does every one after it. 0 cuts before the
  // first.
  void cut_after(int calls) { cut_after_ = calls; }
  int calls() const { return calls_; }

  // What programs see, and what a power cut leaves of it.
  const std::map<std::string, std::string>& files() const { return files_; }
  const std::map<std::string, std::string>& durable() const { return durable_; }
  // Every whole version of each file that was ever on the disk, the
  // starting ones included.
  const std::map<std::string, std::set<std::string>>& versions() const { return versions_; }

  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  // Every file may be written: no call is counted.
  HostError writing_refusal(const std::string&) override { return {}; }
  LockResult lock_exclusive(const std::string& name, const std::string& model,
                            std::chrono::milliseconds wait) override;
  NameKind name_kind(const std::string& name) override;

 private:
  class File;
  class Lock;

  // Counts a host call, or throws PowerCut where the power is gone.
  void call();
  // The new bytes of `name` reach the disk whole.
  void put(const std::string& name, std::string bytes);

  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> durable_;
  std::map<std::string, std::set<std::string>> versions_;
  std::set<std::string> locked_;  // the names a lock is held on
  int calls_ = 0;
  int cut_after_ = -1;
};

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_CRASH_DISK_H_
