#ifndef GAGWIRE_APP_USAGE_TEXT_H_
#define GAGWIRE_APP_USAGE_TEXT_H_

#include <string>
#include <string_view>

namespace gagwire {

// What `gagwire --help` prints: how to run the program, in a screenful,
// ending with where the manual is on this host.
std::string usage_text();

// What `gagwire --version` prints: the program's name and version, its
// maker and its licence.
extern const std::string_view kVersionText;

}  // namespace gagwire

#endif  // GAGWIRE_APP_USAGE_TEXT_H_
