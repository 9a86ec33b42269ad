#include "platform/file_hints.h"

namespace gagwire {

// Words the advice for a file that the run could not write.
std::string write_right_hint(const std::string& file) {
  return "clear its read-only attribute with 'attrib -r " + file +
         "', or give the run the right to write it";
}

}  // namespace gagwire
