/*
 * Joins two texts within a length limit, and trims blanks from both ends of a text without copying
 * it.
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

std::string_view trim_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  // For "  ab " start is 2 and the last other character 3, so the length is 2.
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace gagwire
