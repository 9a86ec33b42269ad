#ifndef GAGWIRE_ADMIN_TEXT_SOURCE_H_
#define GAGWIRE_ADMIN_TEXT_SOURCE_H_

#include <string>
#include <string_view>
#include <vector>

#include "admin/diagnostics.h"

namespace gagwire::admin {

// How a text that jokes are imported from is laid out.
enum class SourceFormat {
  kAuto,        // the list if its last line is the marker, fortune entries if a line is
                // "%", paragraphs otherwise
  kParagraphs,  // one joke per paragraph, paragraphs parted by blank lines
  kFortune,     // entries parted by lines holding only "%"
  kList,        // a joke list as the board reads it: pairs of lines up to the marker
};

// A character of the source that code page 437 has no form for.
struct Unmapped {
  int line;
  std::string character;  // its UTF-8, or the byte itself for a code page 437 source
  char32_t code;          // its code point; 0 for a control byte of a code page 437 source
};

// One joke as the source gives it, in code page 437: each line converted,
// a tab turned into a blank, and each character without a form written
// as "?" (and listed in `unmapped`).
struct SourceEntry {
  int first_line = 0;  // line numbers in the source, from 1
  int last_line = 0;
  std::vector<std::string> lines;
  std::vector<Unmapped> unmapped;
};

struct ParsedSource {
  SourceFormat format = SourceFormat::kParagraphs;
  bool utf8 = true;  // false: read as code page 437, since it is not UTF-8
  int first_bad_utf8_line = 0;
  std::vector<SourceEntry> entries;
  // Problems of the source as a whole, such as a list whose marker stands
  // where a second line is due; import writes nothing then.
  std::vector<Finding> problems;
};

// Reads `bytes` as people write text today: UTF-8 (with or without a
// byte order mark), or code page 437 bytes when it is not valid UTF-8,
// with lines ended by LF, CR LF or CR alone, and ended by a Ctrl-Z byte
// if it has one.
ParsedSource parse_source(std::string_view bytes, SourceFormat format);

// A line that holds nothing but blanks, after conversion.
bool is_blank_line(std::string_view line);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_TEXT_SOURCE_H_
