#ifndef GAGWIRE_PLATFORM_FILE_SYSTEM_H_
#define GAGWIRE_PLATFORM_FILE_SYSTEM_H_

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

// The host calls the text-file service needs, as a narrow interface so the
// service can be tested without a disk and with any call made to fail.
// Names are taken relative to the current directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only; never creates one.
  virtual OpenResult open_for_reading(const std::string& name) = 0;
  // Opens an existing file for writing only, in place and not emptied, or
  // creates it as an ordinary empty file.
  virtual OpenResult open_for_writing(const std::string& name) = 0;
};

// The host's own file system.
class HostFileSystem final : public FileSystem {
 public:
  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_SYSTEM_H_
