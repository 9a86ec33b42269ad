#ifndef GAGWIRE_ADMIN_LIST_FOREIGN_TEXT_RULES_H_
#define GAGWIRE_ADMIN_LIST_FOREIGN_TEXT_RULES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "admin/common/diagnostics.h"
#include "admin/encoding/code_pages.h"
#include "admin/encoding/encoding_guess.h"

namespace gagwire::admin {

// What a list saved by another system's editor holds that the board shows
// otherwise than it was written, with the command that mends it.

// Bytes above 0x7F that read as text in another code page (Windows code
// page 1252, Latin-1, KOI8-R...) rather than in the board's code page 437,
// as guess_encoding weighs them: "don’t" that the board shows as "donÆt".
// The joke lines before the marker are weighed one after another as the
// list is read, and only the whole list tells the reading.
class ListEncoding final {
 public:
  // Where the list reads otherwise than the board shows it: a byte of the
  // `call`-th line weighed (from 0), at `at` in it, on editor line `line`.
  struct Misread {
    const CodePage* page;
    std::size_t call;
    std::size_t at;
    int line;
  };

  // Whether `line`, a joke line before any marker, is weighed: one that
  // holds a byte above 0x7F and is no UTF-8, which has a rule of its own.
  static bool weighed(std::string_view line);
  // Weighs `line`, one that is weighed, on editor line `editor_line`.
  void weigh(std::string_view line, int editor_line) { weigher_.weigh(line, editor_line); }
  // What the lines weighed so far point to; nothing where they read as
  // the board's own or cannot tell.
  std::optional<Misread> misread() const;

 private:
  EncodingWeigher weigher_{false};
};

// The warning for the list `file` that reads as `misread` says, whose line
// there is `text`.
Finding misread_finding(const ListEncoding::Misread& misread, std::string_view text,
                        const std::string& file);

// In a list that is one line to the board for its LF line ends, `line`,
// a line that looks like the end-of-list marker but is not (a blank after
// it, other letter case), which the mend reads as a joke line.
std::optional<Finding> lf_marker_finding(std::string_view line);

// The command that converts the list `file` as import reads a joke list,
// pair by pair, in `encoding` when it is given ("CP1252"), as a shell
// reads it back.
std::string list_mend_command(const std::string& file, const std::string& encoding = "");

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_FOREIGN_TEXT_RULES_H_
