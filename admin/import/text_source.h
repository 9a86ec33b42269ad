#ifndef GAGWIRE_ADMIN_IMPORT_TEXT_SOURCE_H_
#define GAGWIRE_ADMIN_IMPORT_TEXT_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/import/source_encoding.h"

namespace gagwire::admin {

// How a text that jokes are imported from is laid out.
enum class SourceFormat {
  kAuto,        // the list if its last line is the marker, fortune entries if a line is
                // "%", paragraphs otherwise
  kParagraphs,  // one joke per paragraph, paragraphs parted by blank lines
  kFortune,     // entries parted by lines holding only "%"
  kList,        // a joke list as the board reads it: pairs of lines up to the marker
};

// Stands in the converted text for a character that code page 437 has no
// form for. It is a control byte, which nothing else leaves there, so it
// can never be taken for the "?" that --replace finally writes.
inline constexpr char kNoForm = '\x01';

// The first character on a line that code page 437 has no form for.
struct Unmapped {
  int line;
  std::string character;  // its bytes in the source
  char32_t code;          // its code point; U+FFFD for bytes that do not decode
};

// One joke as the source gives it: lines [begin, end) of the lines read
// (ParsedSource::first_line numbers them in the source). The source is at
// most 1 GiB (read_file_bytes), so 32 bits hold every place in it, at half
// the memory.
struct SourceEntry {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

// Characters that reading took out of the lines, for a note.
struct Dropped {
  std::size_t count = 0;
  int first_line = 0;
  std::set<char32_t> kinds;  // the first few code points met
};

// The lines of a source, or of a piece of it (SourcePlan), as read.
struct ParsedSource {
  SourceFormat format = SourceFormat::kParagraphs;
  // The source's lines before these: every line number told (of entries,
  // of unmapped characters, of plain forms and of what was dropped) is the
  // line's number in the whole source.
  std::uint32_t lines_before = 0;
  EncodingChoice encoding;
  // Every line in code page 437, one after another: backspaces resolved as
  // a terminal shows them, other control characters dropped, tabs kept as
  // tabs, and kNoForm for each character without a form.
  std::string text;
  std::vector<std::uint32_t> line_ends;  // line i is text[line_ends[i - 1], line_ends[i])
  std::vector<SourceEntry> entries;
  std::vector<Unmapped> unmapped;  // by line
  // How many characters of a line were given plain forms (Ł as "L"), for
  // each line that has any, by line.
  struct PlainForms {
    int line;
    std::size_t count;
  };
  std::vector<PlainForms> plain_forms;
  Dropped controls;    // bells, escapes, NUL bytes...
  Dropped backspaces;  // each one an overstrike resolved
  // Problems of the source as a whole, such as a list whose marker stands
  // where a second line is due; import writes nothing then.
  std::vector<Finding> problems;

  std::size_t lines() const { return line_ends.size(); }
  // The numbers of an entry's first and last line in the source, from 1.
  int first_line(const SourceEntry& entry) const {
    return static_cast<int>(lines_before + entry.begin) + 1;
  }
  int last_line(const SourceEntry& entry) const {
    return static_cast<int>(lines_before + entry.end);
  }
  std::string_view line(std::size_t index) const;
  // The lines of `entry`, into `lines`, whose strings keep their room from
  // one entry to the next.
  void lines_of(const SourceEntry& entry, std::vector<std::string>& lines) const;
  // The first character without a form in `entry`, if it has one.
  const Unmapped* unmapped_in(const SourceEntry& entry) const;
  // How many of the characters of `entry` were given plain forms.
  std::size_t plain_forms_in(const SourceEntry& entry) const;
};

// Reads `bytes` as people write text: in the encoding `given`, or the one
// choose_encoding finds; with lines ended by LF, CR LF or CR alone, and
// ended by a Ctrl-Z if it has one. A source whose code page its bytes
// cannot tell, or that holds NUL bytes and is no UTF-16, gives that as a
// problem and no entry.
ParsedSource parse_source(std::string_view bytes, SourceFormat format,
                          std::optional<Encoding> given = std::nullopt);

// A run of whole entries of a source and the lines around them, which
// reads alone as it reads in the whole source.
struct SourcePiece {
  std::string_view bytes;
  std::uint32_t lines_before = 0;  // the source's lines before it
};

// How a source is read, decided on its whole text before any line of it
// is: in pieces where it can be cut where entries part, so that each
// piece is read and its entries fitted on a thread of its own while the
// source's memory stays what its bytes take; else whole.
struct SourcePlan {
  EncodingChoice encoding;
  // For pieces: the format found, and the pieces, a view of the bytes
  // planned. A whole source keeps the format asked for and reads it from
  // its lines as parse_source does.
  SourceFormat format = SourceFormat::kAuto;
  std::string_view whole;  // the bytes planned, for a source read whole
  std::vector<SourcePiece> pieces;

  bool read_whole() const { return pieces.empty(); }
  // How many parts are read one after another: the pieces, or the whole.
  std::size_t parts() const { return read_whole() ? 1 : pieces.size(); }
  // Part `k` as its lines and entries.
  ParsedSource read(std::size_t k) const;
};

// The plan for `bytes`, read in the encoding `given` or the one
// choose_encoding finds, as `format` or, for kAuto, as what its lines
// are. It is cut into pieces of `piece_size` bytes or a little more, each
// ending right after a line that parts entries, when the source is in
// UTF-8 or a code page, holds no NUL byte, no control character (whose
// note counts the whole source's before any entry is told) and no
// backspace, and is paragraphs or fortune entries; a joke list, whose
// lines pair up from its start, and every other source are read whole.
SourcePlan plan_source(std::string_view bytes, SourceFormat format, std::optional<Encoding> given,
                       std::size_t piece_size);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_TEXT_SOURCE_H_
