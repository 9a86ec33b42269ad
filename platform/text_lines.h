#ifndef GAGWIRE_PLATFORM_TEXT_LINES_H_
#define GAGWIRE_PLATFORM_TEXT_LINES_H_

#include <string>
#include <string_view>

namespace gagwire {

// The line end of the host's own text, which its editors, event logs and
// batch files expect: CR LF on Windows, LF elsewhere. The board's files
// keep their own line ends whatever the host.
extern const std::string_view kHostLineEnd;

// `text`, whose lines end in LF, with every LF made the host's line end.
std::string host_text(std::string_view text);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_TEXT_LINES_H_
