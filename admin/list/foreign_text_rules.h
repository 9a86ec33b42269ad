#ifndef GAGWIRE_ADMIN_LIST_FOREIGN_TEXT_RULES_H_
#define GAGWIRE_ADMIN_LIST_FOREIGN_TEXT_RULES_H_

#include <string>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/list/joke_list.h"
#include "admin/list/list_rules.h"

namespace gagwire::admin {

// What a list saved by another system's editor holds that the board shows
// otherwise than it was written, with the command that mends it (the list
// called `file` in it):
// - bytes above 0x7F that read as text in another code page (Windows code
//   page 1252, Latin-1, KOI8-R...) rather than in the board's code page 437,
//   as guess_encoding weighs them: "don’t" that the board shows as "donÆt";
// - in a list that is one line to the board for its LF line ends, a line
//   that looks like the end-of-list marker but is not (a blank after it,
//   other letter case), which the mend reads as a joke line.
// `digests` must have watched the reading of `scan`: only the lines it
// finds worth a look can hold such bytes.
std::vector<Finding> foreign_text_findings(const ListScan& scan, const LineDigests& digests,
                                           const std::string& file);

// The command that converts the list `file` as import reads a joke list,
// pair by pair, in `encoding` when it is given ("CP1252"), as a shell
// reads it back.
std::string list_mend_command(const std::string& file, const std::string& encoding = "");

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_FOREIGN_TEXT_RULES_H_
