#include "tests/support/memory_file_system.h"

#include <algorithm>
#include <cerrno>

namespace gagwire::testing {

void MemoryFileSystem::fail(Call call, int nth, int error, std::size_t short_count) {
  faults_.push_back(Fault{call, nth, error, short_count});
}

int MemoryFileSystem::calls(Call call) const {
  auto it = counts_.find(call);
  return it == counts_.end() ? 0 : it->second;
}

const MemoryFileSystem::Fault* MemoryFileSystem::next_call(Call call) {
  int count = ++counts_[call];
  for (const Fault& fault : faults_)
    if (fault.call == call && fault.nth == count) return &fault;
  return nullptr;
}

int MemoryFileSystem::open_for_reading(const std::string& name) {
  if (const Fault* fault = next_call(Call::kOpenForReading)) return -fault->error;
  if (!files.count(name)) return -ENOENT;
  int handle = next_handle_++;
  handles_[handle] = Handle{name, 0};
  return handle;
}

int MemoryFileSystem::open_for_writing(const std::string& name) {
  if (const Fault* fault = next_call(Call::kOpenForWriting)) return -fault->error;
  auto it = files.find(name);
  if (it != files.end() && it->second.directory) return -EISDIR;
  if (it != files.end() && it->second.read_only) return -EACCES;
  files[name];  // created empty when missing
  int handle = next_handle_++;
  handles_[handle] = Handle{name, 0};
  return handle;
}

std::int64_t MemoryFileSystem::read(int handle, char* buffer, std::size_t size) {
  if (const Fault* fault = next_call(Call::kRead)) return -fault->error;
  if (!read_limits.empty()) {
    std::size_t limit = read_limits[(calls(Call::kRead) - 1) % read_limits.size()];
    size = std::min(size, std::max<std::size_t>(limit, 1));
  }
  Handle& open = handles_.at(handle);
  const Entry& entry = files.at(open.name);
  if (entry.directory) return -EISDIR;
  std::size_t n = std::min(size, entry.bytes.size() - std::min(open.position, entry.bytes.size()));
  std::copy_n(entry.bytes.data() + open.position, n, buffer);
  open.position += n;
  return static_cast<std::int64_t>(n);
}

std::int64_t MemoryFileSystem::write_at(int handle, std::uint64_t offset, const char* data,
                                        std::size_t size) {
  const Fault* fault = next_call(Call::kWrite);
  if (fault && fault->error) return -fault->error;
  if (fault) size = std::min(size, fault->short_count);
  writes.emplace_back(offset, size);
  std::string& bytes = files.at(handles_.at(handle).name).bytes;
  if (bytes.size() < offset + size) bytes.resize(offset + size);
  bytes.replace(offset, size, data, size);
  return static_cast<std::int64_t>(size);
}

int MemoryFileSystem::truncate(int handle, std::uint64_t length) {
  if (const Fault* fault = next_call(Call::kTruncate)) return -fault->error;
  files.at(handles_.at(handle).name).bytes.resize(length);
  return 0;
}

int MemoryFileSystem::close(int handle) {
  handles_.erase(handle);
  if (const Fault* fault = next_call(Call::kClose)) return -fault->error;
  return 0;
}

}  // namespace gagwire::testing
