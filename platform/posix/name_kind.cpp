/*
 * Sorts a name by one stat, which follows links: a dangling link gives kNothing, as any failure
 * does.
 */
#include <sys/stat.h>

#include "platform/file_system.h"

namespace gagwire {

NameKind HostFileSystem::name_kind(const std::string& name) {
  struct stat status;
  if (::stat(name.c_str(), &status) != 0) return NameKind::kNothing;
  return S_ISREG(status.st_mode) ? NameKind::kFile : NameKind::kOther;
}

}  // namespace gagwire
