/*
 * The default for a file system that does not override open_in_place: it fails.
 */
#include "platform/file_system.h"

namespace gagwire {

OpenResult FileSystem::open_in_place(const std::string&) {
  return {nullptr, HostError{ErrorCause::kOther, 0}};
}

}  // namespace gagwire
