#include "admin/list/list_backup.h"

#include <vector>

#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "admin/list/joke_list.h"
#include "app/failure_explanation.h"

namespace gagwire::admin {
namespace {

// A device that never ends, such as /dev/zero, is stopped here.
constexpr std::size_t kLargestFile = std::size_t{1} << 30;

}  // namespace

std::string backup_name(const std::string& list) {
  const std::size_t slash = list.find_last_of("/\\");
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = list.rfind('.');
  if (dot == std::string::npos || dot < base) dot = list.size();
  const std::string stem = list.substr(0, dot);
  const bool small = stem.find_first_of("abcdefghijklmnopqrstuvwxyz", base) != std::string::npos &&
                     stem.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", base) == std::string::npos;
  return stem + (small ? ".bak" : ".BAK");
}

std::optional<std::string> read_whole_file(const std::string& path, AdminIo& io,
                                           Diagnostics& diagnostics) {
  OpenResult opened = io.files.open_for_reading(path);
  if (!opened.file) {
    diagnostics.fail(explain_refusal(path, HostCall::kOpenForReading, opened.error));
    return std::nullopt;
  }
  std::string bytes;
  std::vector<char> block(1 << 16);
  for (;;) {
    IoResult result = opened.file->read(block.data(), block.size());
    if (result.error) {
      diagnostics.fail(explain_refusal(path, HostCall::kRead, result.error));
      return std::nullopt;
    }
    if (result.count == 0) break;
    bytes.append(block.data(), result.count);
    if (bytes.size() > kLargestFile) {
      diagnostics.fail(path, "it holds more than 1 GiB, which is no text of jokes");
      return std::nullopt;
    }
  }
  opened.file->close();
  return bytes;
}

std::optional<Backup> keep_backup(const std::string& list, AdminIo& io, Diagnostics& diagnostics) {
  // A device or a pipe in the list's place holds no list to keep, and
  // reading one may never end.
  if (io.files.name_kind(list) == NameKind::kOther) return Backup{};
  OpenResult probe = io.files.open_for_reading(list);
  if (!probe.file) {
    if (probe.error.cause == ErrorCause::kNotFound) return Backup{};
    diagnostics.fail(explain_refusal(list, HostCall::kOpenForReading, probe.error));
    return std::nullopt;
  }
  probe.file->close();
  Backup backup{backup_name(list), 0};
  {
    const std::optional<std::string> old = read_whole_file(list, io, diagnostics);
    if (!old) return std::nullopt;
    WholeFiles whole(io.files);
    if (std::optional<FailureExplanation> failure =
            replace_file_contents(whole, backup.file, *old)) {
      diagnostics.fail(backup.file, failure->cause_and_hint() + "; " + list + " is left as it was");
      return std::nullopt;
    }
  }
  // Counted once the bytes are given up, so that the two are never held
  // at once.
  UserPaths paths(io.files);
  backup.jokes = scan_list(paths, paths.name_for(backup.file), false).jokes();
  return backup;
}

}  // namespace gagwire::admin
