#include "admin/list/foreign_text_rules.h"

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

}  // namespace

bool ListEncoding::weighed(std::string_view line) {
  bool high = false;
  for (char c : line) high = high || static_cast<unsigned char>(c) >= 0x80;
  return high && !is_utf8(line);
}

std::optional<ListEncoding::Misread> ListEncoding::misread() const {
  const EncodingGuess guess = guess_encoding(weigher_);
  // Where the bytes cannot tell, they are the board's own.
  if (!guess.decided || guess.page == &cp437_page() || !guess.evidence) return std::nullopt;
  return Misread{guess.page, guess.evidence->call, guess.evidence->at, guess.evidence->line};
}

Finding misread_finding(const ListEncoding::Misread& misread, std::string_view text,
                        const std::string& file) {
  const std::string_view word = word_around(text, misread.at);
  return Finding{Severity::kWarning, misread.line,
                 "the bytes above 0x7F read as " + std::string(misread.page->text) +
                     " rather than as the board's code page 437: the board shows " + quoted(word) +
                     " where " + quoted_utf8(utf8_reading(word, *misread.page)) +
                     " was written; convert the file with: " +
                     list_mend_command(file, code_page_option_name(*misread.page))};
}

std::optional<Finding> lf_marker_finding(std::string_view text) {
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

std::string list_mend_command(const std::string& file, const std::string& encoding) {
  const std::string word = shell_word(file);
  return "gagwire-admin import " + (encoding.empty() ? "" : "--from=" + encoding + " ") +
         "--format=list " + word + " -o " + word;
}

}  // namespace gagwire::admin
