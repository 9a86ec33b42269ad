#include "admin/list/list_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "admin/list/foreign_text_rules.h"
#include "admin/list/line_rules.h"
#include "admin/list/same_jokes.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"
#include "textio/byte_string.h"

namespace gagwire::admin {
namespace {

constexpr char kPastEnd[] = "\"Input past end of file\"";

std::size_t lf_count(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
}

// "joke 3's first line".
std::string line_subject(std::size_t index) {
  return "joke " + std::to_string(index / 2 + 1) + "'s " + (index % 2 == 0 ? "first" : "second") +
         " line";
}

std::string convert_hint(const std::string& file) {
  return "convert the file with: " + list_mend_command(file);
}

class ListChecker {
 public:
  ListChecker(const ListScan& scan, LineDigests& digests, const std::string& file)
      : scan_(scan),
        digests_(digests),
        file_(file),
        joke_end_(scan.marker ? *scan.marker : scan.lines.size()) {}

  std::vector<Finding> run() {
    if (read_failure()) return flattened();
    if (scan_.lines.empty()) {
      add(Severity::kError, 1,
          scan_.ctrl_z
              ? std::string(
                    "the file begins with a Ctrl-Z byte, which ends it: every run fails with ") +
                    kPastEnd
              : std::string("the file is empty: every run fails with ") + kPastEnd);
      return flattened();
    }
    if (no_carriage_returns()) return flattened();
    end_of_list();
    joke_lines();
    duplicates();
    after_marker();
    // In the order of the file, each note behind the message it explains.
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const std::vector<Finding>& a, const std::vector<Finding>& b) {
                       return a.front().line < b.front().line;
                     });
    std::vector<Finding> findings = flattened();
    if (lf_lines_) findings.push_back({Severity::kNote, 0, convert_hint(file_)});
    return findings;
  }

 private:
  void add(Severity severity, int line, std::string text) {
    if (severity == Severity::kNote && !groups_.empty()) {
      groups_.back().push_back({severity, line, std::move(text)});
      return;
    }
    groups_.push_back({{severity, line, std::move(text)}});
  }
  int line_of(std::size_t index) const { return scan_.editor_line(index); }

  std::vector<Finding> flattened() const {
    std::vector<Finding> findings;
    for (const std::vector<Finding>& group : groups_) {
      findings.insert(findings.end(), group.begin(), group.end());
    }
    return findings;
  }

  bool read_failure() {
    if (scan_.end == ListScan::End::kFailed) {
      add(Severity::kError, scan_.opened ? line_of(scan_.lines.size()) : 0,
          std::string(scan_.opened ? "cannot read the file: " : "cannot open the file: ") +
              scan_.failure_text);
      return !scan_.opened || scan_.lines.empty();
    }
    if (scan_.end == ListScan::End::kLineTooLong) {
      const std::size_t index = scan_.lines.size();
      if (!scan_.marker || index < *scan_.marker) {
        add(Severity::kError, line_of(index),
            "a line of 32,767 bytes or more: every run that reads it fails with "
            "\"Illegal function call\"; the rest of the file is not checked");
      }
    }
    return false;
  }

  // A file without a single CR is one line to the board.
  bool no_carriage_returns() {
    if (!scan_.lf_alone()) return false;
    add(Severity::kError, 1,
        "the lines end with LF alone, as Unix editors write them, and there is no CR in the "
        "file: the board reads the whole file as one line, so runs show it cut up or fail");
    add(Severity::kNote, 1, convert_hint(file_));
    return true;
  }

  void end_of_list() {
    if (scan_.marker) {
      marked_end();
      return;
    }
    if (scan_.end == ListScan::End::kLineTooLong || scan_.end == ListScan::End::kFailed) return;
    if (scan_.ctrl_z) {
      add(Severity::kError, scan_.ctrl_z_line,
          "a Ctrl-Z byte ends the file here, before any end-of-list marker: the board reads "
          "nothing after it, and a run past the last joke fails with " +
              std::string(kPastEnd));
      return;
    }
    if (marker_out_of_turn() || marker_misspelt()) return;
    const std::size_t last = scan_.lines.size() - 1;
    add(Severity::kError, line_of(last),
        "the list has no end-of-list marker line \"" + std::string(kEndOfListMarker) +
            "\" after its last joke: a run past the last joke fails with " + kPastEnd +
            ", and the counter goes on climbing from there");
    if (scan_.lines.size() % 2 == 1) {
      add(Severity::kNote, line_of(last),
          line_subject(last) + " is the last line: its joke has no second line");
    }
  }

  // A list that has its marker: one in the first line leaves no joke, and
  // the marker's text where a second line is due is only a joke line.
  void marked_end() {
    if (*scan_.marker == 0) {
      add(Severity::kError, 1,
          "the list holds no joke: its first line is the end-of-list marker, and every run "
          "fails with " +
              std::string(kPastEnd));
      return;
    }
    for (std::size_t i = 1; i < *scan_.marker; i += 2) {
      if (scan_.lines[i] == kEndOfListMarker) {
        add(Severity::kWarning, line_of(i),
            line_subject(i) +
                " is the end-of-list marker's text, which counts only where a "
                "first line is due: the board shows it as a joke line");
      }
    }
  }

  // The marker where a second line is due, after an odd number of lines.
  bool marker_out_of_turn() {
    for (std::size_t i = 1; i < scan_.lines.size(); i += 2) {
      if (scan_.lines[i] == kEndOfListMarker) {
        add(Severity::kError, line_of(i),
            "the end-of-list marker stands where " + line_subject(i) +
                " is due, after an odd number of lines: the board shows it as a joke line, "
                "finds no end of the list, and a run past the last joke fails with " +
                kPastEnd);
        where_pairing_breaks(i);
        handled_.insert(i);
        return true;
      }
    }
    return false;
  }

  // A first line that a sysop probably meant as the marker.
  bool marker_misspelt() {
    for (std::size_t i = 0; i < scan_.lines.size(); i += 2) {
      if (std::optional<std::string> likeness = marker_likeness(scan_.lines[i])) {
        add(Severity::kError, line_of(i),
            quoted(scan_.lines[i]) + " is not the end-of-list marker \"" +
                std::string(kEndOfListMarker) + "\" (" + *likeness +
                "): the board shows it as a joke, finds no end of the list, and a run past "
                "the last joke fails with " +
                kPastEnd);
        handled_.insert(i);
        return true;
      }
    }
    return false;
  }

  // Names the likeliest place where one joke has one line too many or too
  // few, so that the marker ended up in a second line's place.
  void where_pairing_breaks(std::size_t marker_index) {
    for (std::size_t i = 0; i < marker_index; ++i) {
      if (trim_blanks(scan_.lines[i]).empty()) {
        add(Severity::kNote, line_of(i),
            "the pairing probably breaks here: an empty line between jokes counts as a joke "
            "line, so every joke from here on is shifted by one line");
        return;
      }
    }
    for (std::size_t i = 1; i < marker_index; i += 2) {
      const std::string_view line = scan_.lines[i];
      const std::size_t last = line.find_last_not_of(' ');
      if (last != std::string::npos && line[last] == '?') {
        add(Severity::kNote, line_of(i),
            "the pairing probably breaks here or just before: " + line_subject(i) +
                " ends with \"?\", like a first line");
        return;
      }
    }
    add(Severity::kNote, line_of(marker_index),
        "a joke before it has one line too many or too few");
  }

  void joke_lines() {
    if (!scan_.nul_bytes.empty()) {
      for (std::size_t i = 0; i < joke_end_; ++i) joke_line(i);
      return;
    }
    // Most lines of a long list have nothing to look at.
    for (std::size_t i = digests_.next_worth_a_look(0); i < joke_end_;
         i = digests_.next_worth_a_look(i + 1)) {
      joke_line(i);
    }
  }

  void joke_line(std::size_t index) {
    if (!digests_.worth_a_look(index) && (scan_.nul_bytes.empty() || scan_.nul_bytes[index] == 0)) {
      return;
    }
    const std::string_view line = scan_.lines[index];
    const int at = line_of(index);
    if (std::size_t lfs = lf_count(line)) {
      lf_lines_ = true;
      const int last = at + static_cast<int>(lfs);
      const std::string ending =
          lfs == 1 ? "line " + std::to_string(at) + " ends"
                   : "lines " + std::to_string(at) + "-" + std::to_string(last - 1) + " end";
      add(Severity::kError, at,
          ending + " with LF alone, without CR: the board reads lines " + std::to_string(at) + "-" +
              std::to_string(last) + " as one line, " + line_subject(index) +
              ", and every joke after it is shifted");
      return;
    }
    if (!scan_.nul_bytes.empty() && scan_.nul_bytes[index] > 0) {
      add(Severity::kWarning, at,
          line_subject(index) + " holds " +
              count_of(static_cast<int>(scan_.nul_bytes[index]), "NUL byte", "NUL bytes") +
              ", which reading drops");
    }
    for (Finding& finding : joke_line_findings(line, index % 2 == 0)) {
      add(finding.severity, at, line_subject(index) + " " + finding.text);
    }
    if (const int shift = blank_ends_shift(line)) {
      const std::size_t first = line.find_first_not_of(' ');
      const std::size_t trailing = line.size() - 1 - line.find_last_not_of(' ');
      add(Severity::kWarning, at,
          line_subject(index) + " has " + count_of(static_cast<int>(first), "blank", "blanks") +
              " at its start and " + std::to_string(trailing) +
              " at its end: its box centres them with the text, which stands " +
              count_of(shift > 0 ? shift : -shift, "column", "columns") +
              (shift > 0 ? " left" : " right") + " of the centre");
    }
    if (handled_.count(index)) return;
    if (std::optional<std::string> likeness = marker_likeness(line)) {
      add(Severity::kWarning, at,
          line_subject(index) + " looks like the end-of-list marker \"" +
              std::string(kEndOfListMarker) + "\" but is not (" + *likeness +
              "): the board shows it as a joke line");
    }
  }

  // Jokes that are the same, letter case and blanks aside.
  void duplicates() {
    for (const SameJoke& same : same_jokes(digests_.joke_hashes(), joke_end_ / 2, scan_.lines)) {
      const std::size_t later = same.later;
      const std::size_t first = same.first;
      add(Severity::kWarning, line_of(2 * later),
          "joke " + std::to_string(later + 1) + " (lines " + std::to_string(line_of(2 * later)) +
              "-" + std::to_string(line_of(2 * later + 1)) + ") is the same as joke " +
              std::to_string(first + 1) + " (lines " + std::to_string(line_of(2 * first)) + "-" +
              std::to_string(line_of(2 * first + 1)) + "), letter case and blanks aside");
    }
  }

  void after_marker() {
    if (!scan_.marker) return;
    std::size_t unread = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = *scan_.marker + 1; i < scan_.lines.size(); ++i) {
      if (trim_blanks(scan_.lines[i]).empty()) continue;
      ++unread;
      if (!first) first = i;
    }
    if (first) {
      add(Severity::kWarning, line_of(*first),
          count_of(static_cast<int>(unread), "line", "lines") + " after the end-of-list marker " +
              (unread == 1 ? "is" : "are") + " never read: the board stops at the marker");
    }
  }

  const ListScan& scan_;
  LineDigests& digests_;
  const std::string& file_;
  const std::size_t joke_end_;
  // Each message with the notes that follow it.
  std::vector<std::vector<Finding>> groups_;
  std::set<std::size_t> handled_;  // lines already named as the missing marker
  bool lf_lines_ = false;
};

}  // namespace

std::vector<Finding> list_findings(const ListScan& scan, LineDigests& digests,
                                   const std::string& file) {
  return ListChecker(scan, digests, file).run();
}

std::string list_summary(const ListScan& scan) {
  const std::string jokes = count_of(static_cast<int>(scan.jokes()), "joke", "jokes");
  if (scan.marker) {
    return jokes + ", end-of-list marker on line " + std::to_string(scan.editor_line(*scan.marker));
  }
  return jokes + " and no end-of-list marker";
}

}  // namespace gagwire::admin
