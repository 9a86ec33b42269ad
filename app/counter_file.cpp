#include "app/counter_file.h"

#include <string>

#include "app/format_single.h"
#include "app/parse_number.h"
#include "textio/main_sites.h"

namespace gagwire {

float read_counter(TextFile& files) {
  files.open_input(kCounterFileName, 1, site::kReadCounterOpen);
  std::string line = files.read_line(1, site::kReadCounterLine);
  files.close(1, site::kReadCounterClose);
  return store_single(parse_number(line, site::kReadCounterParse), site::kReadCounterStore);
}

void write_counter(TextFile& files, float value) {
  files.open_output(kCounterFileName, 1, site::kWriteCounterOpen);
  files.print_line(1, format_single(value) + ' ', site::kWriteCounterLine);
  files.close(1, site::kWriteCounterClose);
}

}  // namespace gagwire
