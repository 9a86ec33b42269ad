#include "admin/joke_fitting.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "admin/line_rules.h"

namespace gagwire::admin {
namespace {

struct Word {
  std::string text;
  bool starts_line;  // the source broke a line before it
};

bool is_blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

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

}  // namespace

FittedJoke fit_joke(const std::vector<std::string>& lines, bool as_written) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (as_written) {
      kept.push_back(line);
    } else if (!is_blank(line)) {
      kept.push_back(normalized(line));
    }
  }
  if (kept.size() == 2 && !is_blank(kept[0]) && !is_blank(kept[1]) &&
      kept[0].size() <= kMaxShownLine && kept[1].size() <= kMaxShownLine) {
    FittedJoke joke;
    joke.kind = FittedJoke::Kind::kKept;
    joke.pair = {kept[0], kept[1]};
    return joke;
  }

  const std::vector<Word> words = words_of(lines);
  if (words.empty()) return skipped("no text", "it holds no text");
  const std::string text = joined(words, 0, words.size());
  for (const Word& word : words) {
    if (word.text.size() > kMaxShownLine) {
      return skipped("a word longer than a line", "a word of " + std::to_string(word.text.size()) +
                                                      " characters is longer than a line of " +
                                                      std::to_string(kMaxShownLine));
    }
  }

  // The best break before word `best`: the best punctuation first, then
  // a break where the source broke, then the evener lines.
  std::size_t best = 0;
  int best_score = -1;
  std::size_t best_width = 0;
  std::size_t left = 0;
  const std::size_t total = text.size();
  for (std::size_t i = 1; i < words.size(); ++i) {
    left += words[i - 1].text.size() + (i > 1 ? 1 : 0);
    const std::size_t right = total - left - 1;
    if (left > kMaxShownLine || right > kMaxShownLine) continue;
    const int punctuation = punctuation_score(words[i - 1].text, words[i].text);
    // Text that fits on one line is broken only where a sentence ends.
    if (total <= kMaxShownLine && punctuation < kSentenceEnd) continue;
    const int score = punctuation * 2 + (words[i].starts_line ? 1 : 0);
    const std::size_t width = std::max(left, right);
    if (score > best_score || (score == best_score && width < best_width)) {
      best = i;
      best_score = score;
      best_width = width;
    }
  }
  if (best_score < 0) {
    if (total <= kMaxShownLine) {
      return skipped("one line without a sentence end",
                     "one line only, with no sentence end to break it at");
    }
    return skipped("too long for two lines", "too long for two lines of " +
                                                 std::to_string(kMaxShownLine) + " characters (" +
                                                 std::to_string(total) + " characters)");
  }
  FittedJoke joke;
  joke.kind = FittedJoke::Kind::kWrapped;
  joke.pair = {joined(words, 0, best), joined(words, best, words.size())};
  return joke;
}

}  // namespace gagwire::admin
