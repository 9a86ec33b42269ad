#ifndef GAGWIRE_PLATFORM_FILE_SYSTEM_H_
#define GAGWIRE_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace gagwire {

// The host calls the text-file service needs, as a narrow interface so the
// service can be tested without a disk and with any call made to fail.
// Every call returns a non-negative result on success and -errno on
// failure; none throws. Interrupted calls are retried inside.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only; never creates one.
  // Returns a handle.
  virtual int open_for_reading(const std::string& name) = 0;
  // Opens an existing file for writing only, in place and not emptied, or
  // creates it as an ordinary empty file. Returns a handle.
  virtual int open_for_writing(const std::string& name) = 0;
  // Reads up to `size` bytes; returns the count, 0 at the physical end.
  virtual std::int64_t read(int handle, char* buffer, std::size_t size) = 0;
  // Writes up to `size` bytes at `offset`; returns the count taken, which
  // may be short.
  virtual std::int64_t write_at(int handle, std::uint64_t offset, const char* data,
                                std::size_t size) = 0;
  // Sets the file's length.
  virtual int truncate(int handle, std::uint64_t length) = 0;
  // Releases the handle. The handle is gone afterwards even on failure.
  virtual int close(int handle) = 0;
};

// The real file system, relative to the current directory.
class PosixFileSystem final : public FileSystem {
 public:
  int open_for_reading(const std::string& name) override;
  int open_for_writing(const std::string& name) override;
  std::int64_t read(int handle, char* buffer, std::size_t size) override;
  std::int64_t write_at(int handle, std::uint64_t offset, const char* data,
                        std::size_t size) override;
  int truncate(int handle, std::uint64_t length) override;
  int close(int handle) override;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_SYSTEM_H_
