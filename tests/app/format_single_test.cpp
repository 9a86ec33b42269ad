#include "app/format_single.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "app/parse_number.h"

namespace gagwire {
namespace {

constexpr Site kSite{Module::kWinbox, 321};

TEST(FormatSingleTest, ValuesAndTexts) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {1, " 1"},
      {2, " 2"},
      {10, " 10"},
      {100, " 100"},
      {1234567, " 1234567"},
      {9999999, " 9999999"},
      {10000000, " 1E+07"},
      {12345665, " 1.234567E+07"},
      {16777216, " 1.677722E+07"},
      {123456789.0f, " 1.234568E+08"},  // stored as 123456792,
      {0.5f, " .5"},
      {2.5f, " 2.5"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1048.5625f, " 1048.563"},
      {0.01f, " .01"},
      {1E-5f, " .00001"},
      {1E-7f, " .0000001"},
      {1E-8f, " 1E-08"},
      {1.5E-7f, " 1.5E-07"},
      {0.0001234f, " .0001234"},
      {0.01234567f, " 1.234567E-02"},
      {1E+20f, " 1E+20"},
      {FLT_MAX, " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {FLT_MIN, " 1.175494E-38"},
      // Exact halves round away from zero, never to even.
      {1234566.5f, " 1234567"},
      {16777215, " 1.677722E+07"},
      // Carries that add a digit in front.
      {1E+11f, " 1E+11"},  // 99999997952
      {std::nextafter(1E+11f, 0.0f), " 9.999999E+10"},
      // Trailing zeros go, inner ones stay.
      {1000000, " 1000000"},
      {1200000, " 1200000"},
      {100.25f, " 100.25"},
      {1.5f, " 1.5"},
      // At most seven digits on either side of the point in plain form.
      {0.1234567f, " .1234567"},
      {1.234567f, " 1.234567"},
      {1.2E-6f, " .0000012"},
      {1.23E-6f, " 1.23E-06"},
      {std::nextafter(1E-7f, 0.0f), " 9.999999E-08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_single(c.value), c.text) << "value " << c.value;
    if (c.value != 0) {
      EXPECT_EQ(format_single(-c.value), "-" + std::string(c.text + 1)) << "value " << -c.value;
    }
  }
  EXPECT_EQ(format_single(-0.0f), " 0");
}

TEST(FormatSingleTest, WrittenTextsReadBackToTheSameText) {
  // Every form a counter text takes must read back as a value with that text.
  for (float value : {5.6999998f, 10000000.0f, 16777216.0f, 0.01f, 1.0f / 3.0f, FLT_MAX, -2.5f,
                      1E-8f, -1.5E-7f, std::numeric_limits<float>::denorm_min()}) {
    std::string text = format_single(value);
    float back = store_single(parse_number(text, kSite), kSite);
    EXPECT_EQ(format_single(back), text) << text;
  }
}

}  // namespace
}  // namespace gagwire
