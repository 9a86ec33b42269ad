#include "admin/forecast/dry_run_file_system.h"

#include <algorithm>
#include <cstring>

namespace gagwire::admin {

// A file in memory, open for reading or writing from its start. A file
// opened for reading reads the bytes kept when it was opened. One opened
// for writing gathers its bytes apart, starting out empty rather than with
// the disk's bytes, and they take the kept ones' place when it is closed,
// as the disk's file would be replaced: the text-file service writes from
// the start and cuts the file to the length written, so either way the
// file ends up holding exactly what was written, and a file given up
// without close leaves what was there.
class DryRunFileSystem::KeptFile final : public HostFile {
 public:
  // For reading `bytes`.
  explicit KeptFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // For writing what becomes the bytes of `name` in `view` at close.
  KeptFile(DryRunFileSystem& view, std::string name) : view_(&view), name_(std::move(name)) {}

  IoResult read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - std::min(position_, bytes_.size()));
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return {n, {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    const auto at = static_cast<std::size_t>(offset);
    if (bytes_.size() < at + size) bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
    return {size, {}};
  }

  HostError truncate(std::uint64_t length) override {
    bytes_.resize(static_cast<std::size_t>(length));
    return {};
  }

  HostError close() override {
    if (view_) view_->kept_[name_] = std::move(bytes_);
    view_ = nullptr;
    return {};
  }

 private:
  DryRunFileSystem* view_ = nullptr;  // none for a file opened for reading
  std::string name_;
  std::string bytes_;
  std::size_t position_ = 0;
};

OpenResult DryRunFileSystem::open_for_reading(const std::string& name) {
  auto found = kept_.find(name);
  if (found == kept_.end()) return FileSystemView::open_for_reading(name);
  return {std::make_unique<KeptFile>(found->second), {}};
}

int DryRunFileSystem::openings_for_writing(const std::string& name) const {
  auto found = openings_for_writing_.find(name);
  return found == openings_for_writing_.end() ? 0 : found->second;
}

OpenResult DryRunFileSystem::open_for_writing(const std::string& name) {
  // The run would be refused as the host refuses it.
  if (HostError refusal = files().writing_refusal(name)) return {nullptr, refusal};
  ++openings_for_writing_[name];
  return {std::make_unique<KeptFile>(*this, name), {}};
}

}  // namespace gagwire::admin
