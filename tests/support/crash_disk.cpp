/*
 * Carries out the counted calls of an in-memory disk that can lose its power before any of them.
 * Each handle works on bytes of its own, and a writer's bytes reach the disk's maps in one step at
 * close, so a cut leaves a file old or new but never half written. Handles and locks keep a
 * reference to the disk, which must outlive them.
 */
#include "tests/support/crash_disk.h"

#include <algorithm>

namespace gagwire::testing {

class CrashDisk::File final : public HostFile {
 public:
  // A file for reading holds the bytes it was opened on; one for writing
  // gathers its new bytes apart until close().
  File(CrashDisk& disk, std::string name, std::string bytes, bool writing)
      : disk_(disk), name_(std::move(name)), bytes_(std::move(bytes)), writing_(writing) {}

  IoResult read(char* buffer, std::size_t size) override {
    disk_.call();
    std::size_t n = std::min(size, bytes_.size() - position_);
    std::copy_n(bytes_.data() + position_, n, buffer);
    position_ += n;
    return {n, {}};
  }

  // A write past the end fills the gap with zero bytes: 3 bytes at offset 5 of an empty file make
  // it 8 bytes long.
  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    disk_.call();
    if (bytes_.size() < offset + size) bytes_.resize(offset + size);
    bytes_.replace(offset, size, data, size);
    return {size, {}};
  }

  HostError truncate(std::uint64_t length) override {
    disk_.call();
    bytes_.resize(length);
    return {};
  }

  HostError close() override {
    // Counted before the bytes are put, so a cut that falls on a close leaves the old file in
    // place.
    disk_.call();
    if (writing_) disk_.put(name_, std::move(bytes_));
    return {};
  }

 private:
  CrashDisk& disk_;
  std::string name_;
  std::string bytes_;
  bool writing_;
  std::size_t position_ = 0;
};

class CrashDisk::Lock final : public FileLock {
 public:
  Lock(CrashDisk& disk, std::string name) : disk_(disk), name_(std::move(name)) {
    disk_.locked_.insert(name_);
  }
  // Giving up a lock is not a counted call: a PowerCut thrown from a destructor would end the test
  // program.
  ~Lock() override { disk_.locked_.erase(name_); }

 private:
  CrashDisk& disk_;
  std::string name_;
};

// files_ is declared before durable_, so it copies `start` before durable_ takes it over.
CrashDisk::CrashDisk(std::map<std::string, std::string> start)
    : files_(start), durable_(std::move(start)) {
  for (const auto& [name, bytes] : files_) versions_[name].insert(bytes);
}

void CrashDisk::call() {
  // The count stands still once the power is gone, which keeps later calls throwing: after
  // cut_after(2) two calls pass, and the third throws with the count still 2.
  if (calls_ == cut_after_) throw PowerCut{};
  ++calls_;
}

void CrashDisk::put(const std::string& name, std::string bytes) {
  versions_[name].insert(bytes);
  durable_[name] = bytes;
  files_[name] = std::move(bytes);
}

OpenResult CrashDisk::open_for_reading(const std::string& name) {
  call();
  auto it = files_.find(name);
  if (it == files_.end()) return {nullptr, {ErrorCause::kNotFound, 0}};
  return {std::make_unique<File>(*this, name, it->second, false), {}};
}

OpenResult CrashDisk::open_for_writing(const std::string& name) {
  call();
  return {std::make_unique<File>(*this, name, "", true), {}};
}

LockResult CrashDisk::lock_exclusive(const std::string& name, const std::string& model,
                                     std::chrono::milliseconds) {
  call();
  if (!files_.count(name) && model.empty())
    return {LockState::kUnavailable, nullptr, {ErrorCause::kNotFound, 0}};
  // Only this process runs on the disk, so a lock held is held for the
  // whole wait.
  if (locked_.count(name)) return {LockState::kBusy, nullptr, {}};
  // The lock file is made empty and stays so.
  if (!files_.count(name)) put(name, "");
  return {LockState::kHeld, std::make_unique<Lock>(*this, name), {}};
}

NameKind CrashDisk::name_kind(const std::string& name) {
  call();
  return files_.count(name) ? NameKind::kFile : NameKind::kNothing;
}

}  // namespace gagwire::testing
