#ifndef GAGWIRE_ADMIN_IMPORT_BINARY_SOURCE_H_
#define GAGWIRE_ADMIN_IMPORT_BINARY_SOURCE_H_

#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

// Why the source `bytes`, called `path`, is not text that jokes can come
// from, told by how it begins: the index that strfile makes of a fortune
// file (naming the fortune file beside it), or a compressed file or
// archive (naming the program that unpacks it). Nothing for anything
// else; NUL bytes in a text that is not UTF-16 are told when it is read
// (parse_source).
std::optional<std::string> why_not_text(std::string_view bytes, const std::string& path);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_BINARY_SOURCE_H_
