#ifndef GAGWIRE_TEXTIO_BYTE_SCANNER_H_
#define GAGWIRE_TEXTIO_BYTE_SCANNER_H_

namespace gagwire {

// Returns the first byte in [p, end) that means something to reading a
// line (CR, LF, NUL or Ctrl-Z), or `end` when there is none.
const char* find_special(const char* p, const char* end);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_BYTE_SCANNER_H_
