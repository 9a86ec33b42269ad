/*
 * Copies the argument array into strings; an argc below one gives none.
 */
#include "platform/command_line.h"

namespace gagwire {

std::vector<std::string> command_line_words(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + (argc > 0 ? argc : 0));
}

}  // namespace gagwire
