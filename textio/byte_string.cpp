/*
 * Joins two byte texts, checking the limit before allocating; a result of exactly 32767 bytes
 * still passes.
 */
#include "textio/byte_string.h"

namespace gagwire {

std::string join_text(std::string_view a, std::string_view b, Site site) {
  if (a.size() + b.size() > kMaxTextLength) raise_run_error(kIllegalFunctionCall, site);
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined.append(a);
  joined.append(b);
  return joined;
}

}  // namespace gagwire
