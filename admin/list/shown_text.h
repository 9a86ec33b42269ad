#ifndef GAGWIRE_ADMIN_LIST_SHOWN_TEXT_H_
#define GAGWIRE_ADMIN_LIST_SHOWN_TEXT_H_

#include <string>
#include <string_view>

namespace gagwire::admin {

// Code page 437 bytes as UTF-8 for a message or a listing on the user's
// terminal: each byte as the board's screen draws it, except that control
// bytes are written in caret notation ("^I" for a tab, "^?" for DEL), so
// that none reaches the terminal raw.
std::string shown_text(std::string_view cp437);

// shown_text in double quotes, cut to about `limit` characters with "..."
// when longer.
std::string quoted(std::string_view cp437, std::size_t limit = 40);

// UTF-8 `text` in double quotes for a message, with any character that
// would act on the terminal rather than show (controls, bidirectional and
// other format characters) written as its code point.
std::string quoted_utf8(std::string_view text);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_SHOWN_TEXT_H_
