/*
 * Parses the bytes of a text into joke entries in code page 437. parse_source takes off a byte
 * order mark, cuts at Ctrl-Z and picks one encoding for the whole text; then it converts the text
 * line by line, settles the format and groups the lines. Detection and grouping work on converted
 * lines, so a tab already counts as a blank there. Characters without a form travel with their
 * line into the entry that takes it.
 */
#include "admin/text_source.h"

#include "admin/cp437_encoding.h"
#include "admin/utf8.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFortuneSeparator = "%";
constexpr char kNoBreakSpace = '\xFF';
constexpr char kCtrlZ = 0x1A;

// The views point into `bytes`, which must outlive them. CR LF counts as one line end, so
// "a\r\n\rb" gives "a", "" and "b". A line end that closes the text adds no empty line after it.
std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n' && bytes[i] != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// `raw` in code page 437; what has no form there is listed in `unmapped`.
std::string convert_line(std::string_view raw, bool utf8, int number,
                         std::vector<Unmapped>& unmapped) {
  std::string line;
  while (!raw.empty()) {
    if (raw[0] == '\t') {
      line += ' ';
      raw.remove_prefix(1);
      continue;
    }
    if (!utf8) {
      // Made unsigned because plain char may be signed, and bytes from 0x80 up would then compare
      // as less than 0x20.
      const auto byte = static_cast<unsigned char>(raw[0]);
      if (byte < 0x20 || byte == 0x7F) {
        unmapped.push_back({number, std::string(1, raw[0]), 0});
        line += '?';
      } else {
        // A no-break space in code page 437 becomes a plain one, as from UTF-8.
        line += raw[0] == kNoBreakSpace ? ' ' : raw[0];
      }
      raw.remove_prefix(1);
      continue;
    }
    // The dereference relies on the whole text having passed is_utf8. Lines are cut at ASCII
    // bytes, so no sequence is split and each line is valid too.
    const Utf8Char next = *decode_utf8(raw);
    // Control characters never reach the lookup, so they become "?" whatever cp437_form would give
    // for them.
    std::optional<std::string> form = is_control(next.code) ? std::nullopt : cp437_form(next.code);
    if (form) {
      line += *form;
    } else {
      unmapped.push_back({number, std::string(raw.substr(0, next.length)), next.code});
      line += '?';
    }
    raw.remove_prefix(next.length);
  }
  return line;
}

struct ConvertedLine {
  std::string text;
  std::vector<Unmapped> unmapped;
};

// Looks from the back for the last line that is not blank, so blank lines after the marker do not
// matter. The marker goes before "%": a list that holds a "%" line is still a list.
SourceFormat detect_format(const std::vector<ConvertedLine>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (is_blank_line(line->text)) continue;
    if (line->text == kEndOfListMarker) return SourceFormat::kList;
    break;
  }
  for (const ConvertedLine& line : lines)
    if (line.text == kFortuneSeparator) return SourceFormat::kFortune;
  return SourceFormat::kParagraphs;
}

SourceEntry entry_of(const std::vector<ConvertedLine>& lines, std::size_t begin, std::size_t end) {
  SourceEntry entry;
  entry.first_line = static_cast<int>(begin) + 1;
  entry.last_line = static_cast<int>(end);
  for (std::size_t i = begin; i < end; ++i) {
    entry.lines.push_back(lines[i].text);
    entry.unmapped.insert(entry.unmapped.end(), lines[i].unmapped.begin(), lines[i].unmapped.end());
  }
  return entry;
}

// Groups of lines parted by lines for which `parts` holds; a group is cut
// of the blank lines at its edges and dropped when nothing is left.
template <typename Parts>
void group_entries(const std::vector<ConvertedLine>& lines, Parts parts, ParsedSource& source) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    if (i < lines.size() && !parts(lines[i].text)) continue;
    std::size_t first = begin;
    std::size_t last = i;
    while (first < last && is_blank_line(lines[first].text)) ++first;
    while (last > first && is_blank_line(lines[last - 1].text)) --last;
    if (first < last) source.entries.push_back(entry_of(lines, first, last));
    begin = i + 1;
  }
}

void list_entries(const std::vector<ConvertedLine>& lines, ParsedSource& source) {
  std::size_t end = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text != kEndOfListMarker) continue;
    // At an even index the pairs before the marker are whole, and what follows it is ignored. At
    // an odd one a problem is recorded and no entry is made at all.
    if (i % 2 == 0) {
      end = i;
      break;
    }
    source.problems.push_back(
        {Severity::kError, static_cast<int>(i) + 1,
         "the end-of-list marker stands where a joke's second line is due, after an odd number "
         "of lines: a joke before it has one line too many or too few"});
    return;
  }
  for (std::size_t i = 0; i + 1 < end; i += 2) source.entries.push_back(entry_of(lines, i, i + 2));
  if (end % 2 == 1) source.entries.push_back(entry_of(lines, end - 1, end));
}

}  // namespace

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

ParsedSource parse_source(std::string_view bytes, SourceFormat format) {
  ParsedSource source;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  // A text from DOS ends at its Ctrl-Z byte, as the board's own files do.
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  // Tested after the cut, so bytes behind a Ctrl-Z have no say in the encoding.
  source.utf8 = is_utf8(bytes);
  std::vector<ConvertedLine> lines;
  int number = 0;
  for (std::string_view raw : split_lines(bytes)) {
    ++number;
    if (!source.utf8 && source.first_bad_utf8_line == 0 && !is_utf8(raw)) {
      source.first_bad_utf8_line = number;
    }
    ConvertedLine& line = lines.emplace_back();
    line.text = convert_line(raw, source.utf8, number, line.unmapped);
  }
  source.format = format == SourceFormat::kAuto ? detect_format(lines) : format;
  switch (source.format) {
    case SourceFormat::kFortune:
      group_entries(
          lines, [](const std::string& line) { return line == kFortuneSeparator; }, source);
      break;
    case SourceFormat::kList:
      list_entries(lines, source);
      break;
    default:
      group_entries(
          lines, [](const std::string& line) { return is_blank_line(line); }, source);
      break;
  }
  return source;
}

}  // namespace gagwire::admin
