#include "admin/import/source_import.h"

#include <optional>
#include <set>
#include <utility>

#include "admin/encoding/utf8.h"
#include "admin/import/joke_fitting.h"
#include "admin/list/joke_identity.h"
#include "admin/list/line_rules.h"
#include "admin/list/shown_text.h"
#include "app/joke_selection.h"
#include "platform/utf8_encoding.h"
#include "textio/hex_text.h"

namespace gagwire::admin {
namespace {

// Why `line` would not check clean, in the words check uses, or would not
// come back from export; nothing when all is well.
std::optional<std::string> line_trouble(const std::string& line, bool first_line) {
  if (line == kEndOfListMarker) return "a line is the end-of-list marker's text";
  // Exported, such a line would make the text read as fortune entries.
  if (line == "%") return "a line holds only \"%\", which parts fortune entries";
  const std::vector<Finding> findings = joke_line_findings(line, first_line, false);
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

}  // namespace

SourceImport import_source(const std::string& name, const ParsedSource& source, bool replace,
                           bool verbose, JokeHashes& seen, LineStore& jokes,
                           Diagnostics& diagnostics) {
  SourceImport result;
  result.entries = source.entries.size();
  // A fortune file is someone else's collection, most of whose entries do
  // not fit: its skips are counted, and told one by one only on request.
  const bool tell = verbose || source.format != SourceFormat::kFortune;
  for (const SourceEntry& entry : source.entries) {
    const auto skip = [&](const std::string& category, const std::string& reason, bool always) {
      ++result.skipped[category];
      if (tell || always) {
        diagnostics.report(name, {Severity::kWarning, entry.first_line(),
                                  "skipped the " + entry_word(source.format, 1) + " on " +
                                      lines_text(entry) + ": " + reason});
      }
    };
    const Unmapped* unmapped = source.unmapped_in(entry);
    if (unmapped && !replace) {
      // One message for the entry, however many such characters it holds:
      // the sysop decides once whether "?" will do.
      skip("a character code page 437 cannot show",
           unmapped_text(*unmapped, source.encoding.encoding), true);
      continue;
    }
    FittedJoke joke = fit_joke(source.lines_of(entry), source.format != SourceFormat::kFortune);
    if (joke.kind == FittedJoke::Kind::kSkipped) {
      skip(joke.category, joke.reason, false);
      continue;
    }
    result.replaced +=
        replace_no_form(joke.pair.first_line) + replace_no_form(joke.pair.second_line);
    // Blanks that would move a line off the centre of its box go.
    joke.pair.first_line = balanced_blank_ends(joke.pair.first_line);
    joke.pair.second_line = balanced_blank_ends(joke.pair.second_line);
    std::optional<std::string> trouble = line_trouble(joke.pair.first_line, true);
    if (!trouble) trouble = line_trouble(joke.pair.second_line, false);
    if (trouble) {
      skip("would not show as written", *trouble, false);
      continue;
    }
    if (!seen.insert(joke_hash(joke.pair.first_line, joke.pair.second_line))) {
      skip("the same as a joke before it", "it is the same as a joke before it", false);
      continue;
    }
    if (joke.kind == FittedJoke::Kind::kWrapped) {
      ++result.wrapped;
      if (tell) {
        diagnostics.report(name,
                           {Severity::kNote, entry.first_line(),
                            "set the " + entry_word(source.format, 1) + " on " + lines_text(entry) +
                                " on two lines: " + quoted(joke.pair.first_line, 80) + " / " +
                                quoted(joke.pair.second_line, 80)});
      }
    }
    jokes.push_back(joke.pair.first_line);
    jokes.push_back(joke.pair.second_line);
    ++result.taken;
  }
  return result;
}

std::string import_summary(const std::string& name, const ParsedSource& source,
                           const SourceImport& result) {
  std::string text = name + ": " + std::to_string(result.entries) + " " +
                     entry_word(source.format, result.entries) + ": " +
                     std::to_string(result.taken) + " taken";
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
