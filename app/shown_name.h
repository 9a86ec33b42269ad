#ifndef GAGWIRE_APP_SHOWN_NAME_H_
#define GAGWIRE_APP_SHOWN_NAME_H_

#include <string>
#include <string_view>

namespace gagwire {

// A file's name, or any other text a user gave, as a message shows it: each
// byte of a control character written as "\xNN", so that a name holding a
// line end or a terminal's escape sequence neither splits the message nor
// acts on the terminal. Control characters are the bytes below 0x20, DEL,
// and U+0080 to U+009F, whether in UTF-8 or as a byte of their own; every
// other byte is kept as it is. Applying it twice changes nothing more.
std::string shown_name(std::string_view name);

}  // namespace gagwire

#endif  // GAGWIRE_APP_SHOWN_NAME_H_
