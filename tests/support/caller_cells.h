#ifndef GAGWIRE_TESTS_SUPPORT_CALLER_CELLS_H_
#define GAGWIRE_TESTS_SUPPORT_CALLER_CELLS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/cell.h"

namespace gagwire::testing {

using CallerRow = std::vector<Cell>;
using CallerRows = std::vector<CallerRow>;

// The cells of `text`, each byte in colour `attribute`.
inline CallerRow cells(std::string_view text, std::uint8_t attribute) {
  CallerRow row;
  for (char c : text) row.push_back({static_cast<std::uint8_t>(c), attribute});
  return row;
}

// The cells of `a`, then those of `b`: a row of several colours.
inline CallerRow operator+(CallerRow a, const CallerRow& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_CALLER_CELLS_H_
