#include "admin/list/list_checker.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "admin/list/check_digest.h"
#include "admin/list/check_wording.h"
#include "admin/list/line_rules.h"
#include "admin/list/list_end_rules.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"
#include "textio/byte_string.h"

namespace gagwire::admin {
namespace {

constexpr std::string_view kMarker = kEndOfListMarker;

std::size_t lf_count(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
}

bool same_shape(const ListShape& a, const ListShape& b) {
  return a.line_count == b.line_count && a.marker == b.marker && a.end == b.end &&
         a.ctrl_z == b.ctrl_z && a.ctrl_z_line == b.ctrl_z_line;
}

}  // namespace

void ListChecker::digest(LineBatch& batch) const { digest_for_check(batch, hashes_, !first_); }

void ListChecker::take(const LineBatch& batch) {
  for (std::uint64_t hash : batch.hashes) fingerprint_ += hash;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const std::size_t index = batch.first + i;
    // Most lines of a long list have nothing to look at: they only move
    // the editor's line on, or add to the lines after the marker. Findings
    // about a line wait until the next line begins, since the list's end
    // may still come before them.
    if (const std::size_t plain = nothing_to_look_at(batch, i); plain > 0) {
      findings_.release();
      if (marker_ && unread_ == 0) first_unread_ = editor_;
      if (marker_) unread_ += plain;
      editor_ += static_cast<int>(plain);
      i += plain - 1;
      continue;
    }
    findings_.release();
    if (batch.nul_from == index) unsure();
    const std::string_view line = batch.line(i);
    const std::uint8_t flags = batch.flags[i];
    const Place at{index, editor_};
    const std::size_t lfs = flags & kWorthALook ? lf_count(line) : 0;
    editor_ += 1 + static_cast<int>(lfs);
    if (index == 0) only_line_ = lf_marker_finding(line);
    if (marker_) {
      after_marker(flags, line, at);
      continue;
    }
    if (index % 2 == 0 && (flags & kWorthALook) && line == kMarker) {
      marker_ = index;
      continue;
    }
    if ((flags & kWorthALook) && ListEncoding::weighed(line)) weigh(line, at);
    end_of_list(line, flags, at);
    joke_line(line, flags, batch.nul_bytes.empty() ? 0 : batch.nul_bytes[i], at, lfs);
    if (first_) note_pairing(line, flags, at);
    if ((flags & kHashMet) && i + 1 < batch.size())
      same_joke(batch.hashes[i / 2], line, batch.line(i + 1), at, editor_);
  }
}

bool ListChecker::finish(const ListShape& shape) {
  if (findings_.stopped()) return false;
  if (first_ && (!same_shape(shape, first_->shape) || fingerprint_ != first_->fingerprint)) {
    findings_.release();
    findings_.emit(
        {Severity::kError, 0, "the file changed while it was being checked: check it again"});
    findings_.flush_misread();
    return true;
  }
  // What the end of the list decides, in the order of the file with the
  // last line's findings, which are still held.
  for (Finding& finding : last_findings(shape)) findings_.emit(std::move(finding));
  findings_.flush_misread();
  return true;
}

bool ListChecker::read_to_its_end() const {
  const ListShape& shape = first_->shape;
  return !shape.marker && shape.end == ListShape::End::kEndOfFile && !shape.ctrl_z;
}

bool ListChecker::out_of_turn(std::size_t index) const {
  return read_to_its_end() && first_->out_of_turn == index;
}

bool ListChecker::look_alike(std::size_t index) const {
  return read_to_its_end() && !first_->out_of_turn && first_->look_alike == index;
}

void ListChecker::unsure() {
  if (!first_) findings_.stop();
}

// Bytes above 0x7F that another code page may read otherwise: the whole
// list tells, and the second reading names the line where.
void ListChecker::weigh(std::string_view line, Place at) {
  if (!first_) {
    encoding_.weigh(line, at.line);
    unsure();
  } else if (first_->misread && first_->misread->call == weighed_) {
    findings_.hold_misread(misread_finding(*first_->misread, line, file_));
  }
  ++weighed_;
}

void ListChecker::after_marker(std::uint8_t flags, std::string_view line, Place at) {
  if ((flags & kWorthALook) && trim_blanks(line).empty()) return;
  if (unread_++ == 0) first_unread_ = at.line;
}

// Where a joke line is, or looks like, the end-of-list marker.
void ListChecker::end_of_list(std::string_view line, std::uint8_t flags, Place at) {
  if (!(flags & kWorthALook)) return;
  if (at.index % 2 == 1) {
    if (line != kMarker) return;
    if (!first_) {
      if (!out_of_turn_) out_of_turn_ = at.index;
      unsure();
    } else if (first_->shape.marker) {
      findings_.add(Severity::kWarning, at.line, [&] {
        return line_subject(at.index) +
               " is the end-of-list marker's text, which counts only where a first line is "
               "due: the board shows it as a joke line";
      });
    } else if (out_of_turn(at.index)) {
      findings_.add(Severity::kError, at.line, [&] {
        return "the end-of-list marker stands where " + line_subject(at.index) +
               " is due, after an odd number of lines: the board shows it as a joke line, "
               "finds no end of the list, and a run past the last joke fails with " +
               kPastEnd;
      });
      where_pairing_breaks(at);
    }
    return;
  }
  const std::optional<std::string> likeness = marker_likeness(line);
  if (!likeness) return;
  if (!first_) {
    if (!look_alike_) look_alike_ = at.index;
    unsure();
  } else if (look_alike(at.index)) {
    findings_.add(Severity::kError, at.line, [&] {
      return quoted(line) + " is not the end-of-list marker \"" + std::string(kMarker) + "\" (" +
             *likeness +
             "): the board shows it as a joke, finds no end of the list, and a run past the "
             "last joke fails with " +
             kPastEnd;
    });
  }
}

// What the second reading needs to tell where the pairing breaks.
void ListChecker::note_pairing(std::string_view line, std::uint8_t flags, Place at) {
  if (!first_blank_ && (flags & kWorthALook) && trim_blanks(line).empty()) first_blank_ = at;
  if (!first_question_ && (flags & kEndsInQuestion)) first_question_ = at;
}

// Names the likeliest place where one joke has one line too many or too
// few, so that the marker ended up in a second line's place.
void ListChecker::where_pairing_breaks(Place marker) {
  if (first_blank_) {
    findings_.add(Severity::kNote, first_blank_->line, [] {
      return "the pairing probably breaks here: an empty line between jokes counts as a joke "
             "line, so every joke from here on is shifted by one line";
    });
  } else if (first_question_) {
    findings_.add(Severity::kNote, first_question_->line, [&] {
      return "the pairing probably breaks here or just before: " +
             line_subject(first_question_->index) + " ends with \"?\", like a first line";
    });
  } else {
    findings_.add(Severity::kNote, marker.line,
                  [] { return "a joke before it has one line too many or too few"; });
  }
}

void ListChecker::joke_line(std::string_view line, std::uint8_t flags, std::size_t nuls, Place at,
                            std::size_t lfs) {
  if (findings_.stopped() || (!(flags & kWorthALook) && nuls == 0)) return;
  const std::string subject = line_subject(at.index);
  if (lfs > 0) {
    lf_lines_ = true;
    findings_.add(Severity::kError, at.line, [&] {
      const int last = at.line + static_cast<int>(lfs);
      const std::string ending =
          lfs == 1 ? "line " + std::to_string(at.line) + " ends"
                   : "lines " + std::to_string(at.line) + "-" + std::to_string(last - 1) + " end";
      return ending + " with LF alone, without CR: the board reads lines " +
             std::to_string(at.line) + "-" + std::to_string(last) + " as one line, " + subject +
             ", and every joke after it is shifted";
    });
    return;
  }
  if (nuls > 0) {
    findings_.add(Severity::kWarning, at.line, [&] {
      return subject + " holds " + count_of(static_cast<int>(nuls), "NUL byte", "NUL bytes") +
             ", which reading drops";
    });
  }
  for (const Finding& finding : joke_line_findings(line, at.index % 2 == 0))
    findings_.add(finding.severity, at.line, [&] { return subject + " " + finding.text; });
  if (const int shift = blank_ends_shift(line)) {
    findings_.add(Severity::kWarning, at.line, [&] {
      const std::size_t first = line.find_first_not_of(' ');
      const std::size_t trailing = line.size() - 1 - line.find_last_not_of(' ');
      return subject + " has " + count_of(static_cast<int>(first), "blank", "blanks") +
             " at its start and " + std::to_string(trailing) +
             " at its end: its box centres them with the text, which stands " +
             count_of(shift > 0 ? shift : -shift, "column", "columns") +
             (shift > 0 ? " left" : " right") + " of the centre";
    });
  }
  // A first line that looks like the marker is named above, once it is
  // known whether it stands for the missing one.
  if (at.index % 2 == 0 && (!first_ || look_alike(at.index) || out_of_turn(at.index))) return;
  if (std::optional<std::string> likeness = marker_likeness(line)) {
    findings_.add(Severity::kWarning, at.line, [&] {
      return subject + " looks like the end-of-list marker \"" + std::string(kMarker) +
             "\" but is not (" + *likeness + "): the board shows it as a joke line";
    });
  }
}

// A joke that is the same as one before it, letter case and blanks aside,
// among those whose hash another joke has.
void ListChecker::same_joke(std::uint64_t hash, std::string_view first, std::string_view second,
                            Place at, int second_line) {
  const std::size_t joke = at.index / 2;
  if (!first_) {
    unsure();
    return;
  }
  const std::optional<SameJokes::Earlier> earlier =
      same_.earlier(joke, hash, first, second, at.line, second_line);
  if (!earlier) return;
  findings_.add(Severity::kWarning, at.line, [&] {
    return "joke " + std::to_string(joke + 1) + " (lines " + std::to_string(at.line) + "-" +
           std::to_string(second_line) + ") is the same as joke " +
           std::to_string(earlier->joke + 1) + " (lines " + std::to_string(earlier->first_line) +
           "-" + std::to_string(earlier->second_line) + "), letter case and blanks aside";
  });
}

// The findings still to be reported once the whole list is read.
std::vector<Finding> ListChecker::last_findings(const ListShape& shape) {
  const std::size_t n = shape.line_count;
  std::vector<Finding> failure = reading_failure_findings(shape);
  if (shape.end == ListShape::End::kFailed && (!shape.opened || n == 0)) return failure;
  if (n == 0) {
    failure.push_back(no_line_finding(shape));
    return failure;
  }
  std::vector<Finding> rest;
  // A file without a single CR is one line to the board.
  if (shape.lf_alone()) {
    findings_.drop_held();
    rest = failure;
    const std::vector<Finding> whole = lf_alone_findings(file_);
    rest.insert(rest.end(), whole.begin(), whole.end());
  } else {
    const bool marker_named = first_ && (first_->out_of_turn || first_->look_alike);
    const std::vector<Finding> end = marker_end_findings(shape, marker_named);
    const bool end_first = !end.empty() && end.front().line <= shape.editor_line(n - 1);
    if (end_first) rest.insert(rest.end(), end.begin(), end.end());
    std::vector<Finding> held = findings_.take_held();
    rest.insert(rest.end(), std::make_move_iterator(held.begin()),
                std::make_move_iterator(held.end()));
    if (!end_first) rest.insert(rest.end(), end.begin(), end.end());
    if (unread_ > 0) rest.push_back(unread_lines_finding(unread_, first_unread_));
    rest.insert(rest.end(), failure.begin(), failure.end());
    if (lf_lines_) rest.push_back({Severity::kNote, 0, convert_hint(file_)});
  }
  // A list of one line can hold a line, as an editor shows it, that looks
  // like the marker and that its mend reads as a joke line.
  if (n == 1 && !shape.marker && only_line_) add_in_line_order(rest, *only_line_);
  return rest;
}

}  // namespace gagwire::admin
