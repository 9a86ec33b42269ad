#include "admin/import/joke_fitting.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "admin/list/line_rules.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

struct Word {
  std::string text;
  bool starts_line;  // the source broke a line before it
};

// Looked at a byte at a time: the library's search for a set of bytes
// calls memchr for each byte it looks at, which costs more than the entry.
bool is_blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::vector<Word> words_of(const std::vector<std::string>& lines) {
  std::vector<Word> words;
  for (const std::string& line : lines) {
    bool first = true;
    std::size_t at = 0;
    for (;;) {
      at = line.find_first_not_of(' ', at);
      if (at == std::string::npos) break;
      std::size_t end = line.find(' ', at);
      if (end == std::string::npos) end = line.size();
      words.push_back({line.substr(at, end - at), first});
      first = false;
      at = end;
    }
  }
  return words;
}

std::string joined(const std::vector<Word>& words, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) text += ' ';
    text += words[i].text;
  }
  return text;
}

// Trimmed, with each run of blanks made one.
std::string normalized(const std::string& line) {
  std::vector<Word> words = words_of({line});
  return joined(words, 0, words.size());
}

// How good a place a break before `next` after `last` is, judged by the
// punctuation alone: 0 means a break in mid-sentence.
int punctuation_score(const std::string& last, const std::string& next) {
  // A closing quote or bracket after the punctuation belongs to it.
  const std::size_t end = last.find_last_not_of("\"')]>");
  const char c = end == std::string::npos ? ' ' : last[end];
  int score = 0;
  if (c == '?')
    score = 6;
  else if (c == '!' || c == '.')
    score = 5;
  else if (c == ':')
    score = 4;
  else if (c == ';' || c == ',')
    score = 2;
  // An attribution: "-- Mark Twain".
  if (next.rfind("--", 0) == 0 || next == "-") score = std::max(score, 4);
  return score;
}

// The least punctuation_score of a sentence's end (or an attribution).
constexpr int kSentenceEnd = 4;

FittedJoke skipped(std::string category, std::string reason) {
  FittedJoke joke;
  joke.category = std::move(category);
  joke.reason = std::move(reason);
  return joke;
}

// How far `line` is indented, a tab taking a terminal to its next stop.
std::size_t indentation(std::string_view line) {
  std::size_t column = 0;
  for (char c : line) {
    if (c == ' ') {
      ++column;
    } else if (c == '\t') {
      column = column / 8 * 8 + 8;
    } else {
      break;
    }
  }
  return column;
}

bool is_attribution(std::string_view line) {
  const std::size_t at = line.find_first_not_of(" \t");
  return at != std::string_view::npos && (line.substr(at, 2) == "--" || line.substr(at, 2) == "- ");
}

// A line that names who speaks the indented lines after it: "Plato:".
bool is_speaker(std::string_view line) {
  const std::size_t last = line.find_last_not_of(" \t");
  return last != std::string_view::npos && line[last] == ':' && last - indentation(line) < 40;
}

bool is_letter_or_digit(unsigned char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ||
         (c >= 0x80 && c <= 0xA5) || (c >= 0xE0 && c <= 0xEE);
}

bool is_frame(unsigned char c) { return c >= 0xB0 && c <= 0xDF; }

// Why one line carries layout of its own: a run of blanks or a tab inside
// it (a table, spaced art) other than after a sentence or a label, frame
// characters, a row of one symbol, or more symbols than letters.
bool line_has_layout(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::size_t last = line.find_last_not_of(" \t");
  std::size_t symbols = 0, letters = 0, run = 0, same = 0;
  char previous = 0;
  char before_run = 0;
  for (std::size_t i = first; i <= last; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == ' ' || c == '\t') {
      if (run == 0) before_run = previous;
      run += c == '\t' ? 3 : 1;
      previous = 0;
      continue;
    }
    // A sentence's end or a label ("A:") may be set off by more blanks, and
    // so may an attribution at the end.
    if (run >= 3 && std::string_view(".:?!;,").find(before_run) == std::string_view::npos &&
        !is_attribution(line.substr(i))) {
      return true;
    }
    run = 0;
    if (is_frame(c)) return true;
    if (is_letter_or_digit(c)) {
      ++letters;
    } else if (c != '.' && c != ',' && c != '\'' && c != '"') {
      ++symbols;
      same = c == static_cast<unsigned char>(previous) ? same + 1 : 1;
      if (same >= 4) return true;
    }
    previous = static_cast<char>(c);
  }
  return symbols >= 4 && symbols > letters;
}

// Whether an entry's lines carry layout that setting its words anew would
// lose: one line's own (above), or the indentation of verse, lines after
// the first indented unlike each other. The first line's indentation is a
// paragraph's, an attribution's sets it off together with the lines that
// carry it on, and the lines a speaker's name introduces ("Plato:") are
// set off from it; none of them is layout.
bool has_layout(const std::vector<std::string>& lines) {
  bool first = true;
  bool in_attribution = false;
  std::optional<std::size_t> rest_indent;
  for (const std::string& line : lines) {
    if (is_blank(line)) continue;
    if (line_has_layout(line)) return true;
    if (first) {
      first = false;
      continue;
    }
    if (in_attribution) continue;
    in_attribution = is_attribution(line) || is_speaker(line);
    if (is_attribution(line)) continue;
    const std::size_t indent = indentation(line);
    if (rest_indent && *rest_indent != indent) return true;
    rest_indent = indent;
  }
  return false;
}

std::string without_tabs(std::string line) {
  std::replace(line.begin(), line.end(), '\t', ' ');
  return line;
}

std::string right_trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// A laid-out entry as it stands: two lines, indented alike, that fit. The
// box centres each line on its own, so a line indented more than the other
// would lose its place.
FittedJoke as_it_stands(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!is_blank(line)) kept.push_back(right_trimmed(without_tabs(line)));
  const auto skip = [] {
    return skipped("its layout would not survive",
                   "its lines are laid out (art, a table, indented verse), and its layout would "
                   "not survive being set on two lines");
  };
  if (kept.size() != 2) return skip();
  const std::size_t indent = kept[0].find_first_not_of(' ');
  if (kept[1].find_first_not_of(' ') != indent) return skip();
  for (std::string& line : kept) {
    line.erase(0, indent);
    if (line.size() > kMaxShownLine) return skip();
  }
  FittedJoke joke;
  joke.kind = FittedJoke::Kind::kKept;
  joke.pair = {kept[0], kept[1]};
  return joke;
}

FittedJoke too_long(std::size_t characters) {
  return skipped("too long for two lines", "too long for two lines of " +
                                               std::to_string(kMaxShownLine) + " characters (" +
                                               std::to_string(characters) + " characters)");
}

FittedJoke fitted(FittedJoke::Kind kind, std::string first, std::string second) {
  FittedJoke joke;
  joke.kind = kind;
  joke.pair = {std::move(first), std::move(second)};
  return joke;
}

// The entry's lines as two that fit their boxes, if they are two: byte for
// byte `as_written`, or else trimmed with their runs of blanks made one.
std::optional<JokePair> two_lines_that_fit(const std::vector<std::string>& lines, bool as_written) {
  if (as_written) {
    if (lines.size() != 2 || is_blank(lines[0]) || is_blank(lines[1]) ||
        lines[0].size() > kMaxShownLine || lines[1].size() > kMaxShownLine)
      return std::nullopt;
    return JokePair{lines[0], lines[1]};
  }
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!is_blank(line)) kept.push_back(normalized(line));
  if (kept.size() != 2 || is_blank(kept[0]) || is_blank(kept[1]) ||
      kept[0].size() > kMaxShownLine || kept[1].size() > kMaxShownLine) {
    return std::nullopt;
  }
  return JokePair{kept[0], kept[1]};
}

// A place to break the words before word `at`, and how well it reads.
struct Break {
  std::size_t at = 0;
  int score = -1;  // below 0: no break found
  std::size_t width = 0;
};

// The best break of `words`, which make `total` characters, into two lines
// that fit: the best punctuation first, then a break where the source
// broke, then the evener lines. Text that fits on one line is broken at a
// sentence's end, else at a clause that leaves each line a fair share of
// it, else where the two lines come out most even.
Break best_break(const std::vector<Word>& words, std::size_t total) {
  const bool one_line = total <= kMaxShownLine;
  Break best;
  std::size_t left = 0;
  for (std::size_t i = 1; i < words.size(); ++i) {
    left += words[i - 1].text.size() + (i > 1 ? 1 : 0);
    const std::size_t right = total - left - 1;
    if (left > kMaxShownLine || right > kMaxShownLine) continue;
    int punctuation = punctuation_score(words[i - 1].text, words[i].text);
    if (one_line && punctuation < kSentenceEnd && std::min(left, right) * 5 < total) {
      punctuation = 0;
    }
    const int score = punctuation * 2 + (words[i].starts_line ? 1 : 0);
    const std::size_t width = std::max(left, right);
    if (score > best.score || (score == best.score && width < best.width)) best = {i, score, width};
  }
  return best;
}

// `words` set on two lines anew, broken where a reader would break them.
FittedJoke set_anew(const std::vector<Word>& words, std::size_t total) {
  if (words.size() < 2) {
    return skipped("a single word", "a single word cannot be set on two lines");
  }
  const Break best = best_break(words, total);
  if (best.score < 0) return too_long(total);
  // Each word after the first that starts a line says the source had more.
  const bool one_line = std::none_of(words.begin() + 1, words.end(),
                                     [](const Word& word) { return word.starts_line; });
  return fitted(one_line ? FittedJoke::Kind::kSplit : FittedJoke::Kind::kWrapped,
                joined(words, 0, best.at), joined(words, best.at, words.size()));
}

// A word longer than a line, which no setting fits.
std::optional<FittedJoke> word_too_long(const std::vector<Word>& words) {
  for (const Word& word : words) {
    if (word.text.size() > kMaxShownLine) {
      return skipped("a word longer than a line", "a word of " + std::to_string(word.text.size()) +
                                                      " characters is longer than a line of " +
                                                      std::to_string(kMaxShownLine));
    }
  }
  return std::nullopt;
}

// The end-of-list marker on one line, which set on two would slip past
// the rules that keep it out of a list.
std::optional<FittedJoke> marker_text(const std::string& text) {
  if (text != kEndOfListMarker && !marker_likeness(text)) return std::nullopt;
  return skipped("would not show as written", "it is the end-of-list marker's text, or like it");
}

}  // namespace

FittedJoke fit_joke(const std::vector<std::string>& source_lines, bool as_written) {
  // Most entries hold no tab, and are read as they stand.
  const bool tabs =
      std::any_of(source_lines.begin(), source_lines.end(), [](const std::string& line) {
        return std::any_of(line.begin(), line.end(), [](char c) { return c == '\t'; });
      });
  std::vector<std::string> tab_free;
  if (tabs)
    for (const std::string& line : source_lines) tab_free.push_back(without_tabs(line));
  const std::vector<std::string>& lines = tabs ? tab_free : source_lines;
  // Two lines that fit as written are taken whatever their layout.
  if (as_written) {
    if (std::optional<JokePair> two = two_lines_that_fit(lines, true))
      return fitted(FittedJoke::Kind::kKept, std::move(two->first_line),
                    std::move(two->second_line));
  }
  // Made one line's blanks at a time, laid-out lines would lose their
  // places even when they are two.
  const bool laid_out = has_layout(source_lines);
  if (laid_out && !as_written) return as_it_stands(source_lines);
  if (!as_written) {
    if (std::optional<JokePair> two = two_lines_that_fit(lines, false))
      return fitted(FittedJoke::Kind::kKept, std::move(two->first_line),
                    std::move(two->second_line));
  }
  const std::vector<Word> words = words_of(lines);
  if (words.empty()) return skipped("no text", "it holds no text");
  const std::string text = joined(words, 0, words.size());
  if (laid_out) {
    // Said so when it would not fit in any layout.
    if (text.size() > 2 * kMaxShownLine) return too_long(text.size());
    return as_it_stands(source_lines);
  }
  if (std::optional<FittedJoke> skip = word_too_long(words)) return *skip;
  if (std::optional<FittedJoke> skip = marker_text(text)) return *skip;
  return set_anew(words, text.size());
}

}  // namespace gagwire::admin
