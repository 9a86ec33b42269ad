/*
 * Gives one fixed hint, whatever file name is passed.
 */
#include "platform/file_hints.h"

namespace gagwire {

std::string write_right_hint(const std::string&) { return "the run needs the right to write it"; }

}  // namespace gagwire
