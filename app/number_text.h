#ifndef GAGWIRE_APP_NUMBER_TEXT_H_
#define GAGWIRE_APP_NUMBER_TEXT_H_

#include <string>
#include <string_view>

#include "textio/run_error.h"

namespace gagwire {

// The counter's number text: a sign position ("-" or a blank) and the
// value rounded to 7 significant digits, halves away from zero, in plain
// form (" 1234567", " .5") or exponent form (" 1E+07", "-3.402823E+38").
// `value` is finite: the run raises Overflow before it could hold anything
// else.
std::string format_single(float value);

// Reads the number at the start of `text` (decimal, or &H / &O radix) and
// returns its value. Text that holds no number gives 0. Raises 6 "Overflow"
// for a decimal magnitude of the largest double or more and 13 "Type
// mismatch" for a "%" or "&" type suffix the number does not fit, at `site`.
double parse_number(std::string_view text, Site site);

// Rounds `value` to the nearest binary32, ties to even. Raises 6 "Overflow"
// at `site` when the magnitude rounds above the largest single.
float store_single(double value, Site site);

}  // namespace gagwire

#endif  // GAGWIRE_APP_NUMBER_TEXT_H_
