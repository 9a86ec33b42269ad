#include "admin/list/list_rules.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "admin/list/foreign_text_rules.h"
#include "admin/list/joke_identity.h"
#include "admin/list/line_rules.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

constexpr char kPastEnd[] = "\"Input past end of file\"";

bool is_blank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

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

// The jokes whose hash another joke shares, from `hashes`, the joke_hash
// of each of the first `jokes` jokes in order (used up): each as a word of
// its hash's high bits over its number in the low `index_bits`, sorted, so
// that the jokes of one hash stand together in their order. The words go
// first into groups by their top bits, each small enough to stay in the
// cache while a table of its hashes finds any that meet; on ten million
// jokes a sort of every word would take several passes over memory, and
// only groups where hashes meet are sorted.
std::vector<std::uint64_t> shared_hashes(std::deque<std::uint64_t>& hashes, std::size_t jokes,
                                         int index_bits) {
  const std::uint64_t hash_bits = ~((std::uint64_t{1} << index_bits) - 1);
  // From 2,048 to 4,096 words a group, and no more than 2,048 groups
  // (larger ones on lists of over eight million jokes), which a pass fills a few
  // at a time.
  const int group_bits = std::min(11, static_cast<int>(std::bit_width(jokes >> 12)));
  const auto group_of = [group_bits](std::uint64_t word) -> std::size_t {
    return group_bits == 0 ? 0 : static_cast<std::size_t>(word >> (64 - group_bits));
  };
  std::vector<std::size_t> starts((std::size_t{1} << group_bits) + 1, 0);
  auto hash = hashes.begin();
  for (std::size_t joke = 0; joke < jokes; ++joke, ++hash) ++starts[group_of(*hash) + 1];
  for (std::size_t g = 1; g < starts.size(); ++g) starts[g] += starts[g - 1];
  // Every word is written below before it is read.
  const auto words = std::make_unique_for_overwrite<std::uint64_t[]>(jokes);
  std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
  hash = hashes.begin();
  for (std::size_t joke = 0; joke < jokes; ++joke, ++hash) {
    words[next[group_of(*hash)]++] = (*hash & hash_bits) | joke;
  }
  hashes = {};

  std::size_t largest = 0;
  for (std::size_t g = 0; g + 1 < starts.size(); ++g)
    largest = std::max(largest, starts[g + 1] - starts[g]);
  // Each slot holds 1 + the place in its group of a word with the hash that
  // leads to it, or 0; the table is never more than half full.
  std::vector<std::uint32_t> slots(std::bit_ceil(2 * largest + 1));
  std::size_t kept = 0;
  for (std::size_t g = 0; g + 1 < starts.size(); ++g) {
    std::uint64_t* const group = words.get() + starts[g];
    const std::size_t size = starts[g + 1] - starts[g];
    if (size < 2) continue;
    const int table_bits = static_cast<int>(std::bit_width(2 * size));
    const std::size_t table_mask = (std::size_t{1} << table_bits) - 1;
    std::fill_n(slots.begin(), table_mask + 1, 0);
    bool met = false;
    for (std::size_t i = 0; i < size && !met; ++i) {
      const std::uint64_t bits = group[i] & hash_bits;
      // The group's words share their top bits; a multiple mixes the rest.
      for (auto at = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> (64 - table_bits));;
           at = (at + 1) & table_mask) {
        if (slots[at] == 0) {
          slots[at] = static_cast<std::uint32_t>(i + 1);
          break;
        }
        if ((group[slots[at] - 1] & hash_bits) == bits) {
          met = true;
          break;
        }
      }
    }
    if (!met) continue;
    std::uint64_t* const group_end = group + size;
    std::sort(group, group_end);
    // The runs of one hash move down to the words kept, which never reach
    // past the group being read.
    for (std::uint64_t* run = group; run != group_end;) {
      std::uint64_t* run_end = run + 1;
      while (run_end != group_end && (*run_end & hash_bits) == (*run & hash_bits)) ++run_end;
      if (run_end - run > 1) {
        kept = static_cast<std::size_t>(std::copy(run, run_end, words.get() + kept) - words.get());
      }
      run = run_end;
    }
  }
  return std::vector<std::uint64_t>(words.get(), words.get() + kept);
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
    if (scan_.lines.size() != 1 || lf_count(scan_.lines[0]) == 0 || scan_.marker) return false;
    if (scan_.end == ListScan::End::kLineTooLong) return false;
    add(Severity::kError, 1,
        "the lines end with LF alone, as Unix editors write them, and there is no CR in the "
        "file: the board reads the whole file as one line, so runs show it cut up or fail");
    add(Severity::kNote, 1, convert_hint(file_));
    return true;
  }

  void end_of_list() {
    if (scan_.marker && *scan_.marker == 0) {
      add(Severity::kError, 1,
          "the list holds no joke: its first line is the end-of-list marker, and every run "
          "fails with " +
              std::string(kPastEnd));
      return;
    }
    if (scan_.marker) {
      // The marker's text where a second line is due is only a joke line.
      for (std::size_t i = 1; i < *scan_.marker; i += 2) {
        if (scan_.lines[i] == kEndOfListMarker) {
          add(Severity::kWarning, line_of(i),
              line_subject(i) +
                  " is the end-of-list marker's text, which counts only where a "
                  "first line is due: the board shows it as a joke line");
        }
      }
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
    for (std::size_t i = 1; i < scan_.lines.size(); i += 2) {
      if (scan_.lines[i] == kEndOfListMarker) {
        add(Severity::kError, line_of(i),
            "the end-of-list marker stands where " + line_subject(i) +
                " is due, after an odd number of lines: the board shows it as a joke line, "
                "finds no end of the list, and a run past the last joke fails with " +
                kPastEnd);
        where_pairing_breaks(i);
        handled_.insert(i);
        return;
      }
    }
    for (std::size_t i = 0; i < scan_.lines.size(); i += 2) {
      if (std::optional<std::string> likeness = marker_likeness(scan_.lines[i])) {
        add(Severity::kError, line_of(i),
            quoted(scan_.lines[i]) + " is not the end-of-list marker \"" +
                std::string(kEndOfListMarker) + "\" (" + *likeness +
                "): the board shows it as a joke, finds no end of the list, and a run past "
                "the last joke fails with " +
                kPastEnd);
        handled_.insert(i);
        return;
      }
    }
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

  // Names the likeliest place where one joke has one line too many or too
  // few, so that the marker ended up in a second line's place.
  void where_pairing_breaks(std::size_t marker_index) {
    for (std::size_t i = 0; i < marker_index; ++i) {
      if (scan_.lines[i].empty() || is_blank(scan_.lines[i])) {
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

  // How many low bits of a word of shared_hashes() hold the joke's number.
  int joke_index_bits() const {
    return std::max(1, static_cast<int>(std::bit_width(joke_end_ / 2)));
  }
  std::uint64_t joke_index_mask() const { return (std::uint64_t{1} << joke_index_bits()) - 1; }

  // Jokes that are the same, letter case and blanks aside: equal keys
  // have equal hashes, and the keys themselves are made only for jokes
  // whose hashes meet.
  void duplicates() {
    const std::uint64_t index_mask = joke_index_mask();
    const std::vector<std::uint64_t> words =
        shared_hashes(digests_.joke_hashes(), joke_end_ / 2, joke_index_bits());
    const auto key = [this](std::uint64_t word, std::uint64_t mask) {
      const std::size_t joke = word & mask;
      return joke_key(scan_.lines[2 * joke], scan_.lines[2 * joke + 1]);
    };
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // later joke, the first like it
    for (std::size_t i = 0; i < words.size();) {
      std::size_t end = i + 1;
      while (end < words.size() && (words[end] & ~index_mask) == (words[i] & ~index_mask)) ++end;
      for (std::size_t k = i + 1; k < end; ++k) {
        const std::string later = key(words[k], index_mask);
        for (std::size_t j = i; j < k; ++j) {
          if (key(words[j], index_mask) == later) {
            pairs.push_back({words[k] & index_mask, words[j] & index_mask});
            break;
          }
        }
      }
      i = end;
    }
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [later, first] : pairs) {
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
      if (is_blank(scan_.lines[i])) continue;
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

void LineDigests::line_read(std::size_t index, std::string_view line) {
  // Most lines of a long list are plain text, with no rule to find.
  const bool worth = !plainly_clean(line) || line.front() == ' ' || line.back() == ' ' ||
                     line.size() == std::string_view(kEndOfListMarker).size();
  if (index % 64 == 0) worth_a_look_.push_back(0);
  worth_a_look_.back() |= std::uint64_t{worth} << index % 64;
  lines_ = index + 1;
  if (index % 2 == 0) {
    first_line_ = line;
  } else {
    joke_hashes_.push_back(joke_hash(first_line_, line));
  }
}

std::size_t LineDigests::next_worth_a_look(std::size_t index) const {
  std::size_t word = index / 64;
  if (word >= worth_a_look_.size()) return lines_;
  std::uint64_t bits = worth_a_look_[word] & (~std::uint64_t{0} << index % 64);
  while (bits == 0) {
    if (++word == worth_a_look_.size()) return lines_;
    bits = worth_a_look_[word];
  }
  return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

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
