#ifndef GAGWIRE_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
#define GAGWIRE_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace gagwire::testing {

// An in-memory file system for the text-file service, with faults: any
// single call can be made to fail with a cause, or a write to take fewer
// bytes than asked. A file opened for writing is replaced whole: its new
// bytes take the old ones' place when it is closed, and a file given up
// without close leaves the old bytes as they were. Its calls and its
// files' may come from several threads at once, as the companion carries
// out a run beside the reading of a list; the members below are for a test
// to set and look at while nothing runs.
class MemoryFileSystem final : public FileSystem {
 public:
  enum class Call { kOpenForReading, kOpenForWriting, kRead, kWrite, kTruncate, kClose, kLock };

  struct Entry {
    std::string bytes;
    bool directory = false;
    bool read_only = false;
    // Opening it to read is refused, as for a file without the right to
    // read it.
    bool unreadable = false;
    // Its run mark, which a replacement takes along.
    std::optional<std::uint64_t> mark = std::nullopt;
  };

  // Makes the `nth` call (1-based) of kind `call` fail with `cause`, or,
  // with no cause and a write, take only `short_count` bytes.
  void fail(Call call, int nth, ErrorCause cause, std::size_t short_count = 0);

  std::map<std::string, Entry> files;
  // When not empty, read call k returns at most read_limits[k % size] bytes
  // (at least 1), as a pipe or a slow device may.
  std::vector<std::size_t> read_limits;
  // Every write_at as offset and size, to check when blocks reach the file.
  std::vector<std::pair<std::uint64_t, std::size_t>> writes;
  // What lock_exclusive gives: the lock, as the host gives it (busy while a
  // lock on the same name is held, refused for a directory, unavailable
  // for a missing file without a model), or else another run holding it,
  // or a board that cannot be locked.
  LockState lock_outcome = LockState::kHeld;
  // The lock file's run mark.
  std::optional<std::uint64_t> lock_mark;
  int open_handles() const { return open_handles_; }
  bool lock_held() const { return locks_held_ > 0; }
  int calls(Call call) const;

  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  // The refusals of open_for_writing, without its faults.
  HostError writing_refusal(const std::string& name) override;
  LockResult lock_exclusive(const std::string& name, const std::string& model,
                            std::chrono::milliseconds wait) override;
  NameKind name_kind(const std::string& name) override;

 private:
  class File;
  class Lock;
  struct Fault {
    Call call;
    int nth;
    ErrorCause cause;
    std::size_t short_count;
  };

  // Counts the call and returns the fault it meets, if any.
  const Fault* next_call(Call call);
  OpenResult open(const std::string& name, bool replacing);

  std::vector<Fault> faults_;
  std::set<std::string> locked_;
  std::map<Call, int> counts_;
  int open_handles_ = 0;
  int locks_held_ = 0;
  // Held by every call, and again by those it makes; a copy of the file
  // system has one of its own.
  struct CallLock : std::recursive_mutex {
    CallLock() = default;
    CallLock(const CallLock&) {}
    CallLock& operator=(const CallLock&) { return *this; }
  };
  mutable CallLock mutex_;
};

// The name of `call`, for the label of a failing case.
const char* call_name(MemoryFileSystem::Call call);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
