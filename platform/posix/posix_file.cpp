#include "platform/posix/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "platform/pending_contents.h"
#include "platform/posix/errno_error.h"
#include "platform/posix/local_file_system.h"
#include "platform/posix/overwrite.h"
#include "platform/posix/run_mark.h"

namespace gagwire {
namespace {

bool regular(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool written(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

class DescriptorFile : public HostFile {
 public:
  DescriptorFile(int fd, bool regular, bool written)
      : fd_(fd), regular_(regular), written_(written) {}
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
    // A device or pipe has no offsets: what is written follows on.
    ssize_t n = retry_interrupted([&] {
      return regular_ ? ::pwrite(fd_, data, size, static_cast<off_t>(offset))
                      : ::write(fd_, data, size);
    });
    if (n < 0) return {0, error_from_errno(errno)};
    return {static_cast<std::size_t>(n), {}};
  }

  HostError truncate(std::uint64_t length) override {
    // /dev/null as the display file turns it off; there is nothing to cut.
    if (!regular_) return {};
    int result = retry_interrupted([&] { return ::ftruncate(fd_, static_cast<off_t>(length)); });
    return result < 0 ? error_from_errno(errno) : HostError{};
  }

  HostError close() override {
    // A file written in place reaches its disk before the run counts it
    // written, so that a power cut later finds the bytes there.
    HostError synced = regular_ && written_ ? sync_to_disk(fd_) : HostError{};
    HostError released = release();
    return synced ? synced : released;
  }

  RunMark run_mark() override { return regular_ ? read_run_mark(fd_) : RunMark{}; }
  void set_run_mark(std::uint64_t number) override {
    if (regular_ && written_) write_run_mark(fd_, number);
  }
  std::optional<FileIdentity> identity() override {
    struct stat status;
    if (fstat(fd_, &status) != 0 || !on_local_file_system(fd_, status.st_dev)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
  }

 protected:
  int descriptor() const { return fd_; }

  // Closes the descriptor, which is released even when close reports an
  // error: retrying after EINTR could close a descriptor reused by then.
  HostError release() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? HostError{} : error_from_errno(errno);
  }

 private:
  int fd_;
  bool regular_;
  bool written_;
};

// A regular file written in place, its new contents kept in memory until
// close() puts them over the old ones at once.
class InPlaceFile final : public HostFile {
 public:
  explicit InPlaceFile(int fd) : fd_(fd) {}
  ~InPlaceFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  IoResult read(char*, std::size_t) override { return {0, error_from_errno(EBADF)}; }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    if (!kept_.write_at(offset, data, size)) return {0, error_from_errno(ENOMEM)};
    return {size, {}};
  }

  HostError truncate(std::uint64_t length) override {
    return kept_.truncate(length) ? HostError{} : error_from_errno(ENOMEM);
  }

  HostError close() override {
    HostError put = overwrite(fd_, kept_.bytes(), kept_.cut());
    // The mark follows the contents: a power cut between the two leaves
    // the new contents with the old mark, which the next run takes as the
    // last run's.
    if (!put && mark_) write_run_mark(fd_, *mark_);
    const int fd = std::exchange(fd_, -1);
    const bool closed = ::close(fd) == 0;
    if (put) return put;
    return closed ? HostError{} : error_from_errno(errno);
  }

  RunMark run_mark() override { return read_run_mark(fd_); }
  void set_run_mark(std::uint64_t number) override { mark_ = number; }

 private:
  int fd_;
  PendingContents kept_;
  std::optional<std::uint64_t> mark_;
};

// The whole of the file open on `fd`, from its start.
HostError read_whole(int fd, std::string& bytes) {
  std::vector<char> block(1 << 16);
  for (off_t offset = 0;;) {
    const ssize_t got =
        retry_interrupted([&] { return ::pread(fd, block.data(), block.size(), offset); });
    if (got < 0) return error_from_errno(errno);
    if (got == 0) return {};
    try {
      bytes.append(block.data(), static_cast<std::size_t>(got));
    } catch (const std::exception&) {
      return error_from_errno(ENOMEM);
    }
    offset += got;
  }
}

class ReplacementFile final : public DescriptorFile {
 public:
  ReplacementFile(int fd, Replacing replacing)
      : DescriptorFile(fd, true, true), replacing_(std::move(replacing)) {}
  ~ReplacementFile() override {
    // The temporary name holds the file this object created; nothing else
    // is ever removed.
    if (!settled_) remove_temporary();
    if (replacing_.original >= 0) ::close(replacing_.original);
    ::close(replacing_.directory);
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void set_run_mark(std::uint64_t number) override {
    DescriptorFile::set_run_mark(number);
    mark_ = number;
  }

  HostError close() override {
    // The new bytes reach the disk before the new file takes the old one's
    // place: renamed first, a power cut could leave the name on an empty
    // or zero-filled file.
    if (HostError synced = sync_to_disk(descriptor())) return synced;
    HostError put = still_the_opened_file() ? rename_over() : instead_of_rename(EEXIST);
    const bool renamed = settled_;
    // Written in place or failed, the new file has served.
    if (!renamed) remove_temporary();
    settled_ = true;
    HostError closed = release();
    if (put) return put;
    // The rename itself reaches the disk before the run goes on.
    HostError listed = renamed ? sync_to_disk(replacing_.directory) : HostError{};
    return closed ? closed : listed;
  }

 private:
  void remove_temporary() {
    remove_new_file(replacing_.directory, replacing_.temporary, descriptor());
  }

  // Whether the name still stands for the file that was opened (or is
  // still free, when there was none): a name swapped meanwhile, for a link
  // to another user's file say, is left alone.
  bool still_the_opened_file() const {
    if (replacing_.original < 0) return true;
    struct stat now;
    return fstatat(replacing_.directory, replacing_.target.c_str(), &now, AT_SYMLINK_NOFOLLOW) ==
               0 &&
           now.st_dev == replacing_.device && now.st_ino == replacing_.inode;
  }

  HostError rename_over() {
    // The one step at which readers see the new contents instead of the
    // old: they open either file whole, never a mix. A plain rename, not a
    // swap of the two names: with the new file synced, the rename alone
    // takes the name from the old file to the new one whatever moment the
    // power goes, where a swap leaves the old file at the temporary name,
    // one more step to remove it that a cut or a kill can fall before.
    if (::renameat(replacing_.directory, replacing_.temporary.c_str(), replacing_.directory,
                   replacing_.target.c_str()) == 0) {
      settled_ = true;
      return {};
    }
    // A sticky directory lets only the owner of a file replace it.
    if (errno == EPERM || errno == EACCES) return instead_of_rename(errno);
    return error_from_errno(errno);
  }

  // Where the new file cannot take the name, failing with `error` (an
  // errno) leaves the old file whole; a file that may be written in place
  // gets the new contents there.
  HostError instead_of_rename(int error) {
    if (replacing_.whole) return HostError{ErrorCause::kNotReplaceable, error};
    if (replacing_.original < 0) return error_from_errno(error);
    std::string bytes;
    if (HostError read = read_whole(descriptor(), bytes)) return read;
    if (HostError put = overwrite(replacing_.original, bytes, true)) return put;
    if (mark_) write_run_mark(replacing_.original, *mark_);
    return {};
  }

  Replacing replacing_;
  bool settled_ = false;               // the temporary name is renamed or removed
  std::optional<std::uint64_t> mark_;  // the run mark given to the new file
};

}  // namespace

void remove_new_file(int directory, const std::string& name, int fd) {
  if (::unlinkat(directory, name.c_str(), 0) == 0 || errno != EPERM || fd < 0) return;
  if (fchown(fd, geteuid(), static_cast<gid_t>(-1)) == 0) ::unlinkat(directory, name.c_str(), 0);
}

HostError sync_to_disk(int fd) {
  if (retry_interrupted([&] { return ::fsync(fd); }) == 0 || errno == EINVAL) return {};
  return error_from_errno(errno);
}

std::unique_ptr<HostFile> file_on_descriptor(int fd) {
  return std::make_unique<DescriptorFile>(fd, regular(fd), written(fd));
}

std::unique_ptr<HostFile> in_place_file(int fd) { return std::make_unique<InPlaceFile>(fd); }

std::unique_ptr<HostFile> replacement_file(int fd, Replacing replacing) {
  return std::make_unique<ReplacementFile>(fd, std::move(replacing));
}

}  // namespace gagwire
