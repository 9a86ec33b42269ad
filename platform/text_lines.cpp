/*
 * Rewrites LF line ends as the host's, copying the text unchanged where the host's is LF too.
 */
#include "platform/text_lines.h"

namespace gagwire {

std::string host_text(std::string_view text) {
  if (kHostLineEnd == "\n") return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char byte : text) {
    if (byte == '\n') {
      out += kHostLineEnd;
    } else {
      out += byte;
    }
  }
  return out;
}

}  // namespace gagwire
