#ifndef GAGWIRE_PLATFORM_PENDING_CONTENTS_H_
#define GAGWIRE_PLATFORM_PENDING_CONTENTS_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace gagwire {

// The new contents of a file written in place, gathered in memory as they
// are written, so that the host can have the room for all of them before
// the first old byte changes. Both hosts' files written in place keep them.
class PendingContents final {
 public:
  // Puts `size` bytes at `offset`; a gap before them holds zeros, as it
  // does in a file. False when memory ran out, with nothing changed.
  bool write_at(std::uint64_t offset, const char* data, std::size_t size);
  // Sets the contents' length; the file is then cut to it. False when
  // memory ran out.
  bool truncate(std::uint64_t length);

  // The new contents from their first byte.
  const std::string& bytes() const { return bytes_; }
  // Whether the file ends where bytes() does, rather than keeping what
  // the old file holds past them.
  bool cut() const { return cut_; }

 private:
  std::string bytes_;
  bool cut_ = false;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_PENDING_CONTENTS_H_
