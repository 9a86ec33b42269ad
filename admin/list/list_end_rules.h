#ifndef GAGWIRE_ADMIN_LIST_LIST_END_RULES_H_
#define GAGWIRE_ADMIN_LIST_LIST_END_RULES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/list/list_shape.h"

namespace gagwire::admin {

// What only the end of a list tells, once it has been read to `shape`,
// each finding with an editor's line.

// A reading that failed, or that met a line too long before any marker:
// the list cannot be read on from there.
std::vector<Finding> reading_failure_findings(const ListShape& shape);

// A list without a single line: empty, or a Ctrl-Z byte first.
Finding no_line_finding(const ListShape& shape);

// A list `file` without a CR, which the board reads as one line.
std::vector<Finding> lf_alone_findings(const std::string& file);

// Where the list's end-of-list marker is missing or leaves no joke. A
// list read to its end without one gets it at its end, unless
// `marker_named` says a line before was named as what its sysop meant as
// the marker.
std::vector<Finding> marker_end_findings(const ListShape& shape, bool marker_named);

// The `count` lines with more than blanks after the marker, the first on
// editor's line `first_line`.
Finding unread_lines_finding(std::size_t count, int first_line);

// Puts `finding` into `findings`, which stand in the order of the file,
// before the first message after its line.
void add_in_line_order(std::vector<Finding>& findings, Finding finding);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_END_RULES_H_
