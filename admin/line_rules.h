#ifndef GAGWIRE_ADMIN_LINE_RULES_H_
#define GAGWIRE_ADMIN_LINE_RULES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/diagnostics.h"

namespace gagwire::admin {

// The longest joke line that the screen shows in its box.
inline constexpr std::size_t kMaxShownLine = 74;
// A caller's screen, which wraps longer lines of the display file.
inline constexpr std::size_t kCallerColumns = 80;

// What is wrong with one joke line as the board shows it, each finding's
// text a clause that follows its subject ("joke 3's first line holds a
// tab: ..."); line numbers are left 0 for the caller. `first_line` says
// which line of its pair it is: the display file trims a first line's
// blanks. LF bytes and NUL bytes are the list's business, not this one's:
// reading has already made them part of the line or dropped them.
std::vector<Finding> joke_line_findings(std::string_view line, bool first_line);

// Why `line`, which a sysop probably meant as the end-of-list marker, is
// not it ("a trailing blank", "other letter case"); nothing for the
// marker itself and for any line that does not look like it.
std::optional<std::string> marker_likeness(std::string_view line);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LINE_RULES_H_
