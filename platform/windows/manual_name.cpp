/*
 * Builds the phrase for the manual: "abc" gives "abc-manual.txt, beside the program,".
 */
#include "platform/manual_name.h"

namespace gagwire {

std::string manual_name(std::string_view program) {
  return std::string(program) + "-manual.txt, beside the program,";
}

}  // namespace gagwire
