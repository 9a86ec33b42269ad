#include "app/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace gagwire {
namespace {

__extension__ using Uint128 = unsigned __int128;

// ---- format_single ----

constexpr int kKeptDigits = 7;
constexpr std::uint64_t kSmallestKept = 1'000'000;

// 5^0 to 5^51: scaling the smallest subnormal (about 1.4E-45) to seven
// digits takes 10^51, the deepest scale any single value needs.
constexpr std::array<Uint128, 52> kPowersOfFive = [] {
  std::array<Uint128, 52> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// The integer part of a positive m * 2^e * 10^s, and whether the dropped
// fraction is one half or more.
struct Scaled {
  std::uint64_t whole;
  bool half_or_more;
};

// m * 2^e * 10^s is m * 5^s * 2^(e+s); each factor goes into the numerator
// or the denominator by the sign of its power, so the quotient is exact.
// For every single value and the scales round_to_kept_digits tries, the
// numerator stays below 2^128 and the denominator below 2^107.
Scaled scale(std::uint32_t m, int e, int s) {
  int twos = e + s;
  Uint128 numerator = (m * kPowersOfFive[std::max(s, 0)]) << std::max(twos, 0);
  Uint128 denominator = kPowersOfFive[std::max(-s, 0)] << std::max(-twos, 0);
  Uint128 remainder = numerator % denominator;
  return {static_cast<std::uint64_t>(numerator / denominator),
          remainder >= denominator - remainder};
}

// A positive magnitude rounded to seven significant digits: digits * 10^power,
// with the trailing zeros of digits dropped.
struct Rounded {
  std::uint32_t digits;
  int power;
};

Rounded round_to_kept_digits(std::uint32_t magnitude_bits) {
  std::uint32_t m = magnitude_bits & 0x7FFFFF;
  int biased = static_cast<int>(magnitude_bits >> 23);
  int e = -149;
  if (biased != 0) {
    m |= 0x800000;
    e = biased - 150;
  }
  // The value lies in [2^b, 2^(b+1)), so its decimal exponent is
  // floor(b * log10 2) or one more; 78913 / 2^18 is log10 2 closely enough
  // for every b a single value has.
  int b = e + std::bit_width(m) - 1;
  int s = kKeptDigits - 2 - ((b * 78913) >> 18);
  Scaled scaled = scale(m, e, s);
  if (scaled.whole < kSmallestKept) scaled = scale(m, e, ++s);

  // Halves round away from zero. A carry that gives 10^7 needs no case of
  // its own: dropping the trailing zeros leaves 1 at the right power.
  std::uint64_t digits = scaled.whole + (scaled.half_or_more ? 1 : 0);
  int power = -s;
  while (digits % 10 == 0) {
    digits /= 10;
    ++power;
  }
  return {static_cast<std::uint32_t>(digits), power};
}

// ---- parse_number ----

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
    if (std::fabs(value) >= DBL_MAX) raise(kOverflow, site);
    if (negative) value = -value;
  }

  Suffix suffix = suffix_at(cursor);
  if (suffix != Suffix::kNone) {
    bool whole = any_digit && !point && !exponent_letter;
    double low = suffix == Suffix::kInteger ? -32768.0 : -2147483648.0;
    double high = suffix == Suffix::kInteger ? 32767.0 : 2147483647.0;
    if (!whole || value < low || value > high) raise(kTypeMismatch, site);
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
    if (!any_digit) raise(kTypeMismatch, site);
    return as_long;
  }
  if (suffix == Suffix::kInteger && (!any_digit || digit_value > (negative ? 32768u : 65535u)))
    raise(kTypeMismatch, site);
  return bits < 65536 ? static_cast<std::int16_t>(bits) : as_long;
}

}  // namespace

std::string format_single(float value) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  std::uint32_t magnitude = bits & 0x7FFFFFFF;
  if (magnitude == 0) return " 0";

  Rounded rounded = round_to_kept_digits(magnitude);
  std::string digits = std::to_string(rounded.digits);
  int n = static_cast<int>(digits.size());
  int k = rounded.power;
  int before_point = n + k;

  std::string text(1, bits >> 31 ? '-' : ' ');
  if (before_point <= kKeptDigits && -k <= kKeptDigits) {
    if (k >= 0) {
      text += digits;
      text.append(static_cast<std::size_t>(k), '0');
    } else if (before_point > 0) {
      text += digits.substr(0, static_cast<std::size_t>(before_point));
      text += '.';
      text += digits.substr(static_cast<std::size_t>(before_point));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-before_point), '0');
      text += digits;
    }
    return text;
  }

  // Single values keep their decimal exponent within two digits.
  text += digits[0];
  if (n > 1) {
    text += '.';
    text += digits.substr(1);
  }
  int exponent = before_point - 1;
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  exponent = std::abs(exponent);
  text += static_cast<char>('0' + exponent / 10);
  text += static_cast<char>('0' + exponent % 10);
  return text;
}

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
  if (std::fabs(value) >= 0x1.ffffffp127) raise(kOverflow, site);
  return static_cast<float>(value);
}

}  // namespace gagwire
