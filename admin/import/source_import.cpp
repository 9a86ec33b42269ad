#include "admin/import/source_import.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "admin/encoding/utf8.h"
#include "admin/import/given_back.h"
#include "admin/import/joke_fitting.h"
#include "admin/list/joke_identity.h"
#include "admin/list/line_rules.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"
#include "platform/utf8_encoding.h"
#include "textio/hex_text.h"

namespace gagwire::admin {
namespace {

std::string entry_word(SourceFormat format, std::size_t count) {
  switch (format) {
    case SourceFormat::kFortune:
      return count == 1 ? "fortune entry" : "fortune entries";
    case SourceFormat::kList:
      return count == 1 ? "joke" : "jokes";
    default:
      return count == 1 ? "paragraph" : "paragraphs";
  }
}

// "line 4", "lines 8-9".
std::string lines_text(int first, int last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + "-" + std::to_string(last);
}

// What a line holds that code page 437 has no form for, and what to do.
std::string unmapped_text(const Unmapped& character, Encoding encoding) {
  const std::string line = "line " + std::to_string(character.line);
  if (character.code == 0xFFFD && character.character != "\xEF\xBF\xBD") {
    std::string bytes;
    for (char c : character.character) {
      if (!bytes.empty()) bytes += ' ';
      bytes += byte_text(static_cast<unsigned char>(c));
    }
    return line + " holds the byte " + bytes + ", which is not " +
           std::string(encoding_text(encoding)) +
           "; give --from=ENCODING to read the source as what it is, or --replace to write "
           "\"?\" in its place";
  }
  return line + " holds " + quoted_utf8(encode_utf8(character.code)) + " (" +
         code_point_name(character.code) +
         "), which code page 437 has no form for; give --replace to write \"?\" in its place";
}

// Writes "?" for each character without a form; returns how many.
std::size_t replace_no_form(std::string& line) {
  // One byte replaces one byte, so a line that was fitted to its box still fits.
  std::size_t count = 0;
  for (char& c : line) {
    if (c != kNoForm) continue;
    c = '?';
    ++count;
  }
  return count;
}

// Why an entry is skipped: in short, for counting, and in full, for its
// message, which is given for a fortune file too when `always`.
struct Skip {
  std::string category;
  std::string reason;
  bool always = false;
};

// Why `entry` cannot be taken before its words are fitted: a character
// without any form, or a list's joke that ends before its second line.
std::optional<Skip> skipped_unfitted(const ParsedSource& source, const SourceEntry& entry,
                                     bool replace) {
  if (const Unmapped* unmapped = source.unmapped_in(entry); unmapped && !replace) {
    // One message for the entry, however many such characters it holds:
    // the sysop decides once whether "?" will do.
    return Skip{"a character code page 437 cannot show",
                unmapped_text(*unmapped, source.encoding.encoding), true};
  }
  if (source.format == SourceFormat::kList && entry.end - entry.begin == 1) {
    const std::optional<std::string> likeness = marker_likeness(source.line(entry.begin));
    return Skip{"no second line",
                likeness ? "it looks like the end-of-list marker, but is not (" + *likeness + ")"
                         : std::string("the list ends before its second line")};
  }
  return std::nullopt;
}

// `entry` fitted to two lines as the list gets them, "?" written for each
// character without a form (counted in `replaced`) and blanks that move a
// line off its box's centre gone; or skipped, with why.
// `lines` is room for the entry's lines.
FittedJoke joke_of(const ParsedSource& source, const SourceEntry& entry,
                   std::vector<std::string>& lines, std::size_t& replaced) {
  source.lines_of(entry, lines);
  FittedJoke joke = fit_joke(lines, source.format != SourceFormat::kFortune);
  if (joke.kind == FittedJoke::Kind::kSkipped) return joke;
  replaced += replace_no_form(joke.pair.first_line) + replace_no_form(joke.pair.second_line);
  for (std::string* line : {&joke.pair.first_line, &joke.pair.second_line})
    if (blank_ends_shift(*line) != 0) *line = balanced_blank_ends(*line);
  return joke;
}

// What became of an entry before it is compared with the jokes before it.
struct EntryOutcome {
  int first_line = 0;
  int last_line = 0;
  std::optional<Skip> skip;
  FittedJoke::Kind kind = FittedJoke::Kind::kKept;
  std::uint64_t hash = 0;    // of the joke, where it is not skipped
  std::size_t replaced = 0;  // "?" written in it
  std::size_t plain_forms = 0;
  std::string note;  // that it was set on two lines, where that is told
};

// A part of a source with each of its entries fitted.
struct PartOutcome {
  SourceFormat format = SourceFormat::kParagraphs;
  SourceReading reading;
  std::vector<EntryOutcome> entries;
};

// Whether the skips and settings of a source in `format` are told one by
// one: a fortune file is someone else's collection, most of whose entries
// do not fit, so its skips are counted, and told only on request.
bool tells_each(SourceFormat format, bool verbose) {
  return verbose || format != SourceFormat::kFortune;
}

// A source's entries in batches, each fitted on a thread at a time: a
// piece of the source's plan each, or, for a source read whole, runs of
// its entries, so that what is in flight stays small however long it is.
class EntryBatches final {
 public:
  explicit EntryBatches(const SourcePlan& plan) : plan_(plan) {
    if (plan.read_whole()) whole_ = plan.read(0);
  }

  std::size_t count() const {
    if (!whole_) return plan_.parts();
    return std::max<std::size_t>(1, (whole_->entries.size() + kRun - 1) / kRun);
  }

  // Batch `k`: the lines it is read from, which a piece is read into
  // `room` for, and the range of their entries it holds.
  struct Batch {
    const ParsedSource& source;
    std::size_t begin;
    std::size_t end;
  };
  Batch batch(std::size_t k, std::optional<ParsedSource>& room) const {
    if (whole_) return {*whole_, k * kRun, std::min(whole_->entries.size(), (k + 1) * kRun)};
    room = plan_.read(k);
    return {*room, 0, room->entries.size()};
  }

 private:
  static constexpr std::size_t kRun = 1024;

  const SourcePlan& plan_;
  std::optional<ParsedSource> whole_;
};

// Batch `k`, each entry fitted as far as it can be alone: all but the
// comparison with the jokes before it.
PartOutcome part_outcome(const EntryBatches& batches, std::size_t k, bool replace, bool verbose) {
  std::optional<ParsedSource> room;
  const EntryBatches::Batch batch = batches.batch(k, room);
  const ParsedSource& source = batch.source;
  PartOutcome part;
  part.format = source.format;
  if (k == 0) part.reading = {source.encoding, source.controls, source.backspaces, source.problems};
  const bool tell = tells_each(source.format, verbose);
  const std::string entry_name = entry_word(source.format, 1);
  part.entries.reserve(batch.end - batch.begin);
  std::vector<std::string> lines;
  for (std::size_t i = batch.begin; i < batch.end; ++i) {
    const SourceEntry& entry = source.entries[i];
    EntryOutcome& outcome = part.entries.emplace_back();
    outcome.first_line = source.first_line(entry);
    outcome.last_line = source.last_line(entry);
    if ((outcome.skip = skipped_unfitted(source, entry, replace))) continue;
    const FittedJoke joke = joke_of(source, entry, lines, outcome.replaced);
    if (joke.kind == FittedJoke::Kind::kSkipped) {
      outcome.skip = Skip{joke.category, joke.reason};
      continue;
    }
    std::optional<std::string> trouble = why_not_given_back(joke.pair.first_line, true);
    if (!trouble) trouble = why_not_given_back(joke.pair.second_line, false);
    if (trouble) {
      outcome.skip = Skip{"would not show as written", *trouble};
      continue;
    }
    outcome.kind = joke.kind;
    outcome.hash = joke_hash(joke.pair.first_line, joke.pair.second_line);
    outcome.plain_forms = source.plain_forms_in(entry);
    if (tell &&
        (joke.kind == FittedJoke::Kind::kWrapped || joke.kind == FittedJoke::Kind::kSplit)) {
      outcome.note = "set the " + entry_name + " on " +
                     lines_text(outcome.first_line, outcome.last_line) +
                     " on two lines: " + quoted(joke.pair.first_line, 80) + " / " +
                     quoted(joke.pair.second_line, 80);
    }
  }
  return part;
}

// Parts in flight beyond the one taken, for each worker: enough that none
// waits for the taking thread, few enough that their bytes cost little.
constexpr std::size_t kPartsAhead = 4;

}  // namespace

SourceImport import_source(const std::string& name, const SourcePlan& plan, bool replace,
                           bool verbose, JokeHashes& seen, Diagnostics& diagnostics,
                           const std::function<void(const SourceReading&)>& tell_reading,
                           unsigned most_workers) {
  SourceImport result;
  const EntryBatches batches(plan);
  std::vector<std::optional<PartOutcome>> parts(batches.count());
  result.taken_in_part.resize(batches.count());
  const auto take = [&](std::size_t k) {
    const PartOutcome part = std::move(*parts[k]);
    parts[k].reset();
    if (k == 0) {
      result.format = part.format;
      tell_reading(part.reading);
    }
    const bool tell = tells_each(part.format, verbose);
    const std::string entry_name = entry_word(part.format, 1);
    result.entries += part.entries.size();
    std::vector<bool>& taken = result.taken_in_part[k];
    taken.resize(part.entries.size());
    for (std::size_t i = 0; i < part.entries.size(); ++i) {
      const EntryOutcome& entry = part.entries[i];
      result.replaced += entry.replaced;
      std::optional<Skip> skip = entry.skip;
      if (!skip && !seen.insert(entry.hash))
        skip = Skip{"the same as a joke before it", "it is the same as a joke before it"};
      if (skip) {
        ++result.skipped[skip->category];
        if (tell || skip->always) {
          diagnostics.report(
              name, {Severity::kWarning, entry.first_line,
                     "skipped the " + entry_name + " on " +
                         lines_text(entry.first_line, entry.last_line) + ": " + skip->reason});
        }
        continue;
      }
      if (entry.kind == FittedJoke::Kind::kWrapped || entry.kind == FittedJoke::Kind::kSplit) {
        ++(entry.kind == FittedJoke::Kind::kSplit ? result.split : result.wrapped);
        if (!entry.note.empty())
          diagnostics.report(name, {Severity::kNote, entry.first_line, entry.note});
      }
      taken[i] = true;
      ++result.taken;
      result.plain_forms += entry.plain_forms;
    }
  };
  const std::size_t workers = most_workers == 0 ? 1 : most_workers;
  work_in_order(
      batches.count(), kPartsAhead * workers,
      [&](std::size_t k) { parts[k] = part_outcome(batches, k, replace, verbose); }, take,
      most_workers);
  return result;
}

void write_taken(const SourcePlan& plan, const SourceImport& result,
                 const std::function<void(std::string_view)>& put, unsigned most_workers) {
  const EntryBatches batches(plan);
  std::vector<std::string> bytes(batches.count());
  const auto work = [&](std::size_t k) {
    const std::vector<bool>& taken = result.taken_in_part[k];
    if (std::find(taken.begin(), taken.end(), true) == taken.end()) return;
    std::optional<ParsedSource> room;
    const EntryBatches::Batch batch = batches.batch(k, room);
    std::string& out = bytes[k];
    // The entries' lines, and two bytes for each line's end.
    const ParsedSource& source = batch.source;
    const std::size_t first = source.entries[batch.begin].begin;
    const std::size_t last = source.entries[batch.end - 1].end;
    out.reserve(source.line_ends[last - 1] - (first == 0 ? 0 : source.line_ends[first - 1]) +
                2 * (last - first));
    std::vector<std::string> lines;
    for (std::size_t i = batch.begin; i < batch.end; ++i) {
      if (!taken[i - batch.begin]) continue;
      std::size_t replaced = 0;
      const FittedJoke joke = joke_of(batch.source, batch.source.entries[i], lines, replaced);
      out.append(joke.pair.first_line).append("\r\n");
      out.append(joke.pair.second_line).append("\r\n");
    }
  };
  const auto take = [&](std::size_t k) {
    put(bytes[k]);
    std::string().swap(bytes[k]);
  };
  const std::size_t workers = most_workers == 0 ? 1 : most_workers;
  work_in_order(batches.count(), kPartsAhead * workers, work, take, most_workers);
}

std::string import_summary(const std::string& name, const SourceImport& result) {
  std::string text = name + ": " + std::to_string(result.entries) + " " +
                     entry_word(result.format, result.entries) + ": " +
                     std::to_string(result.taken) + " taken";
  std::vector<std::string> set;
  if (result.wrapped > 0) set.push_back(std::to_string(result.wrapped) + " set on two lines anew");
  if (result.split > 0) {
    set.push_back(count_of(static_cast<int>(result.split), "one-line joke", "one-line jokes") +
                  " set on two lines");
  }
  if (!set.empty()) text += " (" + set[0] + (set.size() > 1 ? ", " + set[1] : "") + ")";
  std::size_t skipped = 0;
  for (const auto& [reason, count] : result.skipped) skipped += count;
  if (skipped > 0) {
    text += ", " + std::to_string(skipped) + " skipped (";
    bool first = true;
    for (const auto& [category, count] : result.skipped) {
      if (!first) text += ", ";
      text += std::to_string(count) + " " + category;
      first = false;
    }
    text += ")";
  }
  if (result.plain_forms > 0) {
    text += ", " + count_of(static_cast<int>(result.plain_forms), "character", "characters") +
            " given plain forms";
  }
  if (result.replaced > 0) {
    text += ", " + count_of(static_cast<int>(result.replaced), "character", "characters") +
            " written as \"?\"";
  }
  return text;
}

}  // namespace gagwire::admin
