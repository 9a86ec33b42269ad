#include "admin/list/foreign_text_rules.h"

#include <optional>

#include "admin/encoding/code_pages.h"
#include "admin/encoding/encoding_guess.h"
#include "admin/encoding/utf8.h"
#include "admin/list/line_rules.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

// `path` as a shell reads it back, so that a hint can be pasted as it
// stands whatever the file is called; one that begins with "-" is given
// as "./-..." so that it cannot be taken for an option.
std::string shell_word(const std::string& path) {
  const std::string word = !path.empty() && path[0] == '-' ? "./" + path : path;
  if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                              "0123456789._/-+") == std::string::npos) {
    return word;
  }
  std::string quoted_word = "'";
  for (char c : word) quoted_word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted_word + "'";
}

std::optional<Finding> encoding_finding(const ListScan& scan, const LineDigests& digests,
                                        const std::string& file) {
  EncodingWeigher weigher(false);
  std::vector<std::size_t> weighed;  // the line of each weigh()
  const std::size_t end = scan.marker ? *scan.marker : scan.lines.size();
  for (std::size_t i = digests.next_worth_a_look(0); i < end;
       i = digests.next_worth_a_look(i + 1)) {
    const std::string_view line = scan.lines[i];
    bool high = false;
    for (char c : line) high = high || static_cast<unsigned char>(c) >= 0x80;
    // UTF-8 text has a rule of its own.
    if (!high || is_utf8(line)) continue;
    weigher.weigh(line, scan.editor_line(i));
    weighed.push_back(i);
  }
  if (weighed.empty()) return std::nullopt;
  const EncodingGuess guess = guess_encoding(weigher);
  // Where the bytes cannot tell, they are the board's own.
  if (!guess.decided || guess.page == &cp437_page() || !guess.evidence) return std::nullopt;
  const Evidence& evidence = *guess.evidence;
  const std::string_view word = word_around(scan.lines[weighed[evidence.call]], evidence.at);
  return Finding{Severity::kWarning, evidence.line,
                 "the bytes above 0x7F read as " + std::string(guess.page->text) +
                     " rather than as the board's code page 437: the board shows " + quoted(word) +
                     " where " + quoted_utf8(utf8_reading(word, *guess.page)) +
                     " was written; convert the file with: " +
                     list_mend_command(file, code_page_option_name(*guess.page))};
}

// A list that is one line to the board: a line of it, as an editor shows
// it, that looks like the marker, before any true one.
std::optional<Finding> lf_marker_finding(const ListScan& scan) {
  if (scan.marker || scan.lines.size() != 1) return std::nullopt;
  const std::string_view text = scan.lines[0];
  int line = 1;
  for (std::size_t at = 0; at < text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(at, end - at);
    // What stands after the marker is never read.
    if (piece == kEndOfListMarker) return std::nullopt;
    if (std::optional<std::string> likeness = marker_likeness(piece)) {
      return Finding{Severity::kWarning, line,
                     quoted(piece) + " is not the end-of-list marker (" + *likeness +
                         "): converted, the list takes it for a joke line and reads on past it"};
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::vector<Finding> foreign_text_findings(const ListScan& scan, const LineDigests& digests,
                                           const std::string& file) {
  std::vector<Finding> findings;
  if (std::optional<Finding> encoding = encoding_finding(scan, digests, file))
    findings.push_back(*encoding);
  if (std::optional<Finding> marker = lf_marker_finding(scan)) findings.push_back(*marker);
  return findings;
}

std::string list_mend_command(const std::string& file, const std::string& encoding) {
  const std::string word = shell_word(file);
  return "gagwire-admin import " + (encoding.empty() ? "" : "--from=" + encoding + " ") +
         "--format=list " + word + " -o " + word;
}

}  // namespace gagwire::admin
