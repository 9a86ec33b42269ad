#ifndef GAGWIRE_ADMIN_LIST_LINE_RULES_H_
#define GAGWIRE_ADMIN_LIST_LINE_RULES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/common/diagnostics.h"
#include "screen/run_screens.h"

namespace gagwire::admin {

// What is wrong with one joke line as the board shows it, each finding's
// text a clause that follows its subject ("joke 3's first line holds a
// tab: ..."); line numbers are left 0 for the caller. `first_line` says
// which line of its pair it is: the display file trims a first line's
// blanks. LF bytes and NUL bytes are the list's business, not this one's:
// reading has already made them part of the line or dropped them.
// `utf8_rule` looks for UTF-8 text that a list made outside the companion
// may hold; code page 437 bytes that import decoded are what they are, and
// it has no business with them.
std::vector<Finding> joke_line_findings(std::string_view line, bool first_line,
                                        bool utf8_rule = true);

// Whether `line` holds nothing but blanks and tabs: a text source's line
// that ends an entry, and a joke line that import cannot take.
bool is_blank_line(std::string_view line);

// Whether no rule of joke_line_findings can find anything in `line`:
// printable ASCII without the board's @, not blank, short enough for its
// box. Most lines are such, and a long list is checked the faster for it.
bool plainly_clean(std::string_view line);

// Whether a well-formed UTF-8 sequence decodes to a character likely
// enough in a sysop's text (Latin letters, punctuation, symbols) that it
// was meant as UTF-8. Code page 437 frames and shading form sequences for
// Latin letters beyond Latin-1, Greek, Cyrillic, Arabic and CJK, which are
// not taken.
bool likely_utf8_text(char32_t code);

// How many columns the blanks at the ends of `line` move its text off
// the centre of its box, which centres the blanks with it: positive to
// the left (more blanks at the end), negative to the right. Blanks that
// differ by one move it by half a column at most, which is taken as none.
int blank_ends_shift(std::string_view line);

// `line` without the blanks at its ends that blank_ends_shift counts: as
// many stay at each end as stand at the other.
std::string balanced_blank_ends(std::string_view line);

// Why `line`, which a sysop probably meant as the end-of-list marker, is
// not it ("a trailing blank", "other letter case"); nothing for the
// marker itself and for any line that does not look like it.
std::optional<std::string> marker_likeness(std::string_view line);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LINE_RULES_H_
