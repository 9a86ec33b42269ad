#include "admin/import/given_back.h"

#include <vector>

#include "admin/list/line_rules.h"
#include "app/joke_selection.h"

namespace gagwire::admin {

std::optional<std::string> why_not_given_back(std::string_view line, bool first_line) {
  if (line == kEndOfListMarker) return "a line is the end-of-list marker's text";
  // Exported, such a line would make the text read as fortune entries.
  if (line == "%") return "a line holds only \"%\", which parts fortune entries";
  // The rule on UTF-8 text is for lists made elsewhere: code page 437
  // bytes that import decoded are what they are.
  const std::vector<Finding> findings = joke_line_findings(line, first_line, false);
  if (!findings.empty()) {
    return (first_line ? "its first line " : "its second line ") + findings.front().text;
  }
  if (std::optional<std::string> likeness = marker_likeness(line)) {
    return "a line looks like the end-of-list marker (" + *likeness + ")";
  }
  return std::nullopt;
}

}  // namespace gagwire::admin
