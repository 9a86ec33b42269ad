#ifndef GAGWIRE_PLATFORM_FILE_SYSTEM_H_
#define GAGWIRE_PLATFORM_FILE_SYSTEM_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host_error.h"

namespace gagwire {

// The count a read or write took, or why it failed.
struct IoResult {
  std::size_t count = 0;
  HostError error;
};

// The number of the run that last wrote a file, kept with the file where
// the host can keep it (an extended attribute on Linux), so that a machine
// whose view of a shared directory lags can tell an old file from the one
// the last run left.
struct RunMark {
  std::optional<std::uint64_t> number;  // none: the file carries none, or the host keeps none
  HostError error;                      // a stale handle met asking for it
};

// A file of the host as its disk knows it, whatever names it has.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  bool operator==(const FileIdentity&) const = default;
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

  // The run mark of the file as opened. A host that keeps none gives none.
  virtual RunMark run_mark() { return {}; }
  // Marks the file as written by run `number`: a file being replaced gets
  // its mark before it takes the old one's place, so the two never part; a
  // file written in place gets it after its new contents. A mark the host
  // cannot keep is left out, and the file then carries none, never its old
  // one: a mark only ever adds a check.
  virtual void set_run_mark(std::uint64_t /*number*/) {}

  // Which file the handle reads, where the host knows for certain: two
  // handles with the same identity read one file, byte for byte. A file
  // server's handle may show an older file than the one its name gives by
  // now, so a host gives none for it, nor where it cannot tell.
  virtual std::optional<FileIdentity> identity() { return std::nullopt; }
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

  // The run mark of the locked file, which is never replaced, as the file
  // server has it; the same as a file's otherwise.
  virtual RunMark run_mark() { return {}; }
  virtual void set_run_mark(std::uint64_t /*number*/) {}
};

enum class LockState {
  kHeld,         // the lock is this process's
  kBusy,         // another process held it for the whole wait
  kRefused,      // the file is there, but this process may not lock it: its
                 // mode, owner or kind, or another program holding it
  kUnavailable,  // no lock can be had: the file cannot be created, or the
                 // medium is read-only, or the file system has no locks
};

struct LockResult {
  LockState state = LockState::kUnavailable;
  std::unique_ptr<FileLock> lock;  // set when kHeld
  HostError error;                 // why, when kRefused or kUnavailable
};

// What stands at a name.
enum class NameKind {
  kNothing,  // no such name, or none this process may look at
  kFile,     // an ordinary file
  kOther,    // a directory, a device, a FIFO, a socket
};

// The host calls the text-file service needs, as a narrow interface so the
// service can be tested without a disk and with any call made to fail.
// Names are taken relative to the current directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only; never creates one. Opening
  // never waits for a FIFO's other end.
  virtual OpenResult open_for_reading(const std::string& name) = 0;
  // Opens a file for writing, to be replaced whole: what is written goes
  // to a new file that takes the old one's place at close(), so a reader
  // sees either the old contents or the new ones, and a file given up
  // without close() is left as it was. close() returns once the new
  // contents and their name are on the disk, so that a power cut after it
  // finds the new file, and one before it the old. Where no new file can
  // take the old one's place (see the host's notes) the file is written in
  // place instead at close(), its room had before the first old byte
  // changes, so that a full disk or the size limit leaves the old bytes
  // whole. A missing file is created as an ordinary file. Refusals are
  // those of opening the existing file for writing, or of creating it;
  // what is neither a regular file nor a device is refused at once.
  virtual OpenResult open_for_writing(const std::string& name) = 0;
  // The same, for a file that is replaced whole or not at all: where no
  // new file can take the old one's place, the open or close() fails and
  // the old file is left as it was. A device, which holds no file to keep,
  // is written as it comes.
  // A file system that always replaces whole opens it as for writing.
  virtual OpenResult open_for_replacing(const std::string& name) { return open_for_writing(name); }
  // Why open_for_writing(name) would be refused, found without creating,
  // changing or replacing anything: the refusal of opening the existing
  // file for writing (a directory in its place, a read-only file, no right
  // to write it, a FIFO without a reader), or for a missing file, of
  // creating one in its directory where the host can tell. No error when
  // the open would be taken; a failure met only in writing (a full disk)
  // is not foreseen. For a view of the files that writes nothing.
  virtual HostError writing_refusal(const std::string& name) = 0;
  // Takes an exclusive lock on the file `name`, and waits up to `wait`
  // while another process holds it. The wait sleeps between tries; it does
  // not spin. A missing file is created empty with the permission bits
  // (and group, where it may) of the file `model`, whatever the umask; with
  // `model` empty, a missing file is not created.
  virtual LockResult lock_exclusive(const std::string& name, const std::string& model,
                                    std::chrono::milliseconds wait) = 0;
  // What stands at `name` now, a symbolic link followed. Reads and writes
  // nothing, so it never waits (Windows, which gives a device the
  // attributes of a file, opens the name for no access at all to tell
  // one); what it tells may have changed by the time the name is opened,
  // so it decides only what to try or to say, never what a file that was
  // opened is.
  virtual NameKind name_kind(const std::string& name) = 0;
};

// The host's own file system.
//
// On POSIX hosts a file is replaced through a temporary file in the same
// directory, named as the file with ".TMP" added (GAGWIRE.PCB.TMP), which
// takes the file's owner, group and permission bits, and is synced and
// renamed over the file at close, and the directory synced after. The
// name is opened once and never resolved by hand, and only a regular
// file is read; a FIFO, a socket or a device is never waited for. A
// symbolic link is followed only as open_named() allows (the user's own,
// or the directory owner's, in a directory others may write), and then its
// target is the file replaced. No new file takes the place of a file with
// more than one hard link, of a file whose owner the process cannot give
// to a new file, of a file whose directory refuses the temporary file or
// the rename (a sticky directory, no free inode), or of a file whose name
// stands for another file by the time of the rename: such a file is
// written in place. A temporary name taken by a file this program did not
// leave is never removed. Locks are POSIX record locks
// (open-file-description locks where the system has them), which also
// hold between machines on NFS and SMB.
//
// On Windows a file is replaced the same way, flushed and then moved with
// MOVEFILE_WRITE_THROUGH; a lock file that another program holds open
// without sharing is refused. Only a file on a disk is read, and a device
// (NUL) is written as it comes.
//
// Constructing it makes a file grown past the process's size limit fail
// its write (EFBIG, "File too large") instead of ending the process.
//
// A file it creates in the directory of the file `new_file_model` (the
// board's counter), the lock file included, takes the model's group and
// read and write bits whatever the umask, so that every node user who may
// write the counter may replace it too; where the model is missing, the
// directory's group, and read and write for each class that may write the
// directory. Other new files, and all with no model, take the usual bits
// less the umask. Windows files carry no such bits. The model itself, the
// counter, is only ever a regular file: a device in its place is refused
// when it is opened for writing (ErrorCause::kNotAFile), as it is when it
// is read, so that a reset never writes a device for it.
class HostFileSystem final : public FileSystem {
 public:
  explicit HostFileSystem(std::string new_file_model = "");
  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  OpenResult open_for_replacing(const std::string& name) override;
  HostError writing_refusal(const std::string& name) override;
  LockResult lock_exclusive(const std::string& name, const std::string& model,
                            std::chrono::milliseconds wait) override;
  NameKind name_kind(const std::string& name) override;

 private:
  enum class Whole { kOrInPlace, kOnly };
  OpenResult open_to_write(const std::string& name, Whole whole);

  std::string new_file_model_;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_SYSTEM_H_
