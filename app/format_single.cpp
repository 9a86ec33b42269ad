#include "app/format_single.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace gagwire {
namespace {

__extension__ using Uint128 = unsigned __int128;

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
  Uint128 numerator = (m * kPowersOfFive[static_cast<std::size_t>(std::max(s, 0))])
                      << std::max(twos, 0);
  Uint128 denominator = kPowersOfFive[static_cast<std::size_t>(std::max(-s, 0))]
                        << std::max(-twos, 0);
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
  int b = e + static_cast<int>(std::bit_width(m)) - 1;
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

}  // namespace gagwire
