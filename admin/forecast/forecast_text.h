#ifndef GAGWIRE_ADMIN_FORECAST_FORECAST_TEXT_H_
#define GAGWIRE_ADMIN_FORECAST_FORECAST_TEXT_H_

#include <string>

#include "admin/forecast/run_forecast.h"
#include "admin/list/list_shape.h"

namespace gagwire::admin {

// What `forecast`'s run does, for a sysop, as what follows "the next run":
// "shows joke 3 of 42 (lines 5-6)", "shows no joke: ...", "fails with
// "File not found": GAGWIRE.CNT: No such file or directory (create it with
// 'gagwire /R')", a failure in the words of gagwire's own line for it.
// `list` is the joke list as scanned, for the count and the line numbers.
std::string run_outcome_text(const RunForecast& forecast, const ListShape& list);

// How the run leaves the counter: "counter 3, then 4", "counter 1E+39,
// unchanged"; empty when there is no counter file.
std::string counter_change_text(const RunForecast& forecast);

// The counter file's first line as it reads, for messages: "\"abc\" (read
// as 0)", or just "3" when the text is the number's own.
std::string counter_value_text(const RunForecast& forecast);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_FORECAST_FORECAST_TEXT_H_
