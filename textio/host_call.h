#ifndef GAGWIRE_TEXTIO_HOST_CALL_H_
#define GAGWIRE_TEXTIO_HOST_CALL_H_

#include <cstdint>

namespace gagwire {

// The host call that failed, since the same cause means different failures
// depending on what was asked (no file handle left is "File not found" when
// opening to read but "Too many files" when opening to write).
enum class HostCall : std::uint8_t {
  kOpenForReading,
  kOpenForWriting,
  kRead,
  kWrite,  // writing a block, cutting the file to length, releasing it
};

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_HOST_CALL_H_
