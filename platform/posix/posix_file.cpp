#include "platform/posix/posix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/posix/errno_error.h"

namespace gagwire {
namespace {

class DescriptorFile : public HostFile {
 public:
  explicit DescriptorFile(int fd) : fd_(fd) {}
  ~DescriptorFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DescriptorFile(const DescriptorFile&) = delete;
  DescriptorFile& operator=(const DescriptorFile&) = delete;

  IoResult read(char* buffer, std::size_t size) override {
    ssize_t n = retry_interrupted([&] { return ::read(fd_, buffer, size); });
    if (n < 0) return {0, error_from_errno(errno)};
    return {static_cast<std::size_t>(n), {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    ssize_t n =
        retry_interrupted([&] { return ::pwrite(fd_, data, size, static_cast<off_t>(offset)); });
    if (n < 0) return {0, error_from_errno(errno)};
    return {static_cast<std::size_t>(n), {}};
  }

  HostError truncate(std::uint64_t length) override {
    int result = retry_interrupted([&] { return ::ftruncate(fd_, static_cast<off_t>(length)); });
    return result < 0 ? error_from_errno(errno) : HostError{};
  }

  HostError close() override {
    // The descriptor is released even when close reports an error, and
    // retrying after EINTR could close a descriptor reused by then.
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? HostError{} : error_from_errno(errno);
  }

 private:
  int fd_;
};

// Puts the file at `temporary` in the place of `target`, at once for every
// reader. Where the system can swap the two names, it does, and removes the
// old file from the temporary name afterwards: replacing a name by rename
// makes some file systems (ext4) start writing the new file out there and
// then, which costs a run more than the rest of its work together. A kill
// between the two steps leaves the old contents at the temporary name,
// which the next run removes. Elsewhere (no such call, NFS) a plain rename
// does it.
bool put_in_place(const std::string& temporary, const std::string& target) {
#if defined(RENAME_EXCHANGE)
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temporary.c_str());
    return true;
  }
  // The target may have gone meanwhile, or the file system may not swap.
  if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) return false;
#endif
  return std::rename(temporary.c_str(), target.c_str()) == 0;
}

class ReplacementFile final : public DescriptorFile {
 public:
  ReplacementFile(int fd, std::string temporary, std::string target)
      : DescriptorFile(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~ReplacementFile() override {
    if (!committed_) ::unlink(temporary_.c_str());
  }

  HostError close() override {
    HostError closed = DescriptorFile::close();
    if (closed) return closed;  // the destructor removes the new file
    // The one step at which readers see the new contents instead of the
    // old: they open either file whole, never a mix.
    if (!put_in_place(temporary_, target_)) return error_from_errno(errno);
    committed_ = true;
    return {};
  }

 private:
  std::string temporary_;
  std::string target_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<HostFile> file_on_descriptor(int fd) {
  return std::make_unique<DescriptorFile>(fd);
}

std::unique_ptr<HostFile> replacement_file(int fd, std::string temporary, std::string target) {
  return std::make_unique<ReplacementFile>(fd, std::move(temporary), std::move(target));
}

}  // namespace gagwire
