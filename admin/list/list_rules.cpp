#include "admin/list/list_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "admin/list/foreign_text_rules.h"
#include "admin/list/joke_identity.h"
#include "admin/list/line_rules.h"
#include "admin/list/list_reader.h"
#include "admin/list/same_jokes.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"
#include "textio/byte_string.h"

namespace gagwire::admin {
namespace {

constexpr char kPastEnd[] = "\"Input past end of file\"";
constexpr std::string_view kMarker = kEndOfListMarker;

// What the digest of a batch tells of each line.
constexpr std::uint8_t kWorthALook = 1;      // a rule may find something in it
constexpr std::uint8_t kEndsInQuestion = 2;  // a second line that ends with "?", blanks aside
// A first line whose joke's hash, in the first reading, a joke before had
// too, or, in the second, more than one joke has.
constexpr std::uint8_t kHashMet = 4;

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

bool ends_in_question(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last != std::string_view::npos && line[last] == '?';
}

// Puts `finding` into `findings`, which stand in the order of the file,
// before the first message after its line.
void add_in_line_order(std::vector<Finding>& findings, Finding finding) {
  const auto at = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.line > finding.line && f.severity != Severity::kNote;
  });
  findings.insert(at, std::move(finding));
}

// What the first reading of a list found that decides what the second
// reports about lines before it had seen the rest: the second reading
// gets the same lines, and reports what the first could not yet.
struct FirstReading {
  ListShape shape;
  // The first second line that is the marker's text, and the first first
  // line that looks like the marker; both count only in a list without one.
  std::optional<std::size_t> out_of_turn;
  std::optional<std::size_t> look_alike;
  // Where the list's bytes above 0x7F read as another code page.
  std::optional<ListEncoding::Misread> misread;
  std::uint64_t fingerprint = 0;  // of the lines read, to tell a list that changed
  std::size_t reported = 0;       // findings the first reading reported
};

// A line of the list, with its place.
struct Place {
  std::size_t index;
  int line;  // an editor's
};

// The check as a list is read. The first reading reports each finding as
// soon as the lines after it can change nothing about it, and stops
// reporting at the first line where they could; a second reading, made
// with what the first found, reports the rest. Findings about a line wait
// until the next line begins, since the list's end may still come before
// them. Only the first `most` messages are worded, with their notes; the
// rest go to the sink with their severity alone.
class ListChecker final : public BatchWork {
 public:
  // The first reading, which adds every joke's hash to `hashes` as the
  // lines are digested.
  ListChecker(FindingSink& sink, const std::string& file, std::size_t most, SharedHashes& hashes)
      : sink_(sink), file_(file), most_(most), hashes_(hashes) {}
  // The second, after `first`, whose `hashes` it only looks up.
  ListChecker(FindingSink& sink, const std::string& file, std::size_t most, SharedHashes& hashes,
              const FirstReading& first)
      : sink_(sink), file_(file), most_(most), hashes_(hashes), first_(&first), same_(hashes) {}

  void digest(LineBatch& batch) const override {
    batch.flags.resize(batch.size());
    batch.hashes.resize(batch.size() / 2);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const std::string_view line = batch.line(i);
      // Most lines of a long list are plain text, with no rule to find.
      const bool worth = !plainly_clean(line) || line.front() == ' ' || line.back() == ' ' ||
                         line.size() == kMarker.size();
      const bool question = i % 2 == 1 && ends_in_question(line);
      batch.flags[i] =
          static_cast<std::uint8_t>((worth ? kWorthALook : 0) | (question ? kEndsInQuestion : 0));
    }
    for (std::size_t k = 0; k < batch.hashes.size(); ++k)
      batch.hashes[k] = joke_hash(batch.line(2 * k), batch.line(2 * k + 1));
    std::vector<std::uint8_t> met(batch.hashes.size());
    if (first_) {
      for (std::size_t k = 0; k < met.size(); ++k) met[k] = hashes_.shared(batch.hashes[k]);
    } else {
      hashes_.add(batch.hashes, met);
    }
    for (std::size_t k = 0; k < met.size(); ++k)
      if (met[k]) batch.flags[2 * k] |= kHashMet;
  }

  void take(const LineBatch& batch) override {
    for (std::uint64_t hash : batch.hashes) fingerprint_ += hash;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const std::size_t index = batch.first + i;
      // Most lines of a long list have nothing to look at: they only move
      // the editor's line on, or add to the lines after the marker.
      if (const std::size_t plain = nothing_to_look_at(batch, i); plain > 0) {
        release();
        if (marker_ && unread_ == 0) first_unread_ = editor_;
        if (marker_) unread_ += plain;
        editor_ += static_cast<int>(plain);
        i += plain - 1;
        continue;
      }
      release();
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

  // Reports what the end of the list decides, once it has been read to
  // `shape`. False when the first reading left findings to a second.
  bool finish(const ListShape& shape) {
    if (stopped_) return false;
    if (first_ && (!same_shape(shape, first_->shape) || fingerprint_ != first_->fingerprint)) {
      release();
      emit({Severity::kError, 0, "the file changed while it was being checked: check it again"});
      flush_misread();
      return true;
    }
    ending(shape);
    return true;
  }

  FirstReading first_reading(const ListShape& shape) const {
    return {shape, out_of_turn_, look_alike_, encoding_.misread(), fingerprint_, reported_};
  }

 private:
  // How many lines from line `i` of `batch` on hold nothing that a rule
  // could find, nor anything the reading of the rest needs: no flag, no
  // NUL byte met or counted, not the list's first line.
  static std::size_t nothing_to_look_at(const LineBatch& batch, std::size_t i) {
    if (!batch.nul_bytes.empty() || batch.first + i == 0) return 0;
    std::size_t end =
        std::min(batch.size(), batch.nul_from - std::min(batch.nul_from, batch.first));
    if (end <= i) return 0;
    const std::uint8_t* flags = batch.flags.data();
    std::size_t at = i;
    // Eight flags at a time.
    for (; at + 8 <= end; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, flags + at, sizeof word);
      if (word != 0) break;
    }
    while (at < end && flags[at] == 0) ++at;
    return at - i;
  }

  static bool same_shape(const ListShape& a, const ListShape& b) {
    return a.line_count == b.line_count && a.marker == b.marker && a.end == b.end &&
           a.ctrl_z == b.ctrl_z && a.ctrl_z_line == b.ctrl_z_line;
  }

  // Whether a list without a marker is read to its end, where the check
  // looks for what its sysop meant as the marker.
  bool read_to_its_end() const {
    const ListShape& shape = first_->shape;
    return !shape.marker && shape.end == ListShape::End::kEndOfFile && !shape.ctrl_z;
  }
  bool out_of_turn(std::size_t index) const {
    return read_to_its_end() && first_->out_of_turn == index;
  }
  bool look_alike(std::size_t index) const {
    return read_to_its_end() && !first_->out_of_turn && first_->look_alike == index;
  }

  // Adds a finding about the line being looked at, worded by `text` only
  // when it is among those shown.
  template <typename Text>
  void add(Severity severity, int line, Text text) {
    if (stopped_) return;
    bool worded = worded_;
    if (severity != Severity::kNote) {
      worded = worded_ = added_ < most_;
      ++added_;
    }
    held_.push_back({severity, line, worded ? std::string(text()) : std::string()});
  }
  // Hands `finding` on, or counts it as handed on by the first reading,
  // with the word on how the list reads before the first message after
  // its line. The limit holds whatever the order in which the findings
  // were added.
  void emit(Finding finding) {
    if (misread_finding_ && finding.severity != Severity::kNote &&
        finding.line > misread_finding_->line) {
      flush_misread();
    }
    if (finding.severity != Severity::kNote) {
      shown_ = emitted_ < most_;
      ++emitted_;
    }
    // A note on the whole file tells how to mend it, and always shows.
    if (!shown_ && !(finding.severity == Severity::kNote && finding.line == 0))
      finding.text.clear();
    if (first_ && reported_ < first_->reported) {
      ++reported_;  // reported by the first reading
      return;
    }
    ++reported_;
    sink_.report(finding);
  }
  void flush_misread() {
    if (!misread_finding_) return;
    Finding finding = std::move(*misread_finding_);
    misread_finding_.reset();
    emit(std::move(finding));
  }
  void release() {
    for (Finding& finding : held_) emit(std::move(finding));
    held_.clear();
  }
  // The first reading meets a line whose findings the rest of the list
  // decides: it reports nothing more.
  void unsure() {
    if (first_) return;
    stopped_ = true;
    held_.clear();
  }

  // Bytes above 0x7F that another code page may read otherwise: the
  // whole list tells, and the second reading names the line where.
  void weigh(std::string_view line, Place at) {
    if (!first_) {
      encoding_.weigh(line, at.line);
      unsure();
    } else if (first_->misread && first_->misread->call == weighed_) {
      misread_finding_ = misread_finding(*first_->misread, line, file_);
    }
    ++weighed_;
  }

  void after_marker(std::uint8_t flags, std::string_view line, Place at) {
    if ((flags & kWorthALook) && trim_blanks(line).empty()) return;
    if (unread_++ == 0) first_unread_ = at.line;
  }

  // Where a joke line is, or looks like, the end-of-list marker.
  void end_of_list(std::string_view line, std::uint8_t flags, Place at) {
    if (!(flags & kWorthALook)) return;
    if (at.index % 2 == 1) {
      if (line != kMarker) return;
      if (!first_) {
        if (!out_of_turn_) out_of_turn_ = at.index;
        unsure();
      } else if (first_->shape.marker) {
        add(Severity::kWarning, at.line, [&] {
          return line_subject(at.index) +
                 " is the end-of-list marker's text, which counts only where a first line is "
                 "due: the board shows it as a joke line";
        });
      } else if (out_of_turn(at.index)) {
        add(Severity::kError, at.line, [&] {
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
      add(Severity::kError, at.line, [&] {
        return quoted(line) + " is not the end-of-list marker \"" + std::string(kMarker) + "\" (" +
               *likeness +
               "): the board shows it as a joke, finds no end of the list, and a run past the "
               "last joke fails with " +
               kPastEnd;
      });
    }
  }

  // What the second reading needs to tell where the pairing breaks.
  void note_pairing(std::string_view line, std::uint8_t flags, Place at) {
    if (!first_blank_ && (flags & kWorthALook) && trim_blanks(line).empty()) first_blank_ = at;
    if (!first_question_ && (flags & kEndsInQuestion)) first_question_ = at;
  }

  // Names the likeliest place where one joke has one line too many or too
  // few, so that the marker ended up in a second line's place.
  void where_pairing_breaks(Place marker) {
    if (first_blank_) {
      add(Severity::kNote, first_blank_->line, [] {
        return "the pairing probably breaks here: an empty line between jokes counts as a joke "
               "line, so every joke from here on is shifted by one line";
      });
    } else if (first_question_) {
      add(Severity::kNote, first_question_->line, [&] {
        return "the pairing probably breaks here or just before: " +
               line_subject(first_question_->index) + " ends with \"?\", like a first line";
      });
    } else {
      add(Severity::kNote, marker.line,
          [] { return "a joke before it has one line too many or too few"; });
    }
  }

  void joke_line(std::string_view line, std::uint8_t flags, std::size_t nuls, Place at,
                 std::size_t lfs) {
    if (stopped_ || (!(flags & kWorthALook) && nuls == 0)) return;
    const std::string subject = line_subject(at.index);
    if (lfs > 0) {
      lf_lines_ = true;
      add(Severity::kError, at.line, [&] {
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
      add(Severity::kWarning, at.line, [&] {
        return subject + " holds " + count_of(static_cast<int>(nuls), "NUL byte", "NUL bytes") +
               ", which reading drops";
      });
    }
    for (const Finding& finding : joke_line_findings(line, at.index % 2 == 0))
      add(finding.severity, at.line, [&] { return subject + " " + finding.text; });
    if (const int shift = blank_ends_shift(line)) {
      add(Severity::kWarning, at.line, [&] {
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
      add(Severity::kWarning, at.line, [&] {
        return subject + " looks like the end-of-list marker \"" + std::string(kMarker) +
               "\" but is not (" + *likeness + "): the board shows it as a joke line";
      });
    }
  }

  // A joke that is the same as one before it, letter case and blanks
  // aside, among those whose hash another joke has.
  void same_joke(std::uint64_t hash, std::string_view first, std::string_view second, Place at,
                 int second_line) {
    const std::size_t joke = at.index / 2;
    if (!first_) {
      unsure();
      return;
    }
    const std::optional<SameJokes::Earlier> earlier =
        same_.earlier(joke, hash, first, second, at.line, second_line);
    if (!earlier) return;
    add(Severity::kWarning, at.line, [&] {
      return "joke " + std::to_string(joke + 1) + " (lines " + std::to_string(at.line) + "-" +
             std::to_string(second_line) + ") is the same as joke " +
             std::to_string(earlier->joke + 1) + " (lines " + std::to_string(earlier->first_line) +
             "-" + std::to_string(earlier->second_line) + "), letter case and blanks aside";
    });
  }

  // What the end of the list decides, in the order of the file with the
  // last line's findings, which are still held.
  void ending(const ListShape& shape) {
    const std::vector<Finding> rest = last_findings(shape);
    for (const Finding& finding : rest) emit(finding);
    flush_misread();
  }

  // The findings still to be reported once the whole list is read.
  std::vector<Finding> last_findings(const ListShape& shape) {
    const std::size_t n = shape.line_count;
    std::vector<Finding> failure;
    if (shape.end == ListShape::End::kFailed) {
      failure.push_back(
          {Severity::kError, shape.opened ? shape.editor_line(n) : 0,
           std::string(shape.opened ? "cannot read the file: " : "cannot open the file: ") +
               shape.failure_text});
      if (!shape.opened || n == 0) return failure;
    } else if (shape.end == ListShape::End::kLineTooLong && !shape.marker) {
      failure.push_back({Severity::kError, shape.editor_line(n),
                         "a line of 32,767 bytes or more: every run that reads it fails with "
                         "\"Illegal function call\"; the rest of the file is not checked"});
    }
    if (n == 0) {
      failure.push_back(
          {Severity::kError, 1,
           shape.ctrl_z
               ? std::string(
                     "the file begins with a Ctrl-Z byte, which ends it: every run fails with ") +
                     kPastEnd
               : std::string("the file is empty: every run fails with ") + kPastEnd});
      return failure;
    }
    std::vector<Finding> rest;
    // A file without a single CR is one line to the board.
    if (shape.lf_alone()) {
      discard_held();
      rest = failure;
      rest.push_back(
          {Severity::kError, 1,
           "the lines end with LF alone, as Unix editors write them, and there is no CR in the "
           "file: the board reads the whole file as one line, so runs show it cut up or fail"});
      rest.push_back({Severity::kNote, 1, convert_hint(file_)});
    } else {
      const std::vector<Finding> end = end_of_list(shape);
      const bool end_first = !end.empty() && end.front().line <= shape.editor_line(n - 1);
      if (end_first) rest.insert(rest.end(), end.begin(), end.end());
      rest.insert(rest.end(), std::make_move_iterator(held_.begin()),
                  std::make_move_iterator(held_.end()));
      held_.clear();
      if (!end_first) rest.insert(rest.end(), end.begin(), end.end());
      if (unread_ > 0) {
        rest.push_back({Severity::kWarning, first_unread_,
                        count_of(static_cast<int>(unread_), "line", "lines") +
                            " after the end-of-list marker " + (unread_ == 1 ? "is" : "are") +
                            " never read: the board stops at the marker"});
      }
      rest.insert(rest.end(), failure.begin(), failure.end());
      if (lf_lines_) rest.push_back({Severity::kNote, 0, convert_hint(file_)});
    }
    // A list of one line can hold a line, as an editor shows it, that
    // looks like the marker and that its mend reads as a joke line.
    if (n == 1 && !shape.marker && only_line_) add_in_line_order(rest, *only_line_);
    return rest;
  }

  // Drops the findings about the last line, which the list as a whole
  // tells otherwise; their messages count no more for the limit.
  void discard_held() {
    for (const Finding& finding : held_)
      if (finding.severity != Severity::kNote) --added_;
    held_.clear();
  }

  // What the end of the list tells of its marker: a marker in the first
  // line leaves no joke; a list read to its end without one gets it at its
  // end, unless a line before was named as what its sysop meant as the
  // marker.
  std::vector<Finding> end_of_list(const ListShape& shape) const {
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
    if (first_ && (first_->out_of_turn || first_->look_alike)) return {};
    const std::size_t last = shape.line_count - 1;
    std::vector<Finding> end{{Severity::kError, shape.editor_line(last),
                              "the list has no end-of-list marker line \"" + std::string(kMarker) +
                                  "\" after its last joke: a run past the last joke fails with " +
                                  kPastEnd + ", and the counter goes on climbing from there"}};
    if (shape.line_count % 2 == 1) {
      end.push_back({Severity::kNote, shape.editor_line(last),
                     line_subject(last) + " is the last line: its joke has no second line"});
    }
    return end;
  }

  FindingSink& sink_;
  const std::string& file_;
  const std::size_t most_;  // messages worded
  SharedHashes& hashes_;
  const FirstReading* first_ = nullptr;  // in the second reading
  SameJokes same_{hashes_};
  bool stopped_ = false;       // the first reading reports nothing more
  std::size_t added_ = 0;      // messages added, by either reading
  bool worded_ = true;         // ... and whether the last was worded
  std::size_t emitted_ = 0;    // messages handed on or counted as such
  bool shown_ = true;          // ... and whether the last was shown
  std::size_t reported_ = 0;   // findings reported, by either reading
  std::vector<Finding> held_;  // about the line last taken
  int editor_ = 1;             // where the next line starts for an editor
  std::optional<std::size_t> marker_;
  std::uint64_t fingerprint_ = 0;
  bool lf_lines_ = false;
  std::size_t unread_ = 0;  // lines after the marker that hold more than blanks
  int first_unread_ = 0;
  std::optional<std::size_t> out_of_turn_;
  std::optional<std::size_t> look_alike_;
  std::optional<Place> first_blank_;
  std::optional<Place> first_question_;
  ListEncoding encoding_;                   // the first reading's weighing
  std::size_t weighed_ = 0;                 // lines weighed so far
  std::optional<Finding> misread_finding_;  // to be reported before the next message after it
  std::optional<Finding> only_line_;        // what lf_marker_finding finds in the first line
};

}  // namespace

ListShape check_list(FileSystem& files, std::string_view name, const std::string& file,
                     FindingSink& sink, std::size_t most, const std::function<void()>& beside) {
  SharedHashes hashes;
  ListChecker first(sink, file, most, hashes);
  const ListShape shape = read_list(files, name, first, {}, beside);
  if (first.finish(shape)) return shape;
  const FirstReading found = first.first_reading(shape);
  ListChecker second(sink, file, most, hashes, found);
  const ListShape again = read_list(files, name, second, {.count_nuls = shape.has_nul_bytes});
  second.finish(again);
  return again;
}

std::string list_summary(const ListShape& shape) {
  const std::string jokes = count_of(static_cast<int>(shape.jokes()), "joke", "jokes");
  if (shape.marker) {
    return jokes + ", end-of-list marker on line " +
           std::to_string(shape.editor_line(*shape.marker));
  }
  return jokes + " and no end-of-list marker";
}

}  // namespace gagwire::admin
