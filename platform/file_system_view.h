#ifndef GAGWIRE_PLATFORM_FILE_SYSTEM_VIEW_H_
#define GAGWIRE_PLATFORM_FILE_SYSTEM_VIEW_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace gagwire {

// A file system that hands every call on to the one it wraps, so that a
// view of the files (the companion's dry run, a test's planted fault)
// overrides only the calls it changes. The one place that follows the
// interface call by call; the wrapped file system must outlive the view.
class FileSystemView : public FileSystem {
 public:
  OpenResult open_for_reading(const std::string& name) override {
    return files_.open_for_reading(name);
  }
  OpenResult open_for_writing(const std::string& name) override {
    return files_.open_for_writing(name);
  }
  OpenResult open_for_replacing(const std::string& name) override {
    return files_.open_for_replacing(name);
  }
  HostError writing_refusal(const std::string& name) override {
    return files_.writing_refusal(name);
  }
  LockResult lock_exclusive(const std::string& name, const std::string& model,
                            std::chrono::milliseconds wait) override {
    return files_.lock_exclusive(name, model, wait);
  }
  NameKind name_kind(const std::string& name) override { return files_.name_kind(name); }

 protected:
  explicit FileSystemView(FileSystem& files) : files_(files) {}
  FileSystemView(const FileSystemView&) = delete;
  FileSystemView& operator=(const FileSystemView&) = delete;

  FileSystem& files() { return files_; }

 private:
  FileSystem& files_;
};

// An open file that hands every call on to the one it owns, so that a view
// of one file overrides only the calls it changes.
class HostFileView : public HostFile {
 public:
  explicit HostFileView(std::unique_ptr<HostFile> file) : file_(std::move(file)) {}

  IoResult read(char* buffer, std::size_t size) override { return file_->read(buffer, size); }
  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    return file_->write_at(offset, data, size);
  }
  HostError truncate(std::uint64_t length) override { return file_->truncate(length); }
  HostError close() override { return file_->close(); }
  RunMark run_mark() override { return file_->run_mark(); }
  void set_run_mark(std::uint64_t number) override { file_->set_run_mark(number); }
  std::optional<FileIdentity> identity() override { return file_->identity(); }

 private:
  std::unique_ptr<HostFile> file_;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_SYSTEM_VIEW_H_
