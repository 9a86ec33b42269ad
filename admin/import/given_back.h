#ifndef GAGWIRE_ADMIN_IMPORT_GIVEN_BACK_H_
#define GAGWIRE_ADMIN_IMPORT_GIVEN_BACK_H_

#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

// Why import would not take the joke line `line` (the first of its pair
// when `first_line`) as it stands, or would not give it back the same from
// export's text, in the words check uses: "its first line holds a tab:
// ...", "a line is the end-of-list marker's text". Nothing when it would.
// The one rule both import (which skips such a joke) and export (which
// warns of such a line) go by.
std::optional<std::string> why_not_given_back(std::string_view line, bool first_line);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_GIVEN_BACK_H_
