// A processor without a vector form of its own: the scanner that works in
// eight-byte words, which every build has, is the only one.

#include "textio/byte_scanner_groups.h"

namespace gagwire {

std::span<const ByteScanner> processor_scanners() { return {}; }

}  // namespace gagwire
