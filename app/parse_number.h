#ifndef GAGWIRE_APP_PARSE_NUMBER_H_
#define GAGWIRE_APP_PARSE_NUMBER_H_

#include <string_view>

#include "textio/run_error.h"

namespace gagwire {

// Reads the number at the start of `text` (decimal, or &H / &O radix) and
// returns its value. Text that holds no number gives 0. Raises 6 "Overflow"
// for a decimal magnitude of the largest double or more and 13 "Type
// mismatch" for a "%" or "&" type suffix the number does not fit, at `site`.
double parse_number(std::string_view text, Site site);

// Rounds `value` to the nearest binary32, ties to even. Raises 6 "Overflow"
// at `site` when the magnitude rounds above the largest single.
float store_single(double value, Site site);

}  // namespace gagwire

#endif  // GAGWIRE_APP_PARSE_NUMBER_H_
