#ifndef GAGWIRE_PLATFORM_FILE_SYSTEM_H_
#define GAGWIRE_PLATFORM_FILE_SYSTEM_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host_error.h"

namespace gagwire {

// The count a read or write took, or why it failed.
struct IoResult {
  std::size_t count = 0;
  HostError error;
};

// One open file of the host. Destroying it releases the handle without any
// error being reported: whatever close() would still have done is given up.
// No call throws; interrupted calls are retried inside.
class HostFile {
 public:
  virtual ~HostFile() = default;

  // Reads up to `size` bytes; a count of 0 is the physical end.
  virtual IoResult read(char* buffer, std::size_t size) = 0;
  // Writes up to `size` bytes at `offset`; the count taken may be short.
  virtual IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) = 0;
  // Sets the file's length.
  virtual HostError truncate(std::uint64_t length) = 0;
  // Releases the handle, which is gone afterwards even when this fails.
  virtual HostError close() = 0;
};

// A newly opened file, or why there is none.
struct OpenResult {
  std::unique_ptr<HostFile> file;
  HostError error;
};

// An exclusive lock held on a file; destroying it lets the lock go. The
// host lets it go too when the process dies.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

enum class LockState {
  kHeld,         // the lock is this process's
  kBusy,         // another process held it for the whole wait
  kUnavailable,  // the file cannot be locked at all
};

struct LockResult {
  LockState state = LockState::kUnavailable;
  std::unique_ptr<FileLock> lock;  // set when kHeld
  HostError error;                 // why, when kUnavailable
};

// The host calls the text-file service needs, as a narrow interface so the
// service can be tested without a disk and with any call made to fail.
// Names are taken relative to the current directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only; never creates one.
  virtual OpenResult open_for_reading(const std::string& name) = 0;
  // Opens a file for writing, to be replaced whole: what is written goes
  // to a new file that takes the old one's place at close(), so a reader
  // sees either the old contents or the new ones, and a file given up
  // without close() is left as it was. Where that cannot be done (see the
  // host's notes) the file is written in place instead, not emptied. A
  // missing file is created as an ordinary file. Refusals are those of
  // opening the existing file for writing, or of creating it.
  virtual OpenResult open_for_writing(const std::string& name) = 0;
  // Takes an exclusive lock on the file `name`, creating it empty when it
  // is missing, and waits up to `wait` while another process holds it. The
  // wait sleeps between tries; it does not spin.
  virtual LockResult lock_exclusive(const std::string& name, std::chrono::milliseconds wait) = 0;
};

// The host's own file system.
//
// On POSIX hosts a file is replaced through a temporary file in the same
// directory, named as the file with ".TMP" added (GAGWIRE.PCB.TMP), which
// takes the file's permission bits, and its owner and group where the
// process may set them, and is renamed over the file at close. A symbolic
// link stays a link: its target is replaced, in the target's directory. A
// file with more than one hard link, a file that is no regular file, and a
// file whose directory refuses the temporary file are written in place.
// Locks are POSIX record locks (open-file-description locks where the
// system has them), which also hold between machines on NFS and SMB.
class HostFileSystem final : public FileSystem {
 public:
  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  LockResult lock_exclusive(const std::string& name, std::chrono::milliseconds wait) override;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_SYSTEM_H_
