#include "admin/list/list_backup.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "admin/list/list_reader.h"
#include "app/failure_explanation.h"
#include "app/shown_name.h"

namespace gagwire::admin {
namespace {

// A device that never ends, such as /dev/zero, is stopped here.
constexpr std::size_t kLargestFile = std::size_t{1} << 30;

// The extension of each generation, newest first.
constexpr const char* kBackupExtensions[kKeptLists] = {"BAK", "BK1", "BK2", "BK3"};

// Whether `extension` is that of a backup, in any letter case.
bool is_backup_extension(std::string extension) {
  for (char& c : extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return std::find(std::begin(kBackupExtensions), std::end(kBackupExtensions), extension) !=
         std::end(kBackupExtensions);
}

// Reads up to `size` bytes, fewer only at the file's end; nothing where
// the read fails.
std::optional<std::size_t> read_block(HostFile& file, char* block, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    IoResult result = file.read(block + got, size - got);
    if (result.error) return std::nullopt;
    if (result.count == 0) break;
    got += result.count;
  }
  return got;
}

// Whether the files `a` and `b` hold the same bytes, compared a block at a
// time so that neither is held whole; false where either cannot be read.
bool same_bytes(FileSystem& files, const std::string& a, const std::string& b) {
  OpenResult first = files.open_for_reading(a);
  OpenResult second = files.open_for_reading(b);
  if (!first.file || !second.file) return false;
  std::vector<char> one(1 << 16), other(1 << 16);
  for (;;) {
    const std::optional<std::size_t> got = read_block(*first.file, one.data(), one.size());
    const std::optional<std::size_t> against = read_block(*second.file, other.data(), other.size());
    if (!got || !against || *got != *against ||
        !std::equal(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(*got), other.begin()))
      return false;
    if (*got < one.size()) return true;
  }
}

// Writes the whole of the file `from` over the file `to`, which the
// companion replaces whole or not at all. The bytes pass a block at a
// time, so that a long list is never held whole beside what the command
// holds already (an import keeps its source until it writes the new list).
bool copy_whole(const std::string& from, const std::string& to, const std::string& list,
                AdminIo& io, Diagnostics& diagnostics) {
  OpenResult source = io.files.open_for_reading(from);
  if (!source.file) {
    diagnostics.fail(explain_refusal(from, HostCall::kOpenForReading, source.error));
    return false;
  }
  WholeFiles whole(io.files);
  OpenResult target = whole.open_for_writing(to);
  const auto refused = [&](const FailureExplanation& failure) {
    diagnostics.fail(to, failure.cause_and_hint() + "; " + list + " is left as it was");
    return false;
  };
  if (target.error) return refused(explain_refusal(to, HostCall::kOpenForWriting, target.error));
  std::vector<char> block(1 << 20);
  std::uint64_t copied = 0;
  // Giving the target up without closing it leaves the old file as it was.
  for (;;) {
    IoResult got = source.file->read(block.data(), block.size());
    if (got.error) {
      diagnostics.fail(explain_refusal(from, HostCall::kRead, got.error));
      return false;
    }
    if (got.count == 0) break;
    if (copied + got.count > kLargestFile) {
      diagnostics.fail(from, "it holds more than 1 GiB, which is no text of jokes");
      return false;
    }
    for (std::size_t put_in_all = 0; put_in_all < got.count;) {
      IoResult put = target.file->write_at(copied + put_in_all, block.data() + put_in_all,
                                           got.count - put_in_all);
      if (put.error) return refused(explain_refusal(to, HostCall::kWrite, put.error));
      if (put.count == 0) return refused(explain_full_disk(to));
      put_in_all += put.count;
    }
    copied += got.count;
  }
  source.file->close();
  if (HostError cut = target.file->truncate(copied))
    return refused(explain_refusal(to, HostCall::kWrite, cut));
  if (HostError closed = target.file->close())
    return refused(explain_refusal(to, HostCall::kWrite, closed));
  return true;
}

}  // namespace

std::string backup_name(const std::string& list, int generation) {
  const std::size_t slash = list.find_last_of("/\\");
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  // A dot that starts the name begins no extension.
  std::size_t dot = list.rfind('.');
  if (dot == std::string::npos || dot <= base || is_backup_extension(list.substr(dot + 1)))
    dot = list.size();
  const std::string stem = list.substr(0, dot);
  const bool small = stem.find_first_of("abcdefghijklmnopqrstuvwxyz", base) != std::string::npos &&
                     stem.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", base) == std::string::npos;
  std::string extension = kBackupExtensions[generation];
  if (small)
    for (char& c : extension)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return stem + '.' + extension;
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
  Backup backup{list, backup_name(list), 0, 0};
  // The generations there are, up to the first that is missing.
  int present = 0;
  while (present < kKeptLists &&
         io.files.name_kind(backup_name(list, present)) != NameKind::kNothing)
    ++present;
  if (present > 0 && same_bytes(io.files, list, backup.file)) {
    backup.older = present - 1;
  } else {
    // From the oldest on, so that each list is in one file or another
    // whenever a step fails.
    for (int generation = std::min(present, kKeptLists - 1); generation > 0; --generation) {
      if (!copy_whole(backup_name(list, generation - 1), backup_name(list, generation), list, io,
                      diagnostics))
        return std::nullopt;
    }
    backup.older = std::min(present, kKeptLists - 1);
    if (!copy_whole(list, backup.file, list, io, diagnostics)) return std::nullopt;
  }
  // Counted once the copy is done, its lines only counted, never kept.
  UserPaths paths(io.files);
  backup.jokes = count_lines(paths, paths.name_for(backup.file), false).jokes();
  return backup;
}

std::string kept_lists_text(const Backup& backup) {
  std::string text = shown_name(backup.file);
  if (backup.older == 0) return text;
  const std::string first = shown_name(backup_name(backup.list, 1));
  if (backup.older == 1) return text + " (an older one in " + first + ")";
  return text + " (older ones in " + first + (backup.older == 2 ? " and " : " to ") +
         shown_name(backup_name(backup.list, backup.older)) + ")";
}

}  // namespace gagwire::admin
