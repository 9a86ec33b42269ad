#include "admin/list/line_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "admin/encoding/utf8.h"
#include "admin/list/shown_text.h"
#include "app/display_file.h"
#include "app/joke_selection.h"
#include "screen/cp437.h"
#include "screen/pc_colour.h"
#include "textio/byte_string.h"
#include "textio/hex_text.h"

namespace gagwire::admin {
namespace {

constexpr char kTab = 0x09;
constexpr unsigned char kNoBreakSpace = 0xFF;

// What a control byte does on the screen that gagwire draws.
std::string control_effect(unsigned char byte) {
  switch (byte) {
    case 0x07:
      return "rings the bell instead of showing a character";
    case 0x0A:
    case 0x0D:
      return "ends the row on the screen";
    case 0x0B:
      return "sends the cursor to the top left corner of the screen";
    case 0x0C:
      return "clears the whole screen";
    case 0x1A:
      return "ends the file for the board";
    case 0x1B:
      return "starts an escape sequence on a caller's terminal";
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x1F:
      return "moves the cursor instead of showing a character";
    default:
      return "shows as the symbol " + std::string(cp437_utf8(byte)) +
             " on the screen, and a caller's terminal may act on it";
  }
}

// Valid multi-byte UTF-8 sequences in `line`, as the board would show them.
void utf8_findings(std::string_view line, std::vector<Finding>& findings) {
  std::vector<std::string> shown;
  std::set<std::string_view> seen;
  std::size_t count = 0;
  for (std::size_t i = 0; i < line.size();) {
    std::optional<Utf8Char> next = decode_utf8(line.substr(i));
    if (!next || next->length == 1) {
      ++i;
      continue;
    }
    const std::string_view sequence = line.substr(i, next->length);
    if (!likely_utf8_text(next->code)) {
      i += next->length;
      continue;
    }
    if (seen.insert(sequence).second) {
      ++count;
      if (shown.size() < 3) {
        shown.push_back(quoted_utf8(sequence) + " as " + quoted(sequence));
      }
    }
    i += next->length;
  }
  if (count == 0) return;
  std::string text = "holds UTF-8 text, which the board shows byte by byte: ";
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (k > 0) text += ", ";
    text += shown[k];
  }
  if (count > shown.size()) text += " and " + std::to_string(count - shown.size()) + " more";
  findings.push_back({Severity::kError, 0, text});
}

// The board's @ codes in `line`; returns the number of bytes they take,
// which a caller never sees.
std::size_t code_findings(std::string_view line, std::vector<Finding>& findings) {
  std::size_t hidden = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '@') continue;
    const std::string_view rest = line.substr(i);
    if (std::optional<std::uint8_t> colour = colour_code_at(rest)) {
      findings.push_back({Severity::kWarning, 0,
                          "holds " + quoted(rest.substr(0, kColourCodeLength)) +
                              ", a colour code of the board: in " + kDisplayFileName +
                              " the rest of the line shows in " + colour_description(*colour)});
      hidden += kColourCodeLength;
      i += kColourCodeLength - 1;
    } else if (std::size_t macro = macro_at(rest)) {
      findings.push_back({Severity::kWarning, 0,
                          "holds " + quoted(rest.substr(0, macro)) +
                              ", which the board may take for one of its @ codes and show "
                              "something else in its place"});
      i += macro - 1;
    }
  }
  return hidden;
}

// A line longer than its box shows.
void length_findings(std::string_view line, std::vector<Finding>& findings) {
  if (line.size() <= kMaxShownLine) return;
  findings.push_back({Severity::kError, 0,
                      "is " + std::to_string(line.size()) +
                          " bytes long: the screen shows a line only when it has " +
                          std::to_string(kMaxShownLine) +
                          " bytes or fewer, so this box stays empty and has no shadow"});
}

// Control bytes, tabs and the byte 0xFF, each told once however often the
// line holds it.
void byte_findings(std::string_view line, std::vector<Finding>& findings) {
  std::set<unsigned char> controls;
  bool tab = false;
  bool no_break_space = false;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == kTab) {
      tab = true;
    } else if (byte < 0x20 || byte == 0x7F) {
      controls.insert(byte);
    } else if (byte == kNoBreakSpace) {
      no_break_space = true;
    }
  }
  for (unsigned char byte : controls) {
    findings.push_back(
        {Severity::kError, 0,
         "holds the control byte " + byte_text(byte) + ", which " + control_effect(byte)});
  }
  if (tab) {
    findings.push_back({Severity::kWarning, 0,
                        "holds a tab: the screen turns it into blanks up to the next tab stop, "
                        "but the box centres the line as if it were one character"});
  }
  if (no_break_space) {
    findings.push_back({Severity::kWarning, 0,
                        "holds the byte 0xFF, a no-break space in code page 437 that terminals "
                        "in other code pages show as \"\u00FF\"; a plain blank shows the same "
                        "everywhere"});
  }
}

// The line as the display file holds it: its @ codes, its length with the
// file's own colour codes, and its width on a caller's screen.
void display_file_findings(std::string_view line, bool first_line, std::vector<Finding>& findings) {
  const std::size_t hidden = code_findings(line, findings);
  // The display file's line joins the joke line with its colour codes
  // into one text, which may not grow past the longest text there is.
  if (display_line_length(line, first_line) > kMaxTextLength) {
    findings.push_back({Severity::kError, 0,
                        "is too long to be written into " + std::string(kDisplayFileName) +
                            " with its colour codes: the run fails with \"Illegal function "
                            "call\" as it writes the display file"});
  }
  const std::string_view published = published_line(line, first_line);
  const std::size_t columns = published.size() - std::min(hidden, published.size());
  if (columns > kCallerColumns) {
    findings.push_back({Severity::kWarning, 0,
                        "is " + std::to_string(columns) + " columns wide in " + kDisplayFileName +
                            ": a caller's " + std::to_string(kCallerColumns) +
                            "-column screen wraps it mid-word"});
  }
}

}  // namespace

std::optional<std::string> marker_likeness(std::string_view line) {
  const std::string_view marker = kEndOfListMarker;
  if (line == marker) return std::nullopt;
  const std::string_view trimmed = trim_blanks(line);
  if (trimmed.size() != marker.size()) return std::nullopt;
  std::string folded(trimmed);
  std::string folded_marker(marker);
  auto lower = [](std::string& text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  };
  lower(folded);
  lower(folded_marker);
  if (folded != folded_marker) return std::nullopt;
  std::vector<std::string> reasons;
  if (!line.empty() && line.front() == ' ') reasons.push_back("a leading blank");
  if (!line.empty() && line.back() == ' ') reasons.push_back("a trailing blank");
  if (trimmed != marker) reasons.push_back("other letter case");
  std::string text = reasons[0];
  for (std::size_t k = 1; k < reasons.size(); ++k) text += " and " + reasons[k];
  return text;
}

int blank_ends_shift(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const auto leading = static_cast<int>(first);
  const auto trailing = static_cast<int>(line.size() - 1 - line.find_last_not_of(' '));
  return (trailing - leading) / 2;
}

std::string balanced_blank_ends(std::string_view line) {
  if (blank_ends_shift(line) == 0) return std::string(line);
  const std::size_t first = line.find_first_not_of(' ');
  const std::size_t trailing = line.size() - 1 - line.find_last_not_of(' ');
  const std::size_t keep = std::min(first, trailing);
  const std::size_t begin = first - keep;
  const std::size_t end = line.size() - trailing + keep;
  return std::string(line.substr(begin, end - begin));
}

bool likely_utf8_text(char32_t code) {
  // Latin-1's letters and signs, the letters Windows adds to them, the
  // quotes, dashes and other punctuation editors put in, the euro and
  // trade mark signs, the frames of UTF-8 art, and pictographs.
  switch (code) {
    case 0x0152:
    case 0x0153:
    case 0x0160:
    case 0x0161:
    case 0x0178:
    case 0x017D:
    case 0x017E:
    case 0x20AC:
    case 0x2122:
      return true;
    default:
      return (code >= 0x00A0 && code <= 0x00FF) || (code >= 0x2010 && code <= 0x2044) ||
             (code >= 0x2500 && code <= 0x259F) || (code >= 0x1F300 && code <= 0x1FAFF);
  }
}

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool plainly_clean(std::string_view line) {
  if (line.empty() || line.size() > kMaxShownLine) return false;
  // Eight bytes at a time: a line of a long list is mostly too short for
  // the compiler's own vector loops, and a byte at a time takes a dozen
  // steps. Each term below sets the high bit of a byte that is unfit: one
  // above 0x7E itself or after adding 1, one below 0x20 after taking 0x20
  // from it, '@' after taking 1 from its difference to '@'. A term may
  // also set the high bit of a byte that is fine, but only of one at or
  // above 0x80, or one that a carry or borrow from an unfit byte reached.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kBlanks = ' ' * kOnes;
  std::uint64_t unfit = 0;
  std::uint64_t text = 0;
  const auto take = [&](std::uint64_t word) {
    unfit |= word | (word + kOnes) | (word - kBlanks) | ((word ^ ('@' * kOnes)) - kOnes);
    text |= word ^ kBlanks;
  };
  const auto word_at = [&line](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, sizeof word);
    return word;
  };
  if (line.size() >= 8) {
    for (std::size_t at = 0; at + 8 < line.size(); at += 8) take(word_at(at));
    // The last eight bytes, some of them perhaps tested already.
    take(word_at(line.size() - 8));
  } else {
    // Filled up with blanks, which pass every test and are no text. Built
    // in a register: a word read back right after a few of its bytes were
    // stored waits for them.
    std::uint64_t word = kBlanks;
    for (char c : line) word = word << 8 | static_cast<unsigned char>(c);
    take(word);
  }
  return (unfit & 0x80 * kOnes) == 0 && text != 0;
}

std::vector<Finding> joke_line_findings(std::string_view line, bool first_line, bool utf8_rule) {
  std::vector<Finding> findings;
  if (plainly_clean(line)) return findings;
  if (trim_blanks(line).empty()) {
    findings.push_back({Severity::kWarning, 0,
                        line.empty() ? "is empty: its box stays empty"
                                     : "holds only blanks: its box stays empty"});
    return findings;
  }
  length_findings(line, findings);
  if (utf8_rule) utf8_findings(line, findings);
  byte_findings(line, findings);
  display_file_findings(line, first_line, findings);
  return findings;
}

}  // namespace gagwire::admin
