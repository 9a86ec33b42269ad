/*
 * Reads and replaces the one number that runs hand on, giving every step its own site so that a
 * failure tells where it arose.
 */
#include "app/counter_file.h"

#include <string>

#include "app/board.h"
#include "app/format_single.h"
#include "app/parse_number.h"
#include "app/run_file.h"
#include "app/run_sites.h"

namespace gagwire {

float read_counter(TextFile& files) {
  files.open_input(kCounterFileName, kRunFile, site::kReadCounterOpen);
  std::string line = files.read_line(kRunFile, site::kReadCounterLine);
  // Closing comes before parsing, so a number that fails to parse leaves no file open.
  files.close(kRunFile, site::kReadCounterClose);
  return store_single(parse_number(line, site::kReadCounterParse), site::kReadCounterStore);
}

void write_counter(TextFile& files, float value) {
  files.open_output(kCounterFileName, kRunFile, site::kWriteCounterOpen);
  files.print_line(kRunFile, format_single(value) + ' ', site::kWriteCounterLine);
  files.close(kRunFile, site::kWriteCounterClose);
}

}  // namespace gagwire
