/*
 * Keeps files, locks and planted faults in memory behind one recursive mutex. Most operations
 * first count themselves through next_call, which may hand back a fault, and only then touch the
 * files. A reader works on a copy made at opening, while a writer gathers new bytes that take the
 * entry's place at close. Handles and locks refer back to the file system that made them, so it
 * must outlive them.
 */
#include "tests/support/memory_file_system.h"

#include <algorithm>

namespace gagwire::testing {

class MemoryFileSystem::File final : public HostFile {
 public:
  // A file being replaced gathers its bytes apart until close(); one
  // opened for reading reads the bytes it was opened on, as a reader of the
  // host's files reads the old file while a new one takes its place.
  File(MemoryFileSystem& fs, std::string name, bool replacing)
      : fs_(fs), name_(std::move(name)), replacing_(replacing) {
    // No lock is taken here, because the opening call that makes the handle already holds the
    // mutex.
    ++fs_.open_handles_;
    if (!replacing_) {
      const Entry& entry = fs_.files.at(name_);
      opened_bytes_ = entry.bytes;
      directory_ = entry.directory;
    }
  }
  ~File() override {
    std::lock_guard hold(fs_.mutex_);
    // A closed handle was already taken off the count by close(); this covers one given up without
    // it.
    if (open_) --fs_.open_handles_;
  }

  IoResult read(char* buffer, std::size_t size) override {
    std::lock_guard hold(fs_.mutex_);
    if (const Fault* fault = fs_.next_call(Call::kRead)) return {0, {fault->cause, 0}};
    if (!fs_.read_limits.empty()) {
      // next_call has already counted this read, so one is taken off to start at index 0: limits
      // {3, 5} give reads 1, 2 and 3 at most 3, 5 and 3 bytes. A read that meets a fault uses up
      // its turn too.
      std::size_t limit = fs_.read_limits[static_cast<std::size_t>(fs_.calls(Call::kRead) - 1) %
                                          fs_.read_limits.size()];
      // A limit of 0 is raised to 1, since 0 bytes without an error is what a read gives at the
      // end of the file.
      size = std::min(size, std::max<std::size_t>(limit, 1));
    }
    // A directory can be opened for reading; it is the read that fails.
    if (directory_) return {0, {ErrorCause::kNotAFile, 0}};
    const std::string& bytes = opened_bytes_;
    // The inner min keeps the subtraction from wrapping round if the position were past the end.
    std::size_t n = std::min(size, bytes.size() - std::min(position_, bytes.size()));
    std::copy_n(bytes.data() + position_, n, buffer);
    position_ += n;
    return {n, {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    std::lock_guard hold(fs_.mutex_);
    const Fault* fault = fs_.next_call(Call::kWrite);
    if (fault && fault->cause != ErrorCause::kNone) return {0, {fault->cause, 0}};
    // A fault without a cause shortens the write: with a short_count of 3, a write of 10 bytes
    // stores 3, logs 3 in `writes` and returns 3. A write that fails with a cause is not logged.
    if (fault) size = std::min(size, fault->short_count);
    fs_.writes.emplace_back(offset, size);
    std::string& bytes = contents();
    if (bytes.size() < offset + size) bytes.resize(offset + size);
    bytes.replace(offset, size, data, size);
    return {size, {}};
  }

  HostError truncate(std::uint64_t length) override {
    std::lock_guard hold(fs_.mutex_);
    if (const Fault* fault = fs_.next_call(Call::kTruncate)) return {fault->cause, 0};
    contents().resize(length);
    return {};
  }

  HostError close() override {
    std::lock_guard hold(fs_.mutex_);
    open_ = false;
    --fs_.open_handles_;
    // The handle counts as closed even when the close fails, but the new bytes are then dropped
    // and the old file stays.
    if (const Fault* fault = fs_.next_call(Call::kClose)) return {fault->cause, 0};
    if (replacing_) {
      // Makes the entry if the file is new. An existing entry keeps its flags but loses its old
      // mark unless set_run_mark was called on this handle.
      Entry& entry = fs_.files[name_];
      entry.bytes = std::move(new_bytes_);
      entry.mark = new_mark_;
    }
    return {};
  }

  RunMark run_mark() override {
    std::lock_guard hold(fs_.mutex_);
    // This is the stored file's mark; one set on a replacing handle does not show here before
    // close().
    return {fs_.files.at(name_).mark, {}};
  }
  void set_run_mark(std::uint64_t number) override {
    std::lock_guard hold(fs_.mutex_);
    if (replacing_)
      new_mark_ = number;
    else
      fs_.files.at(name_).mark = number;
  }

 private:
  std::string& contents() { return replacing_ ? new_bytes_ : fs_.files.at(name_).bytes; }

  MemoryFileSystem& fs_;
  std::string name_;
  bool replacing_;
  std::string new_bytes_;
  std::optional<std::uint64_t> new_mark_;
  std::string opened_bytes_;
  bool directory_ = false;
  std::size_t position_ = 0;
  bool open_ = true;
};

class MemoryFileSystem::Lock final : public FileLock {
 public:
  // Made only while lock_exclusive holds the mutex, so it takes none itself; the destructor runs
  // later and must.
  Lock(MemoryFileSystem& fs, std::string name) : fs_(fs), name_(std::move(name)) {
    ++fs_.locks_held_;
    fs_.locked_.insert(name_);
  }
  ~Lock() override {
    std::lock_guard hold(fs_.mutex_);
    --fs_.locks_held_;
    fs_.locked_.erase(name_);
  }

  RunMark run_mark() override {
    std::lock_guard hold(fs_.mutex_);
    // One mark serves the locks of all names and outlives each lock, so a later holder sees what
    // an earlier one set.
    return {fs_.lock_mark, {}};
  }
  void set_run_mark(std::uint64_t number) override {
    std::lock_guard hold(fs_.mutex_);
    fs_.lock_mark = number;
  }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
};

// `nth` counts from the first call ever made, not from this one: after two reads, a fault on read
// 3 meets the next read, and one on read 2 is never met.
void MemoryFileSystem::fail(Call call, int nth, ErrorCause cause, std::size_t short_count) {
  std::lock_guard hold(mutex_);
  faults_.push_back(Fault{call, nth, cause, short_count});
}

int MemoryFileSystem::calls(Call call) const {
  std::lock_guard hold(mutex_);
  auto it = counts_.find(call);
  return it == counts_.end() ? 0 : it->second;
}

// The count only grows, so a fault is met once; of two planted on the same call, the one added
// first wins. The pointer goes into faults_, which a later fail() may move, so callers use it
// while they still hold the mutex.
const MemoryFileSystem::Fault* MemoryFileSystem::next_call(Call call) {
  std::lock_guard hold(mutex_);
  int count = ++counts_[call];
  for (const Fault& fault : faults_)
    if (fault.call == call && fault.nth == count) return &fault;
  return nullptr;
}

OpenResult MemoryFileSystem::open(const std::string& name, bool replacing) {
  return {std::make_unique<File>(*this, name, replacing), {}};
}

OpenResult MemoryFileSystem::open_for_reading(const std::string& name) {
  std::lock_guard hold(mutex_);
  // A planted fault comes before the lookup, so it shows even for a missing file.
  if (const Fault* fault = next_call(Call::kOpenForReading)) return {nullptr, {fault->cause, 0}};
  auto it = files.find(name);
  if (it == files.end()) return {nullptr, {ErrorCause::kNotFound, 0}};
  if (it->second.unreadable) return {nullptr, {ErrorCause::kAccessDenied, 0}};
  return open(name, false);
}

OpenResult MemoryFileSystem::open_for_writing(const std::string& name) {
  std::lock_guard hold(mutex_);
  if (const Fault* fault = next_call(Call::kOpenForWriting)) return {nullptr, {fault->cause, 0}};
  // This takes the mutex a second time on the same thread, which is why it has to be recursive.
  if (HostError refusal = writing_refusal(name)) return {nullptr, refusal};
  // A new file appears only once it is closed.
  return open(name, true);
}

HostError MemoryFileSystem::writing_refusal(const std::string& name) {
  std::lock_guard hold(mutex_);
  auto it = files.find(name);
  if (it != files.end() && it->second.directory) return {ErrorCause::kNotAFile, 0};
  if (it != files.end() && it->second.read_only) return {ErrorCause::kAccessDenied, 0};
  return {};
}

LockResult MemoryFileSystem::lock_exclusive(const std::string& name, const std::string& model,
                                            std::chrono::milliseconds) {
  std::lock_guard hold(mutex_);
  if (const Fault* fault = next_call(Call::kLock))
    return {LockState::kUnavailable, nullptr, {fault->cause, 0}};
  // A preset outcome ends the call before the files are looked at, so no lock file is made.
  if (lock_outcome != LockState::kHeld) return {lock_outcome, nullptr, {}};
  auto it = files.find(name);
  if (it != files.end() && it->second.directory)
    return {LockState::kRefused, nullptr, {ErrorCause::kNotAFile, 0}};
  if (it == files.end() && model.empty())
    return {LockState::kUnavailable, nullptr, {ErrorCause::kNotFound, 0}};
  // Nothing else holds a lock here, and no time passes in memory: a lock
  // held is held for the whole wait.
  if (locked_.count(name)) return {LockState::kBusy, nullptr, {}};
  files[name];  // a missing lock file is made empty
  return {LockState::kHeld, std::make_unique<Lock>(*this, name), {}};
}

NameKind MemoryFileSystem::name_kind(const std::string& name) {
  // Asking for a name's kind is not counted and cannot be made to fail.
  std::lock_guard hold(mutex_);
  const auto found = files.find(name);
  if (found == files.end()) return NameKind::kNothing;
  return found->second.directory ? NameKind::kOther : NameKind::kFile;
}

const char* call_name(MemoryFileSystem::Call call) {
  // Without a default case, a compiler can warn when a new kind of call has no name here.
  switch (call) {
    case MemoryFileSystem::Call::kOpenForReading:
      return "open for reading";
    case MemoryFileSystem::Call::kOpenForWriting:
      return "open for writing";
    case MemoryFileSystem::Call::kRead:
      return "read";
    case MemoryFileSystem::Call::kWrite:
      return "write";
    case MemoryFileSystem::Call::kTruncate:
      return "truncate";
    case MemoryFileSystem::Call::kClose:
      return "close";
    case MemoryFileSystem::Call::kLock:
      return "lock";
  }
  return "?";
}

}  // namespace gagwire::testing
