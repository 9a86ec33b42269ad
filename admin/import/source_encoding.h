#ifndef GAGWIRE_ADMIN_IMPORT_SOURCE_ENCODING_H_
#define GAGWIRE_ADMIN_IMPORT_SOURCE_ENCODING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "admin/encoding/code_pages.h"

namespace gagwire::admin {

// A character set that editors save text in, as import reads it.
struct Encoding {
  enum class Form { kUtf8, kUtf16Le, kUtf16Be, kCodePage };
  Form form = Form::kUtf8;
  const CodePage* page = nullptr;  // for kCodePage

  static Encoding code_page(const CodePage& page) { return {Form::kCodePage, &page}; }
  friend bool operator==(const Encoding&, const Encoding&) = default;
};

// The encoding an --from value names: the names iconv takes for the code
// pages of code_pages(), and UTF-8, UTF-16, UTF-16LE, UTF-16BE (UCS-2 as
// UTF-16), letter case, dashes, underscores and blanks aside; nothing for
// a name it does not know. "UTF-16" alone is taken as little-endian
// unless a byte order mark says otherwise.
std::optional<Encoding> encoding_named(std::string_view name);

// "UTF-16 LE", "code page 437", "ISO-8859-3 (Latin-3)".
std::string encoding_text(const Encoding& encoding);

// The name --from takes for it: "CP437", "ISO-8859-3", "UTF-16LE".
std::string encoding_option_name(const Encoding& encoding);

// The names --from takes, for its help and its usage error.
std::string encoding_names();

// How a source is to be read, and why.
struct EncodingChoice {
  Encoding encoding;
  std::size_t mark_length = 0;  // bytes of the byte order mark to skip
  // Why the encoding was taken, when it was guessed rather than plain
  // UTF-8 or given: "its byte order mark", "its NUL bytes ...".
  std::string why;
  // When the bytes cannot tell which of two code pages they are in: why
  // not, for an error that names --from. `encoding` is then meaningless.
  std::string undecided;
};

// The encoding of `bytes`: a byte order mark first, then the NUL bytes
// that UTF-16 without a mark has in every other byte, then UTF-8 when it
// is well formed; a source that is none of these is in the code page that
// makes the likeliest text of its bytes above 0x7F (guess_encoding), or
// undecided when two readings are as likely. `given` (from --from)
// overrides all but the mark of its own family, which is skipped.
EncodingChoice choose_encoding(std::string_view bytes, std::optional<Encoding> given);

// The next character of `bytes`, which is not empty: its code point and
// how many bytes it takes. A byte or unit that does not decode gives
// U+FFFD.
struct DecodedChar {
  char32_t code;
  std::size_t length;
};
DecodedChar decode_char(std::string_view bytes, const Encoding& encoding);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_SOURCE_ENCODING_H_
