#include "app/parse_number.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace gagwire {
namespace {

constexpr std::size_t kExaminedBytes = 255;
constexpr int kSignificantDigits = 18;
constexpr int kExponentCap = 32767;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The value of c as a digit of any radix up to 16, or 16 for no digit.
int digit_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  char letter = upper(c);
  if (letter >= 'A' && letter <= 'F') return letter - 'A' + 10;
  return 16;
}

// The bytes of one number, at most 255 from where it starts. skip_blanks
// makes every read pass over the bytes a decimal number ignores inside it.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text.substr(0, kExaminedBytes)) {}

  void set_skip_blanks() { skip_blanks_ = true; }

  // The next byte, or nothing at the end of the examined bytes.
  std::optional<char> peek() {
    if (skip_blanks_)
      while (pos_ < text_.size() && is_inner_blank(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return std::nullopt;
    return text_[pos_];
  }

  bool take(char wanted) {
    std::optional<char> c = peek();
    if (!c || upper(*c) != wanted) return false;
    ++pos_;
    return true;
  }

  std::optional<int> take_digit(int radix) {
    std::optional<char> c = peek();
    if (!c || digit_of(*c) >= radix) return std::nullopt;
    ++pos_;
    return digit_of(*c);
  }

 private:
  static bool is_inner_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool skip_blanks_ = false;
};

// What follows a number decides whether it must be a whole number.
enum class Suffix { kNone, kInteger, kLong };

Suffix suffix_at(Cursor& cursor) {
  std::optional<char> c = cursor.peek();
  if (c == '%') return Suffix::kInteger;
  if (c == '&') return Suffix::kLong;
  return Suffix::kNone;
}

bool take_sign(Cursor& cursor) {
  if (cursor.take('-')) return true;
  cursor.take('+');
  return false;
}

// The digits of a decimal number's mantissa times 10^exponent, rounded to
// the nearest double. The C library's conversion rounds correctly, and the
// text handed to it holds no point, so the locale plays no part.
double decimal_value(const std::string& digits, int exponent) {
  std::string text = digits + 'e' + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

double parse_decimal(Cursor& cursor, Site site) {
  // Blanks, tabs and line feeds in front are already gone. A carriage
  // return is passed over only between the bytes of a number, so in front
  // of the first one it leaves no number at all.
  if (cursor.peek() == '\r') return 0;
  cursor.set_skip_blanks();

  bool negative = take_sign(cursor);
  std::string digits;
  int point_shift = 0;
  bool any_digit = false;
  bool point = false;
  for (;;) {
    if (std::optional<int> d = cursor.take_digit(10)) {
      any_digit = true;
      if (digits.empty() && *d == 0) {
        if (point) --point_shift;
      } else if (digits.size() < kSignificantDigits) {
        digits += static_cast<char>('0' + *d);
        if (point) --point_shift;
      } else if (!point) {
        ++point_shift;
      }
    } else if (!point && cursor.take('.')) {
      point = true;
    } else {
      break;
    }
  }

  bool exponent_letter = cursor.take('E') || cursor.take('D');
  int exponent = 0;
  if (exponent_letter) {
    bool exponent_negative = take_sign(cursor);
    while (std::optional<int> d = cursor.take_digit(10)) {
      exponent = std::min(exponent * 10 + *d, kExponentCap);
    }
    if (exponent_negative) exponent = -exponent;
  }

  double value = 0;
  if (!digits.empty()) {
    value = decimal_value(digits, point_shift + exponent);
    if (std::fabs(value) >= DBL_MAX) raise_run_error(kOverflow, site);
    if (negative) value = -value;
  }

  Suffix suffix = suffix_at(cursor);
  if (suffix != Suffix::kNone) {
    bool whole = any_digit && !point && !exponent_letter;
    double low = suffix == Suffix::kInteger ? -32768.0 : -2147483648.0;
    double high = suffix == Suffix::kInteger ? 32767.0 : 2147483647.0;
    if (!whole || value < low || value > high) raise_run_error(kTypeMismatch, site);
  }
  return value;
}

double parse_radix(std::string_view text, Site site) {
  // text starts at the "&".
  int radix = 8;
  std::size_t prefix = 1;
  if (text.size() > 1 && upper(text[1]) == 'H') {
    radix = 16;
    prefix = 2;
  } else if (text.size() > 1 && upper(text[1]) == 'O') {
    prefix = 2;
  }
  Cursor cursor(text.substr(prefix));

  bool negative = take_sign(cursor);
  bool any_digit = false;
  std::uint32_t digit_value = 0;
  // Digits past 32 bits wrap around; such a number's value is not settled.
  while (std::optional<int> d = cursor.take_digit(radix)) {
    any_digit = true;
    digit_value = digit_value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(*d);
  }
  std::uint32_t bits = negative ? 0u - digit_value : digit_value;
  auto as_long = static_cast<double>(static_cast<std::int32_t>(bits));

  Suffix suffix = suffix_at(cursor);
  if (suffix == Suffix::kLong) {
    if (!any_digit) raise_run_error(kTypeMismatch, site);
    return as_long;
  }
  if (suffix == Suffix::kInteger && (!any_digit || digit_value > (negative ? 32768u : 65535u)))
    raise_run_error(kTypeMismatch, site);
  return bits < 65536 ? static_cast<std::int16_t>(bits) : as_long;
}

}  // namespace

double parse_number(std::string_view text, Site site) {
  std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (text.front() == '&') return parse_radix(text, site);
  Cursor cursor(text);
  return parse_decimal(cursor, site);
}

float store_single(double value, Site site) {
  // 2^128 - 2^103 lies halfway between the largest single and 2^128, and
  // ties go to the even 2^128, so it overflows as well.
  if (std::fabs(value) >= 0x1.ffffffp127) raise_run_error(kOverflow, site);
  return static_cast<float>(value);
}

}  // namespace gagwire
