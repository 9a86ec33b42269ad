/*
 * Turns the entries of a parsed source into joke pairs, and words a summary of the outcome.
 * import_source sends each entry through fit_joke and then line_trouble; an entry refused by
 * either is skipped and counted by category before its characters are looked at. In the entries
 * that are left, characters without a code page 437 form are counted or reported as errors,
 * depending on `replace`. import_summary reads the counts that import_source filled, so it needs
 * the result made from the same source.
 */
#include "admin/source_import.h"

#include <optional>
#include <set>
#include <utility>

#include "admin/joke_fitting.h"
#include "admin/line_rules.h"
#include "admin/shown_text.h"
#include "admin/utf8.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

// Why `line` would not check clean, in the words check uses, or would not
// come back from export; nothing when all is well.
std::optional<std::string> line_trouble(const std::string& line, bool first_line) {
  // The exact marker is tested first, so it gets its own message rather than the looser likeness
  // one below.
  if (line == kEndOfListMarker) return "a line is the end-of-list marker's text";
  // Exported, such a line would make the text read as fortune entries.
  if (line == "%") return "a line holds only \"%\", which parts fortune entries";
  const std::vector<Finding> findings = joke_line_findings(line, first_line);
  if (!findings.empty()) {
    return (first_line ? "its first line " : "its second line ") + findings.front().text;
  }
  if (std::optional<std::string> likeness = marker_likeness(line)) {
    return "a line looks like the end-of-list marker (" + *likeness + ")";
  }
  return std::nullopt;
}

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
  if (entry.first_line == entry.last_line) return "line " + std::to_string(entry.first_line);
  return "lines " + std::to_string(entry.first_line) + "-" + std::to_string(entry.last_line);
}

}  // namespace

// Returns the pairs in source order. An entry whose characters were reported as errors is still
// among them, and the result holds no count of such errors: they show in `diagnostics` alone.
SourceImport import_source(const std::string& name, const ParsedSource& source, bool replace,
                           bool verbose, Diagnostics& diagnostics) {
  SourceImport result;
  result.entries = source.entries.size();
  // A fortune file is someone else's collection, most of whose entries do
  // not fit: its skips are counted, and told one by one only on request.
  const bool tell = verbose || source.format != SourceFormat::kFortune;
  for (const SourceEntry& entry : source.entries) {
    FittedJoke joke = fit_joke(entry.lines, source.format != SourceFormat::kFortune);
    std::optional<std::string> trouble;
    if (joke.kind != FittedJoke::Kind::kSkipped) {
      trouble = line_trouble(joke.pair.first_line, true);
      // The second line is tested only when the first one passed, so `trouble` holds the earlier
      // problem.
      if (!trouble) trouble = line_trouble(joke.pair.second_line, false);
    }
    if (joke.kind == FittedJoke::Kind::kSkipped || trouble) {
      const std::string reason = trouble ? *trouble : joke.reason;
      // Trouble found by line_trouble goes under one shared category, and its exact reason is told
      // in the warning; refusals by fit_joke keep the category that came with them.
      ++result.skipped[trouble ? "would not show as written" : joke.category];
      if (tell) {
        diagnostics.report(name, {Severity::kWarning, entry.first_line,
                                  "skipped the " + entry_word(source.format, 1) + " on " +
                                      lines_text(entry) + ": " + reason});
      }
      continue;
    }
    std::set<std::pair<int, std::string>> told;
    for (const Unmapped& character : entry.unmapped) {
      if (replace) {
        // The "?" is already in the text from parsing, so nothing is changed here. Each occurrence
        // counts, repeats on one line too.
        ++result.replaced;
        continue;
      }
      // Each character once for each line it stands on.
      if (!told.insert({character.line, character.character}).second) continue;
      std::string what;
      // Code 0 leaves no code point to name, so the byte itself is quoted; the other control
      // characters are told by their code point alone.
      if (character.code == 0) {
        what = "the control byte " + quoted(character.character);
      } else if (character.code < 0x20 || (character.code >= 0x7F && character.code <= 0x9F)) {
        what = "the control character " + code_point_name(character.code);
      } else {
        what = quoted_utf8(character.character) + " (" + code_point_name(character.code) + ")";
      }
      diagnostics.report(name, {Severity::kError, character.line,
                                what + " has no form in code page 437; give --replace to "
                                       "write \"?\" in its place"});
    }
    if (joke.kind == FittedJoke::Kind::kWrapped) {
      ++result.wrapped;
      if (tell) {
        diagnostics.report(name,
                           {Severity::kNote, entry.first_line,
                            "set the " + entry_word(source.format, 1) + " on " + lines_text(entry) +
                                " on two lines: " + quoted(joke.pair.first_line, 80) + " / " +
                                quoted(joke.pair.second_line, 80)});
      }
    }
    // The pair is moved out last, since the note above still quotes it.
    result.jokes.push_back(std::move(joke.pair));
  }
  return result;
}

std::string import_summary(const std::string& name, const ParsedSource& source,
                           const SourceImport& result) {
  // Builds, for example, "a.txt: 12 jokes: 9 taken (2 set on two lines anew), 3 skipped (3 would
  // not show as written)". The parts for wrapped, skipped and replaced are left out when their
  // count is 0.
  std::string text = name + ": " + std::to_string(result.entries) + " " +
                     entry_word(source.format, result.entries) + ": " +
                     std::to_string(result.jokes.size()) + " taken";
  if (result.wrapped > 0) text += " (" + std::to_string(result.wrapped) + " set on two lines anew)";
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
  if (result.replaced > 0) {
    text += ", " + count_of(static_cast<int>(result.replaced), "character", "characters") +
            " written as \"?\"";
  }
  return text;
}

}  // namespace gagwire::admin
