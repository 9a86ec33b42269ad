#include "admin/encoding/encoding_guess.h"

#include <algorithm>

#include "platform/utf8_encoding.h"

namespace gagwire::admin {
namespace {

// What a character is to a reader, as far as the weighing needs it.
enum class Kind {
  kEdge,  // a blank, a line's end, the text's start or end
  kDigit,
  kLetter,
  kQuote,  // quotes and apostrophes, plain and curly
  kDash,
  kPunctuation,
  kFrame,   // box drawing, blocks and shades
  kSymbol,  // signs, marks and anything else
  kControl,
  kUndefined,
};

enum class Script { kNone, kLatin, kGreek, kCyrillic, kOther };

struct CharClass {
  Kind kind = Kind::kSymbol;
  Script script = Script::kNone;
  bool upper = false;
  bool ascii = false;
};

bool in(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

CharClass letter(Script script, bool upper) { return {Kind::kLetter, script, upper, false}; }

// Latin Extended-A: pairs of capital and small letter, the capital first,
// except in the two stretches that start on a small letter.
bool latin_extended_upper(char32_t c) {
  if (c == 0x178) return true;
  if (in(c, 0x139, 0x148) || in(c, 0x179, 0x17E)) return c % 2 == 1;
  return c % 2 == 0 && c != 0x138 && c != 0x17F;
}

CharClass classify_above_ascii(char32_t c) {
  if (c == 0xFFFD) return {Kind::kUndefined};
  if (in(c, 0x80, 0x9F)) return {Kind::kControl};
  if (c == 0xA0 || c == 0xAD) return {Kind::kEdge};
  if (c == 0xAB || c == 0xBB || in(c, 0x2018, 0x201F) || c == 0x2039 || c == 0x203A)
    return {Kind::kQuote};
  if (c == 0xA1 || c == 0xBF || c == 0x2026) return {Kind::kPunctuation};
  if (in(c, 0xC0, 0xFF) && c != 0xD7 && c != 0xF7) return letter(Script::kLatin, c <= 0xDE);
  if (in(c, 0x100, 0x17F)) return letter(Script::kLatin, latin_extended_upper(c));
  if (in(c, 0x180, 0x24F)) return letter(Script::kLatin, false);
  if (in(c, 0x1E00, 0x1EFF)) return letter(Script::kLatin, c % 2 == 0);
  if (in(c, 0x386, 0x3AB) && c != 0x387) return letter(Script::kGreek, true);
  if (in(c, 0x3AC, 0x3CE)) return letter(Script::kGreek, false);
  if (in(c, 0x400, 0x42F)) return letter(Script::kCyrillic, true);
  if (in(c, 0x430, 0x45F)) return letter(Script::kCyrillic, false);
  if (in(c, 0x460, 0x4FF)) return letter(Script::kCyrillic, c % 2 == 0);
  if (in(c, 0x5D0, 0x5EA) || in(c, 0x620, 0x64A) || in(c, 0xE01, 0xE4E))
    return letter(Script::kOther, false);
  if (in(c, 0x2010, 0x2015)) return {Kind::kDash};
  if (in(c, 0x2500, 0x259F)) return {Kind::kFrame};
  return {Kind::kSymbol};
}

CharClass classify(char32_t c) {
  if (c >= 0x80) return classify_above_ascii(c);
  CharClass ascii{Kind::kSymbol, Script::kNone, false, true};
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
    ascii.kind = Kind::kEdge;
  } else if (in(c, '0', '9')) {
    ascii.kind = Kind::kDigit;
  } else if (in(c, 'a', 'z') || in(c, 'A', 'Z')) {
    ascii = {Kind::kLetter, Script::kLatin, c <= 'Z', true};
  } else if (c == '\'' || c == '"') {
    ascii.kind = Kind::kQuote;
  } else if (c == '-') {
    ascii.kind = Kind::kDash;
  } else if (c < 0x20 || c == 0x7F) {
    ascii.kind = Kind::kControl;
  } else {
    ascii.kind = Kind::kPunctuation;
  }
  return ascii;
}

bool is_letter(const CharClass& c) { return c.kind == Kind::kLetter; }
bool is_word_part(const CharClass& c) { return c.kind == Kind::kLetter || c.kind == Kind::kDigit; }
bool is_accented_latin(const CharClass& c) {
  return c.kind == Kind::kLetter && c.script == Script::kLatin && !c.ascii;
}

// How much the character `c` between `before` and `after` weighs for the
// reading that gives it.
int weight(char32_t code, const CharClass& c, const CharClass& before, const CharClass& after) {
  const bool letter_before = is_letter(before);
  const bool letter_after = is_letter(after);
  switch (c.kind) {
    case Kind::kUndefined:
      return -8;
    case Kind::kControl:
      return -4;
    case Kind::kEdge:
    case Kind::kDigit:
      return 0;
    case Kind::kLetter: {
      if ((letter_before && before.script != c.script) ||
          (letter_after && after.script != c.script)) {
        return -2;  // a Greek letter inside a Latin word
      }
      // Accented letters and nothing else, as a Cyrillic word reads in a
      // Latin code page.
      if (c.script == Script::kLatin && is_accented_latin(before) && is_accented_latin(after))
        return -1;
      int w = letter_before && letter_after ? 2 : letter_before || letter_after ? 1 : 0;
      if (code == 0xFF) --w;  // "ÿ", in few words of any language
      // A capital inside a word, or in a row of capitals that are no
      // plain letters.
      if (c.upper && letter_before && (!before.upper || !before.ascii)) w -= 2;
      return w;
    }
    case Kind::kQuote:
      if (letter_before && letter_after) return code == 0x2019 ? 2 : -1;  // an apostrophe
      // The low quotes only open.
      if ((code == 0x201A || code == 0x201E) && is_word_part(before)) return -1;
      return is_word_part(before) || is_word_part(after) ? 2 : 0;
    case Kind::kDash:
      if (before.kind == Kind::kEdge && after.kind == Kind::kEdge) return 1;
      return is_word_part(before) && is_word_part(after) ? 1 : 0;
    case Kind::kPunctuation:
      return letter_before != letter_after ? 1 : letter_before ? -1 : 0;
    case Kind::kFrame:
      if (letter_before || letter_after) return -2;
      return before.kind == Kind::kFrame || after.kind == Kind::kFrame ? 1 : 0;
    case Kind::kSymbol:
      if (code == 0xA4) return -1;  // the currency sign that nobody writes
      if (letter_before && letter_after) return -2;
      if (before.kind == Kind::kDigit || after.kind == Kind::kDigit) return 1;
      return letter_before || letter_after ? -1 : 1;
  }
  return 0;
}

// A CharClass in a byte, for the tables of each page.
unsigned char packed(const CharClass& c) {
  return static_cast<unsigned char>(static_cast<unsigned>(c.kind) |
                                    static_cast<unsigned>(c.script) << 4 | (c.upper ? 0x80u : 0u));
}

CharClass unpacked(unsigned char bits, unsigned char byte) {
  return {static_cast<Kind>(bits & 0x0F), static_cast<Script>(bits >> 4 & 0x07), (bits & 0x80) != 0,
          byte < 0x80};
}

}  // namespace

EncodingWeigher::EncodingWeigher(bool dos_pages) {
  for (const CodePage& page : code_pages()) {
    const bool dos = page.name.substr(0, 3) == "IBM" && &page != &cp437_page();
    if (page.guessed && (dos_pages || !dos)) pages_.push_back(&page);
  }
  for (const CodePage* page : pages_) {
    std::array<unsigned char, 256>& classes = classes_.emplace_back();
    for (int byte = 0; byte < 256; ++byte)
      classes[static_cast<std::size_t>(byte)] =
          packed(classify(page->character(static_cast<unsigned char>(byte))));
  }
  scores_.assign(pages_.size(), 0);
  weights_.assign(pages_.size(), 0);
  evidence_.resize(pages_.size() * pages_.size());
  evidence_missing_ = pages_.size() * (pages_.size() - 1);
}

void EncodingWeigher::weigh(std::string_view text, int first_line) {
  const std::size_t call = calls_++;
  int line = first_line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
    if (byte < 0x80) continue;
    const Evidence here{byte, line, i, call};
    if (!first_high_byte_) first_high_byte_ = here;
    seen_[byte - 0x80] = true;
    // The text's edges read as blanks.
    const auto before_byte = static_cast<unsigned char>(i > 0 ? text[i - 1] : ' ');
    const auto after_byte = static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : ' ');
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      const std::array<unsigned char, 256>& classes = classes_[p];
      weights_[p] = weight(pages_[p]->character(byte), unpacked(classes[byte], byte),
                           unpacked(classes[before_byte], before_byte),
                           unpacked(classes[after_byte], after_byte));
      scores_[p] += weights_[p];
    }
    if (evidence_missing_ == 0) continue;
    for (std::size_t a = 0; a < pages_.size(); ++a) {
      for (std::size_t b = 0; b < pages_.size(); ++b) {
        std::optional<Evidence>& kept = evidence_[a * pages_.size() + b];
        if (!kept && weights_[a] > weights_[b]) {
          kept = here;
          --evidence_missing_;
        }
      }
    }
  }
}

bool EncodingWeigher::read_alike(std::size_t a, std::size_t b) const {
  for (std::size_t k = 0; k < 128; ++k)
    if (seen_[k] && pages_[a]->high[k] != pages_[b]->high[k]) return false;
  return true;
}

EncodingGuess guess_encoding(const EncodingWeigher& weigher) {
  const std::size_t count = weigher.pages().size();
  const auto likely = [&](std::size_t p) {
    return weigher.pages()[p] == &cp437_page() || weigher.pages()[p] == &cp1252_page();
  };
  // By weight, and of equal weights the likely pages first.
  std::vector<std::size_t> order(count);
  for (std::size_t p = 0; p < count; ++p) order[p] = p;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (weigher.score(a) != weigher.score(b)) return weigher.score(a) > weigher.score(b);
    return likely(a) && !likely(b);
  });
  EncodingGuess guess;
  const std::size_t best = order[0];
  guess.page = weigher.pages()[best];
  // The next reading that reads the bytes otherwise.
  auto other = std::find_if(order.begin() + 1, order.end(),
                            [&](std::size_t p) { return !weigher.read_alike(best, p); });
  if (other == order.end()) return guess;
  guess.other = weigher.pages()[*other];
  // Of equal weights, a likely page wins over a less likely one, but not
  // over the other likely one, and two less likely ones do not part.
  if (weigher.score(best) == weigher.score(*other) && likely(best) == likely(*other)) {
    guess.decided = false;
    guess.evidence = weigher.first_high_byte();
    return guess;
  }
  // A likely page's reading is best shown against the other likely one.
  for (std::size_t p = 0; p < count; ++p) {
    if (p != best && likely(best) && likely(p) && !weigher.read_alike(best, p))
      other = std::find(order.begin(), order.end(), p);
  }
  guess.other = weigher.pages()[*other];
  guess.evidence = weigher.evidence(best, *other);
  return guess;
}

std::string utf8_reading(std::string_view bytes, const CodePage& page) {
  std::string out;
  for (char c : bytes) out += encode_utf8(page.character(static_cast<unsigned char>(c)));
  return out;
}

std::string_view word_around(std::string_view text, std::size_t at) {
  constexpr std::size_t kReach = 12;
  std::size_t begin = at;
  while (begin > 0 && at - begin < kReach && text[begin - 1] != ' ' && text[begin - 1] != '\n' &&
         text[begin - 1] != '\r' && text[begin - 1] != '\t')
    --begin;
  std::size_t end = at + 1;
  while (end < text.size() && end - at < kReach && text[end] != ' ' && text[end] != '\n' &&
         text[end] != '\r' && text[end] != '\t')
    ++end;
  return text.substr(begin, end - begin);
}

}  // namespace gagwire::admin
