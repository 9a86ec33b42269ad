/*
 * Names a line from its zero-based index, and words a hint around the command that
 * list_mend_command gives.
 */
#include "admin/list/check_wording.h"

#include "admin/list/foreign_text_rules.h"

namespace gagwire::admin {

std::string line_subject(std::size_t index) {
  // Index 5 gives joke 3's second line.
  return "joke " + std::to_string(index / 2 + 1) + "'s " + (index % 2 == 0 ? "first" : "second") +
         " line";
}

std::string convert_hint(const std::string& file) {
  return "convert the file with: " + list_mend_command(file);
}

}  // namespace gagwire::admin
