#include "platform/file_hints.h"

namespace gagwire {

std::string write_right_hint(const std::string& file) {
  return "clear its read-only attribute with 'attrib -r " + file +
         "', or give the run the right to write it";
}

std::string replace_whole_hint(const HostError&) {
  return "no new file can take its place: a program holds it, or its directory takes no new file";
}

// Windows files carry no run marks.
std::string older_mark_hint(const std::string& lock_file) {
  return "its run mark is older than " + lock_file + "'s: try again";
}

}  // namespace gagwire
