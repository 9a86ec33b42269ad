#include "app/failure_hints.h"

#include "app/board.h"

namespace gagwire {
namespace {

constexpr ErrorCause kEveryCause = ErrorCause::kNone;

constexpr std::string_view kNeedsRead = "the run needs the right to read it";
constexpr std::string_view kNoFile = "something other than a file stands in its place";
constexpr std::string_view kReadOnly = "its disk is read-only";
constexpr std::string_view kHeld = "another program holds it";
constexpr std::string_view kHeldWithoutSharing = "another program holds it open without sharing";
constexpr std::string_view kLagging =
    "another machine replaced it, and this one still sees the old file";
constexpr std::string_view kRenewLock = "remove it, and the next run makes a new one";

constexpr RefusalHint kHints[] = {
    // A lock file that this run may not lock: how to let every node lock
    // it. On Windows a folder in its place is refused the same way.
    {ErrorCause::kAccessDenied, kEveryCall, HintFile::kLock,
     "every node must be able to write it: chmod g+w {file}, or remove it",
     "every node must be able to write it: set that in the Security settings of the file and "
     "its folder, or remove it"},
    {ErrorCause::kLocked, kEveryCall, HintFile::kLock, kHeldWithoutSharing, kHeldWithoutSharing},
    {kEveryCause, kEveryCall, HintFile::kLock, kRenewLock, kRenewLock},
    // What to do about a missing file depends on which file it is.
    {ErrorCause::kNotFound, kEveryCall, HintFile::kCounter, "create it with 'gagwire /R'",
     "create it with 'gagwire /R'"},
    {ErrorCause::kNotFound, kEveryCall, HintFile::kList, "make one with 'gagwire-admin import'",
     "make one with 'gagwire-admin import'"},
    {ErrorCause::kAccessDenied, kReadingCalls, HintFile::kAny, kNeedsRead,
     "the run needs the right to read it: set that in the Security settings of the file and its "
     "folder"},
    // On Windows a refused write is most often the read-only attribute.
    {ErrorCause::kAccessDenied, kWritingCalls, HintFile::kAny,
     "the run needs the right to write it",
     "clear its read-only attribute with 'attrib -r {file}', or give the run the right to write "
     "it in the Security settings of the file and its folder"},
    {ErrorCause::kNotAFile, kEveryCall, HintFile::kAny, kNoFile, kNoFile},
    {ErrorCause::kReadOnlyMedium, kEveryCall, HintFile::kAny, kReadOnly, kReadOnly},
    {ErrorCause::kLocked, kEveryCall, HintFile::kAny, kHeld, kHeld},
    {ErrorCause::kStaleHandle, kEveryCall, HintFile::kAny, kLagging, kLagging},
    // Only a block that finds no room is "Disk full"; a full medium that
    // refuses a new file is "Too many files", whose cause is less sure.
    {ErrorCause::kMediumFull, kWritingBlock, HintFile::kAny, "free some space on its disk",
     "free some space on its disk"},
};

bool is_file(std::string_view file, HintFile kind) {
  switch (kind) {
    case HintFile::kAny:
      return true;
    case HintFile::kLock:
      return file == kLockFileName;
    case HintFile::kCounter:
      return file == kCounterFileName;
    case HintFile::kList:
      return file == kDataFileName;
  }
  return false;
}

bool fits(const RefusalHint& row, std::string_view file, HostCall call, ErrorCause cause) {
  return (row.cause == kEveryCause || row.cause == cause) &&
         (row.calls & (1 << static_cast<int>(call))) != 0 && is_file(file, row.file);
}

}  // namespace

std::span<const RefusalHint> refusal_hints() { return kHints; }

const RefusalHint* refusal_hint_row(std::string_view file, HostCall call, ErrorCause cause) {
  for (const RefusalHint& row : kHints)
    if (fits(row, file, call, cause)) return &row;
  return nullptr;
}

std::string refusal_hint(std::string_view file, HostCall call, ErrorCause cause, HostKind host) {
  const RefusalHint* row = refusal_hint_row(file, call, cause);
  if (!row) return "";
  std::string hint(host == HostKind::kWindows ? row->windows : row->posix);
  constexpr std::string_view kFile = "{file}";
  if (const std::size_t at = hint.find(kFile); at != std::string::npos)
    hint.replace(at, kFile.size(), file);
  return hint;
}

}  // namespace gagwire
