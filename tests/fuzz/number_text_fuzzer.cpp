// Fuzzes the counter's number text: parse_number over arbitrary bytes,
// storing the result as single, and format_single of every single value
// that comes out or that the input's first four bytes spell.
//
// Beyond the sanitizers it checks that only the failures the number text
// can raise come up, that the boundary of storing as single is exact, and
// that a written counter reads back as the same text.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/format_single.h"
#include "app/parse_number.h"

namespace {

using gagwire::Module;
using gagwire::RunError;
using gagwire::Site;

constexpr Site kParseSite{Module::kGagwire, 0x0186};
constexpr Site kStoreSite{Module::kGagwire, 0x0194};
// 2^128 - 2^103: from here on a magnitude rounds above the largest single.
constexpr double kSingleOverflow = 0x1.ffffffp127;

void check(bool holds, const char* what, std::string_view text) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s, for text [%.*s]\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

bool is_body_byte(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-';
}

// Whether a number text is a power of ten: its only significant digit is 1.
bool power_of_ten(const std::string& text) {
  std::string mantissa = text.substr(0, text.find('E'));
  std::erase_if(mantissa, [](char c) { return c < '1' || c > '9'; });
  return mantissa == "1";
}

void check_format(float value) {
  const std::string text = gagwire::format_single(value);
  check(text.size() >= 2 && text.size() <= 13, "number text of 2 to 13 bytes", text);
  check(text[0] == (value < 0 ? '-' : ' '), "sign position", text);
  for (std::size_t i = 1; i < text.size(); ++i) check(is_body_byte(text[i]), "body byte", text);
  check(value == 0 ? text == " 0" : text[1] != '0', "no zero in front", text);
  check(text.back() != '.', "no trailing point", text);

  // The counter file holds this text; the next run reads it back as the
  // single nearest to it, which writes the very same text. Only a power of
  // ten may read back as a single just below it, where seven digits are
  // ten times finer: 1.0000000623E+28 writes " 1E+28", which reads back as
  // 9.9999994E+27.
  float again;
  try {
    again = gagwire::store_single(gagwire::parse_number(text, kParseSite), kStoreSite);
  } catch (const RunError&) {
    check(false, "a written number text reads back", text);
    return;
  }
  if (!power_of_ten(text)) {
    check(gagwire::format_single(again) == text, "read back, it writes the same text", text);
  } else {
    check(std::fabs(static_cast<double>(again) - value) <= std::fabs(value) * 0x1p-20,
          "a power of ten reads back as a neighbour", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (size >= 4) {
    std::uint32_t bits;
    std::memcpy(&bits, data, 4);
    float value = std::bit_cast<float>(bits);
    if (std::isfinite(value)) check_format(value);
  }

  double parsed;
  try {
    parsed = gagwire::parse_number(text, kParseSite);
  } catch (const RunError& error) {
    check(error.number == gagwire::kOverflow || error.number == gagwire::kTypeMismatch,
          "parse_number raises only Overflow or Type mismatch", text);
    check(error.site.offset == kParseSite.offset, "raised at the caller's site", text);
    return 0;
  }
  check(std::isfinite(parsed), "an overflow raises instead of giving an infinity", text);

  float single;
  try {
    single = gagwire::store_single(parsed, kStoreSite);
  } catch (const RunError& error) {
    check(error.number == gagwire::kOverflow, "storing raises only Overflow", text);
    check(std::fabs(parsed) >= kSingleOverflow, "Overflow only from 2^128 - 2^103 on", text);
    return 0;
  }
  check(std::fabs(parsed) < kSingleOverflow, "no overflow below 2^128 - 2^103", text);
  check(std::isfinite(single), "a stored single is finite", text);
  check_format(single);
  return 0;
}
