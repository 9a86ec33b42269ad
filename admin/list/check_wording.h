#ifndef GAGWIRE_ADMIN_LIST_CHECK_WORDING_H_
#define GAGWIRE_ADMIN_LIST_CHECK_WORDING_H_

#include <cstddef>
#include <string>

namespace gagwire::admin {

// The words that the check's messages about a list share.

// The failure of a run past the last joke of a list without an end.
inline constexpr char kPastEnd[] = "\"Input past end of file\"";

// "joke 3's first line", for the line at `index` of a list.
std::string line_subject(std::size_t index);

// How to mend the list `file`, as its messages name it.
std::string convert_hint(const std::string& file);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_CHECK_WORDING_H_
