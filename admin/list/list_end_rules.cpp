/*
 * Turns what a finished reading left in a ListShape into worded findings about how the list ends.
 * The functions read the shape and change nothing in it; an empty vector means the rule has
 * nothing to report. The last function is the exception: it slots a finding that became known late
 * into findings already in file order.
 */
#include "admin/list/list_end_rules.h"

#include <algorithm>
#include <utility>

#include "admin/list/check_wording.h"
#include "app/joke_selection.h"

namespace gagwire::admin {

std::vector<Finding> reading_failure_findings(const ListShape& shape) {
  const std::size_t n = shape.line_count;
  if (shape.end == ListShape::End::kFailed) {
    // A line that fails to read is not counted, so `n` is the index of the line where reading
    // stopped. After a failed open there is no line to point at, hence 0.
    return {{Severity::kError, shape.opened ? shape.editor_line(n) : 0,
             std::string(shape.opened ? "cannot read the file: " : "cannot open the file: ") +
                 shape.failure_text}};
  }
  // Behind a marker the long line harms no run, because the board has stopped before reaching it.
  if (shape.end == ListShape::End::kLineTooLong && !shape.marker) {
    return {{Severity::kError, shape.editor_line(n),
             "a line of 32,767 bytes or more: every run that reads it fails with "
             "\"Illegal function call\"; the rest of the file is not checked"}};
  }
  return {};
}

Finding no_line_finding(const ListShape& shape) {
  return {Severity::kError, 1,
          shape.ctrl_z
              ? std::string(
                    "the file begins with a Ctrl-Z byte, which ends it: every run fails with ") +
                    kPastEnd
              : std::string("the file is empty: every run fails with ") + kPastEnd};
}

std::vector<Finding> lf_alone_findings(const std::string& file) {
  return {{Severity::kError, 1,
           "the lines end with LF alone, as Unix editors write them, and there is no CR in the "
           "file: the board reads the whole file as one line, so runs show it cut up or fail"},
          {Severity::kNote, 1, convert_hint(file)}};
}

std::vector<Finding> marker_end_findings(const ListShape& shape, bool marker_named) {
  // An empty optional never equals 0, so a list without a marker passes on to the checks below.
  if (shape.marker == std::size_t{0}) {
    return {{Severity::kError, 1,
             "the list holds no joke: its first line is the end-of-list marker, and every run "
             "fails with " +
                 std::string(kPastEnd)}};
  }
  if (shape.marker || shape.end != ListShape::End::kEndOfFile) return {};
  if (shape.ctrl_z) {
    return {{Severity::kError, shape.ctrl_z_line,
             "a Ctrl-Z byte ends the file here, before any end-of-list marker: the board reads "
             "nothing after it, and a run past the last joke fails with " +
                 std::string(kPastEnd)}};
  }
  if (marker_named) return {};
  // Needs at least one line: with a `line_count` of 0 the subtraction would wrap around. A list
  // without lines belongs to no_line_finding.
  const std::size_t last = shape.line_count - 1;
  std::vector<Finding> end{{Severity::kError, shape.editor_line(last),
                            "the list has no end-of-list marker line \"" +
                                std::string(kEndOfListMarker) +
                                "\" after its last joke: a run past the last joke fails with " +
                                kPastEnd + ", and the counter goes on climbing from there"}};
  // With 5 lines the indexes run from 0 to 4, and index 4 is a joke's first line with nothing
  // after it.
  if (shape.line_count % 2 == 1) {
    end.push_back({Severity::kNote, shape.editor_line(last),
                   line_subject(last) + " is the last line: its joke has no second line"});
  }
  return end;
}

Finding unread_lines_finding(std::size_t count, int first_line) {
  return {Severity::kWarning, first_line,
          count_of(static_cast<int>(count), "line", "lines") + " after the end-of-list marker " +
              (count == 1 ? "is" : "are") + " never read: the board stops at the marker"};
}

void add_in_line_order(std::vector<Finding>& findings, Finding finding) {
  const auto at = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.line > finding.line && f.severity != Severity::kNote;
  });
  findings.insert(at, std::move(finding));
}

}  // namespace gagwire::admin
