/*
 * Checks the reading of numbers from text and the narrowing of the result to single precision.
 * parse_number stops at text that does not fit, so "abc" gives 0 and "12abc" gives 12, while an
 * ill-fitting type suffix or too large a number raises a RunError. failure_of turns that error
 * into a number the tables can hold beside the expected value. The last test chains parse_number
 * and store_single, since a text can pass the first and still fail the second.
 */
#include "app/parse_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace gagwire {
namespace {

constexpr Site kSite{Module::kWinbox, 321};

// The failure number `step` raises, or 0 when it completes; a failure must
// name the site it was given.
std::uint16_t failure_of(const std::function<void()>& step) {
  // Only RunError is caught here; another kind of exception passes through and fails the calling
  // test.
  try {
    step();
  } catch (const RunError& error) {
    EXPECT_EQ(error.site.module, kSite.module);
    EXPECT_EQ(error.site.offset, kSite.offset);
    return error.number;
  }
  return 0;
}

TEST(ParseNumberTest, DecimalNumbers) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {" 4 ", 4},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"12abc", 12},
      {"1 000", 1000},
      {"007", 7},
      {"1E3", 1000},
      {"1e3", 1000},
      {"1D3", 1000},
      {"1d-2", 0.01},
      {"1E", 1},
      {"1E+", 1},
      {"1.2.3", 1.2},
      {"-5", -5},
      {"+5", 5},
      {"+-5", 0},
      {"--5", 0},
      {"1,000", 1},
      {".5", 0.5},
      {"5.", 5},
      {"4.7", 4.7},
      // Blanks, tabs, line feeds before the number; carriage returns only inside it.
      {"\t\n 5", 5},
      {"\r5", 0},
      {" \r5", 0},
      {"- 5", -5},
      {"-\r5", -5},
      {"1\r2", 12},
      {"1 . 5", 1.5},
      {"1 E2", 100},
      {"1E 2", 100},
      {"1E- 2", 0.01},
      // The exponent stops growing instead of wrapping around.
      {"1E-4294967297", 0},
      {"0E99999", 0},
      // Leading zeros are not significant; past 18 significant digits the
      // rest is dropped but still moves the point.
      {"0000000000000000000000001", 1},
      {"123456789012345678999", 123456789012345678000.0},
      {"0.0000000000000000000001234567890123456789", 1.23456789012345678E-22},
      // 18014398509481986 lies halfway between two doubles and ties to the
      // even 2^54; the dropped 19th digit would have rounded it up.
      {"18014398509481986.01", 18014398509481984.0},
      // Near the ends of the double range.
      {"1.797693134862315E+308", 0x1.ffffffffffffbp+1023},
      {"1.7976931348623155E+308", 0x1.ffffffffffffep+1023},
      {"-1.7976931348623155E+308", -0x1.ffffffffffffep+1023},
      {"4.9E-324", 0x0.0000000000001p-1022},
      {"2.4E-324", 0},
      {"1E+39", 1E+39},
  };
  // The doubles are compared exactly, so a result that is off in its last bit fails. For instance,
  // 123456789012345678999 keeps its first 18 digits and is scaled by 10^3, and must equal the
  // double nearest to 123456789012345678000.
  for (const Case& c : cases)
    EXPECT_EQ(parse_number(c.text, kSite), c.value) << "text \"" << c.text << '"';
}

TEST(ParseNumberTest, NoSignificantDigitGivesPositiveZero) {
  for (const char* text : {"-0", "-0.000", "-.", "-E5", "-"}) {
    double value = parse_number(text, kSite);
    EXPECT_EQ(value, 0) << text;
    // Negative zero compares equal to 0, so the check above cannot see the sign; signbit can.
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

// Without a suffix, values up to &HFFFF are read as 16-bit signed numbers and larger ones as
// 32-bit: &HFFFF is 65535 - 65536 = -1, while &H10000 stays 65536. A minus sign is applied to the
// unsigned digits instead, so &H-FFFF is -65535. With the suffix & the reading is 32 bits wide
// from the start, and &HFFFF& is 65535.
TEST(ParseNumberTest, RadixNumbers) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"&H1F", 31},
      {"&h1f", 31},
      {"  &H10", 16},
      {"&HFFFF", -1},
      {"&H7FFF", 32767},
      {"&H8000", -32768},
      {"&H10000", 65536},
      {"&H7FFFFFFF", 2147483647},
      {"&H80000000", -2147483648.0},
      {"&HFFFFFFFF", -1},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&H1G", 1},
      {"&H", 0},
      {"&", 0},
      {"& H1", 0},
      {"&H 1", 0},
      {"&H+10", 16},
      {"&H-1", -1},
      {"&H-8000", -32768},
      {"&H-FFFF", -65535},
      {"&H--1", 0},
      // A type suffix keeps the 16- or 32-bit reading it asks for.
      {"&HFFFF%", -1},
      {"&H-8000%", -32768},
      {"&HFFFF&", 65535},
      {"&H-1&", -1},
      {"&H1F!", 31},
      {"&H1F#", 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_number(c.text, kSite), c.value) << "text \"" << c.text << '"';
}

// The suffixes % and & want a whole number in the 16- or 32-bit signed range, written without
// point or exponent: "3.0%" fails although its value is 3. A suffix counts only where the number
// ends, so "abc%" and "1.2.3%" stop earlier and pass.
TEST(ParseNumberTest, TypeSuffixes) {
  struct Case {
    const char* text;
    double value;  // when it passes
    std::uint16_t failure;
  } cases[] = {
      {"3%", 3, 0},
      {"3 %", 3, 0},
      {"3\r%", 3, 0},
      {"32767%", 32767, 0},
      {"-32768%", -32768, 0},
      {"-0%", 0, 0},
      {"32768%", 0, kTypeMismatch},
      {"-32769%", 0, kTypeMismatch},
      {"70000%", 0, kTypeMismatch},
      {"3.0%", 0, kTypeMismatch},
      {"3.%", 0, kTypeMismatch},
      {"3E0%", 0, kTypeMismatch},
      {"%", 0, kTypeMismatch},
      {" %", 0, kTypeMismatch},
      {"-%", 0, kTypeMismatch},
      {".%", 0, kTypeMismatch},
      {"3&", 3, 0},
      {"70000&", 70000, 0},
      {"2147483647&", 2147483647, 0},
      {"-2147483648&", -2147483648.0, 0},
      {"2147483648&", 0, kTypeMismatch},
      {"-2147483649&", 0, kTypeMismatch},
      {"3.0&", 0, kTypeMismatch},
      {"1E3&", 0, kTypeMismatch},
      {"-&", 0, kTypeMismatch},
      {"3!", 3, 0},
      {"3.5#", 3.5, 0},
      {"abc%", 0, 0},
      {"1.2.3%", 1.2, 0},
      {"&H10000%", 0, kTypeMismatch},
      {"&H-8001%", 0, kTypeMismatch},
      {"&H%", 0, kTypeMismatch},
      {"&H&", 0, kTypeMismatch},
      // An overflowing number fails before its suffix is looked at.
      {"1E400%", 0, kOverflow},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(failure_of([&] { value = parse_number(c.text, kSite); }), c.failure)
        << "text \"" << c.text << '"';
    // A call that raised has assigned nothing, so there is a value to compare only after success.
    if (c.failure == 0) {
      EXPECT_EQ(value, c.value) << "text \"" << c.text << '"';
    }
  }
}

// Even a text that rounds to the largest double itself overflows, as 1.7976931348623157E+308 does;
// the double just below it still passes in the decimal table. The exponent 4294967297 is 2^32 + 1,
// which would wrap to 1 in 32 bits and turn the overflow into a plain 10.
TEST(ParseNumberTest, OverflowAtTheLargestDouble) {
  for (const char* text : {"1E400", "-1E400", "1.7976931348623157E+308",
                           "1.797693134862315807E+308", "1E99999", "1E4294967297", "-1E32767"}) {
    EXPECT_EQ(failure_of([&] { parse_number(text, kSite); }), kOverflow) << text;
  }
}

TEST(ParseNumberTest, ExaminesAtMost255BytesOfTheNumber) {
  // One digit beside these 254 zeros makes exactly 255 bytes, the last length read in full.
  // Leading blanks and the prefixes & and &H are not counted. With 251 zeros, "3.0%" ends at byte
  // 255 and its suffix is refused; with 252 the % is byte 256, goes unseen, and the text reads as
  // 3.
  const std::string zeros254(254, '0');
  struct Case {
    std::string text;
    double value;
    std::uint16_t failure;
  } cases[] = {
      {"1" + zeros254, 1E254, 0},
      {"1" + zeros254 + "0", 1E254, 0},
      {std::string(300, ' ') + "1" + zeros254 + "0", 1E254, 0},
      {zeros254 + "3", 3, 0},
      {zeros254 + "37", 3, 0},
      // A type suffix counts among the examined bytes.
      {std::string(251, '0') + "3.0%", 0, kTypeMismatch},
      {std::string(252, '0') + "3.0%", 3, 0},
      {"&H" + zeros254 + "1", 1, 0},
      {"&H" + zeros254 + "0" + "1", 0, 0},
      {"&" + zeros254 + "1", 1, 0},
      {"&" + zeros254 + "01", 0, 0},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(failure_of([&] { value = parse_number(c.text, kSite); }), c.failure)
        << "text of " << c.text.size();
    if (c.failure == 0) {
      EXPECT_EQ(value, c.value) << "text of " << c.text.size();
    }
  }
}

// 1 + 2^-24 lies halfway between 1 and the next single and goes to the even 1; 1 + 3 * 2^-24 is
// halfway again, but its even neighbour is the upper one. 2^-150 is half the smallest single and
// ties to 0, while 3 * 2^-151 is three quarters of it and rounds up.
TEST(StoreSingleTest, RoundsToNearestTiesToEven) {
  struct Case {
    double value;
    float single;
  } cases[] = {
      {4.7, 4.6999998f},
      {1 + 0x1p-24, 1},
      {1 + 0x3p-24, 1 + 0x1p-22f},
      {-(1 + 0x3p-24), -(1 + 0x1p-22f)},
      {16777217, 16777216},
      {0x1p-150, 0},
      {0x3p-151, 0x1p-149f},
      {1E-60, 0},
      {3.4028235E+38, FLT_MAX},
      {0x1.fffffep127, FLT_MAX},
      {std::nextafter(0x1.ffffffp127, 0.0), FLT_MAX},
      {-std::nextafter(0x1.ffffffp127, 0.0), -FLT_MAX},
  };
  for (const Case& c : cases) {
    float single = 0;
    EXPECT_EQ(failure_of([&] { single = store_single(c.value, kSite); }), 0) << "value " << c.value;
    EXPECT_EQ(single, c.single) << "value " << c.value;
  }
}

// 0x1.ffffffp127 is the midpoint between FLT_MAX and 2^128, where the tie would go up to 2^128, so
// overflow begins exactly there.
TEST(StoreSingleTest, OverflowsFromHalfwayAboveTheLargestSingle) {
  for (double value : {0x1.ffffffp127, -0x1.ffffffp127, 0x1p128, 1E+39, -1E+39, DBL_MAX}) {
    EXPECT_EQ(failure_of([&] { store_single(value, kSite); }), kOverflow) << "value " << value;
  }
}

TEST(ParseNumberTest, CounterTextsReadBackAsStored) {
  struct Case {
    const char* text;
    float single;
    std::uint16_t failure;
  } cases[] = {
      {" 4 ", 4, 0},
      {"3.4028235E+38", FLT_MAX, 0},
      {"3.40282356E+38", FLT_MAX, 0},
      {"3.40282357E+38", 0, kOverflow},
      {"1E+39", 0, kOverflow},
      {" 1.677722E+07", 16777220, 0},
      {" 1E+07", 10000000, 0},
  };
  for (const Case& c : cases) {
    float single = 0;
    // Either step may raise. "1E+39" is a valid double and overflows only in store_single, and
    // 3.40282357E+38 fails because it lies just above the midpoint past FLT_MAX.
    EXPECT_EQ(failure_of([&] { single = store_single(parse_number(c.text, kSite), kSite); }),
              c.failure)
        << "text \"" << c.text << '"';
    if (c.failure == 0) {
      EXPECT_EQ(single, c.single) << "text \"" << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace gagwire
