#ifndef GAGWIRE_APP_FAILURE_HINTS_H_
#define GAGWIRE_APP_FAILURE_HINTS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/host_error.h"
#include "platform/host_kind.h"
#include "textio/host_call.h"

namespace gagwire {

// The calls a hint is for, as a set of HostCall bits.
enum CallSet : std::uint8_t {
  kOpeningToRead = 1 << static_cast<int>(HostCall::kOpenForReading),
  kOpeningToWrite = 1 << static_cast<int>(HostCall::kOpenForWriting),
  kReadingBlock = 1 << static_cast<int>(HostCall::kRead),
  kWritingBlock = 1 << static_cast<int>(HostCall::kWrite),
  kReadingCalls = kOpeningToRead | kReadingBlock,
  kWritingCalls = kOpeningToWrite | kWritingBlock,
  kEveryCall = kReadingCalls | kWritingCalls,
};

// The files a hint is for: one of the board's, or any at all.
enum class HintFile : std::uint8_t { kAny, kLock, kCounter, kList };

// One row of the table of what a sysop does about a refusal of the host,
// said in the terms of each kind of host. "{file}" in a hint stands for
// the file's name.
struct RefusalHint {
  ErrorCause cause;  // kNone stands for every cause
  CallSet calls;
  HintFile file;
  std::string_view posix;
  std::string_view windows;
};

// Every row, in the order they are tried: the first that fits a refusal
// gives its hint.
std::span<const RefusalHint> refusal_hints();

// The row for `call` on `file` (the name as it was opened) refused with
// `cause`; none where nothing is known to mend it.
const RefusalHint* refusal_hint_row(std::string_view file, HostCall call, ErrorCause cause);

// What a sysop on `host` does about that refusal, in the words of its row;
// empty where there is none.
std::string refusal_hint(std::string_view file, HostCall call, ErrorCause cause, HostKind host);

}  // namespace gagwire

#endif  // GAGWIRE_APP_FAILURE_HINTS_H_
