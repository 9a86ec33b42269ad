#include "app/failure_hints.h"

#include "app/board.h"

namespace gagwire {
namespace {

constexpr ErrorCause kEveryCause = ErrorCause::kNone;

constexpr std::string_view kNeedsRead = "the run needs the right to read it";
constexpr std::string_view kNoFile = "something other than a file stands in its place";
constexpr std::string_view kReadOnly = "its disk is read-only";
constexpr std::string_view kHeld = "another program holds it";
constexpr std::string_view kHeldWithoutSharing =
    "another program holds it open without sharing: end that program";
constexpr std::string_view kLagging =
    "another machine replaced it, and this one still sees the old file";
constexpr std::string_view kRenewLock = "remove it, and the next run makes a new one";
constexpr std::string_view kForeignLink =
    "a link that neither this user nor the directory's owner made: remove it, or let one of "
    "them make it";
constexpr std::string_view kNotReplaceable =
    "no new file can take its place, so it is left as it was: remove its other names, let this "
    "user write its directory and find room there, or run this as its owner";
constexpr std::string_view kSizeLimit =
    "it would grow past the file size limit, which must be raised for it";
constexpr std::string_view kNoLocks =
    "every run must be able to lock it: the board needs a directory on a file system that "
    "keeps locks";
constexpr std::string_view kNoRoomForLock =
    "no run can make it: free some space and an inode "
    "on its disk";

// The calls on a lock file that is there; opening it to write is, for the
// lock, making it where it is missing.
constexpr CallSet kLockThere = static_cast<CallSet>(kReadingCalls | kWritingBlock);

constexpr RefusalHint kHints[] = {
    // A lock file that this run may not lock: how to let every node lock
    // it. On Windows a folder in its place is refused the same way.
    {ErrorCause::kAccessDenied, kLockThere, HintFile::kLock,
     "every node must be able to read and write it: chmod g+rw {file} as its owner, or remove "
     "it",
     "every node must be able to read and write it: set that in the Security settings of the "
     "file and its folder, or remove it"},
    {ErrorCause::kLocked, kEveryCall, HintFile::kLock, kHeldWithoutSharing, kHeldWithoutSharing},
    {kEveryCause, kLockThere, HintFile::kLock, kRenewLock, kRenewLock},
    // No lock file, and none that this run may make: no other file stands
    // in for it.
    {ErrorCause::kAccessDenied, kOpeningToWrite, HintFile::kLock,
     "no run may make it in this directory: make it once, as the directory's owner, with the "
     "counter's group and read and write bits",
     "no run may make it in this folder: make it once, and let every node write it in the "
     "Security settings of the file"},
    {ErrorCause::kMediumFull, kOpeningToWrite, HintFile::kLock, kNoRoomForLock, kNoRoomForLock},
    {ErrorCause::kOther, kOpeningToWrite, HintFile::kLock, kNoLocks, kNoLocks},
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
    // A counter whose run mark stays below the lock file's: a lag, or a
    // mark brought back or set by hand; Windows files carry no marks.
    {ErrorCause::kOlderRunMark, kEveryCall, HintFile::kAny,
     "its run mark is older than GAGWIRE.LCK's, as on a machine whose view lags: try again; if "
     "no other machine wrote it, 'setfattr -x user.gagwire.run GAGWIRE.LCK' lets the next run "
     "take it as it is",
     "its run mark is older than GAGWIRE.LCK's: try again"},
    {ErrorCause::kForeignLink, kEveryCall, HintFile::kAny, kForeignLink, kForeignLink},
    // A file replaced whole or not at all that no new file can take the
    // place of, for the host's reason in the cause.
    {ErrorCause::kNotReplaceable, kEveryCall, HintFile::kAny, kNotReplaceable, kNotReplaceable},
    {ErrorCause::kFileTooLarge, kWritingBlock, HintFile::kAny, kSizeLimit, kSizeLimit},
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
