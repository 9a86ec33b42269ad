/*
 * Gathers writes at any offset in one string, and turns a failed allocation into false.
 */
#include "platform/pending_contents.h"

#include <exception>

namespace gagwire {

bool PendingContents::write_at(std::uint64_t offset, const char* data, std::size_t size) {
  try {
    if (offset + size > bytes_.size()) bytes_.resize(static_cast<std::size_t>(offset + size));
  } catch (const std::exception&) {
    return false;
  }
  // The range exists by now: 3 bytes at offset 5 of 4 have grown the string to 8, byte 4 zero.
  bytes_.replace(static_cast<std::size_t>(offset), size, data, size);
  return true;
}

bool PendingContents::truncate(std::uint64_t length) {
  try {
    bytes_.resize(static_cast<std::size_t>(length));
  } catch (const std::exception&) {
    return false;
  }
  cut_ = true;
  return true;
}

}  // namespace gagwire
