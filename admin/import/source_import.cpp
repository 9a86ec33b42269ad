#include "admin/import/source_import.h"

#include <optional>
#include <set>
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
std::string lines_text(const SourceEntry& entry) {
  if (entry.first_line() == entry.last_line()) return "line " + std::to_string(entry.first_line());
  return "lines " + std::to_string(entry.first_line()) + "-" + std::to_string(entry.last_line());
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

// `entry` as the joke the list gets, in `joke`, or why it is skipped:
// fitted to two lines, "?" written for each character without a form,
// blanks that move a line off its box's centre gone, a joke that would not
// show as written or that `seen` holds already left out.
std::optional<Skip> prepared_joke(const ParsedSource& source, const SourceEntry& entry,
                                  bool replace, JokeHashes& seen, FittedJoke& joke,
                                  std::size_t& replaced) {
  if (std::optional<Skip> skip = skipped_unfitted(source, entry, replace)) return skip;
  joke = fit_joke(source.lines_of(entry), source.format != SourceFormat::kFortune);
  if (joke.kind == FittedJoke::Kind::kSkipped) return Skip{joke.category, joke.reason};
  replaced += replace_no_form(joke.pair.first_line) + replace_no_form(joke.pair.second_line);
  joke.pair.first_line = balanced_blank_ends(joke.pair.first_line);
  joke.pair.second_line = balanced_blank_ends(joke.pair.second_line);
  std::optional<std::string> trouble = why_not_given_back(joke.pair.first_line, true);
  if (!trouble) trouble = why_not_given_back(joke.pair.second_line, false);
  if (trouble) return Skip{"would not show as written", *trouble};
  if (!seen.insert(joke_hash(joke.pair.first_line, joke.pair.second_line))) {
    return Skip{"the same as a joke before it", "it is the same as a joke before it"};
  }
  return std::nullopt;
}

}  // namespace

SourceImport import_source(const std::string& name, const ParsedSource& source, bool replace,
                           bool verbose, JokeHashes& seen, LineStore& jokes,
                           Diagnostics& diagnostics) {
  SourceImport result;
  result.entries = source.entries.size();
  // A fortune file is someone else's collection, most of whose entries do
  // not fit: its skips are counted, and told one by one only on request.
  const bool tell = verbose || source.format != SourceFormat::kFortune;
  const std::string entry_name = entry_word(source.format, 1);
  for (const SourceEntry& entry : source.entries) {
    FittedJoke joke;
    if (std::optional<Skip> skip =
            prepared_joke(source, entry, replace, seen, joke, result.replaced)) {
      ++result.skipped[skip->category];
      if (tell || skip->always) {
        diagnostics.report(
            name, {Severity::kWarning, entry.first_line(),
                   "skipped the " + entry_name + " on " + lines_text(entry) + ": " + skip->reason});
      }
      continue;
    }
    if (joke.kind == FittedJoke::Kind::kWrapped || joke.kind == FittedJoke::Kind::kSplit) {
      ++(joke.kind == FittedJoke::Kind::kSplit ? result.split : result.wrapped);
      if (tell) {
        diagnostics.report(name, {Severity::kNote, entry.first_line(),
                                  "set the " + entry_name + " on " + lines_text(entry) +
                                      " on two lines: " + quoted(joke.pair.first_line, 80) + " / " +
                                      quoted(joke.pair.second_line, 80)});
      }
    }
    jokes.push_back(joke.pair.first_line);
    jokes.push_back(joke.pair.second_line);
    ++result.taken;
    result.plain_forms += source.plain_forms_in(entry);
  }
  return result;
}

std::string import_summary(const std::string& name, const ParsedSource& source,
                           const SourceImport& result) {
  std::string text = name + ": " + std::to_string(result.entries) + " " +
                     entry_word(source.format, result.entries) + ": " +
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
