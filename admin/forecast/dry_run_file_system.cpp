#include "admin/forecast/dry_run_file_system.h"

#include <algorithm>
#include <cstring>

namespace gagwire::admin {

// A file in memory, open for reading or writing from its start. One
// written here starts out empty rather than with the disk's bytes: the
// text-file service writes from the start and cuts the file to the length
// written when it closes it, so either way the file ends up holding exactly
// what was written.
class DryRunFileSystem::KeptFile final : public HostFile {
 public:
  explicit KeptFile(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}

  IoResult read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_->size() - std::min(position_, bytes_->size()));
    std::memcpy(buffer, bytes_->data() + position_, n);
    position_ += n;
    return {n, {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    const auto at = static_cast<std::size_t>(offset);
    if (bytes_->size() < at + size) bytes_->resize(at + size);
    std::memcpy(bytes_->data() + at, data, size);
    return {size, {}};
  }

  HostError truncate(std::uint64_t length) override {
    bytes_->resize(static_cast<std::size_t>(length));
    return {};
  }

  HostError close() override { return {}; }

 private:
  std::shared_ptr<std::string> bytes_;
  std::size_t position_ = 0;
};

OpenResult DryRunFileSystem::open_for_reading(const std::string& name) {
  auto found = kept_.find(name);
  if (found == kept_.end()) return FileSystemView::open_for_reading(name);
  // A reader sees the bytes as they are when it opens the file.
  return {std::make_unique<KeptFile>(std::make_shared<std::string>(*found->second)), {}};
}

int DryRunFileSystem::openings_for_writing(const std::string& name) const {
  auto found = openings_for_writing_.find(name);
  return found == openings_for_writing_.end() ? 0 : found->second;
}

OpenResult DryRunFileSystem::open_for_writing(const std::string& name) {
  ++openings_for_writing_[name];
  std::shared_ptr<std::string>& bytes = kept_[name];
  if (!bytes) bytes = std::make_shared<std::string>();
  return {std::make_unique<KeptFile>(bytes), {}};
}

}  // namespace gagwire::admin
