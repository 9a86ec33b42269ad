#ifndef GAGWIRE_ADMIN_LIST_LIST_RULES_H_
#define GAGWIRE_ADMIN_LIST_LIST_RULES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/list/joke_list.h"
#include "admin/list/line_digests.h"

namespace gagwire::admin {

// Everything in a scanned joke list that makes a run show something other
// than what its sysop wrote (errors) or looks like a mistake (warnings), in
// the order of the file. Line numbers are an editor's (ListScan).
// `digests` must have watched the reading of `scan`; its hashes are used
// up. `file` is the name that messages give the list, as in the hint on
// how to convert it.
std::vector<Finding> list_findings(const ListScan& scan, LineDigests& digests,
                                   const std::string& file);

// "42 jokes, end-of-list marker on line 85" or "3 jokes and no end-of-list
// marker".
std::string list_summary(const ListScan& scan);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_RULES_H_
