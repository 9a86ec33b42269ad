#ifndef GAGWIRE_ADMIN_IMPORT_SOURCE_ENCODING_H_
#define GAGWIRE_ADMIN_IMPORT_SOURCE_ENCODING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

// The character sets that editors save text in, as import reads them.
enum class Encoding { kUtf8, kUtf16Le, kUtf16Be, kCp437, kCp1252, kLatin1, kLatin9 };

// The encoding an --from value names ("CP1252", "latin1", "UTF-16"...),
// letter case and the dashes aside; nothing for a name it does not know.
// "UTF-16" alone is taken as little-endian unless a byte order mark says
// otherwise.
std::optional<Encoding> encoding_named(std::string_view name);

// "UTF-16 LE", "code page 437", "Windows code page 1252".
std::string_view encoding_text(Encoding encoding);

// The names --from takes, for its help and its usage error.
inline constexpr char kEncodingNames[] = "CP437, CP1252, ISO-8859-1, ISO-8859-15, UTF-8, UTF-16";

// How a source is to be read, and why.
struct EncodingChoice {
  Encoding encoding = Encoding::kUtf8;
  std::size_t mark_length = 0;  // bytes of the byte order mark to skip
  // Why the encoding was taken, when it was guessed rather than plain
  // UTF-8 or given: "its byte order mark", "its NUL bytes ...".
  std::string why;
};

// The encoding of `bytes`: a byte order mark first, then the NUL bytes
// that UTF-16 without a mark has in every other byte, then UTF-8 when it
// is well formed; a source that is none of these is code page 437 or
// Windows code page 1252, whichever its bytes above 0x7F read as the more
// likely text. `given` (from --from) overrides all but the mark of its own
// family, which is skipped.
EncodingChoice choose_encoding(std::string_view bytes, std::optional<Encoding> given);

// The next character of `bytes`, which is not empty: its code point and
// how many bytes it takes. A byte or unit that does not decode gives
// U+FFFD.
struct DecodedChar {
  char32_t code;
  std::size_t length;
};
DecodedChar decode_char(std::string_view bytes, Encoding encoding);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_SOURCE_ENCODING_H_
