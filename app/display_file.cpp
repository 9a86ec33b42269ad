/*
 * Writes a joke pair as the board's display lines, and turns such lines back into coloured cells.
 * Both coded_line and display_line_length take their text from published_line, so the length told
 * beforehand is that of the line written. The way back walks each line byte by byte and lets
 * colour_code_at pick out the codes; macros are not looked for there and stay plain text.
 */
#include "app/display_file.h"

#include "app/run_file.h"
#include "app/run_sites.h"
#include "textio/byte_string.h"

namespace gagwire {
namespace {

// The heading's box, single lines in code page 437, as wide as its text.
const std::string kRule(std::string_view(kDisplayFileHeading).size(), '\xC4');
// These strings are built in the order they stand here, so kRule must stay above them. The closing
// @X07 keeps the box's yellow on blue off what follows.
const std::string kHeadingTop = "@X07@X1E\xDA" + kRule + "\xBF@X07";
const std::string kHeadingText = std::string("@X07@X1E\xB3") + kDisplayFileHeading + "\xB3@X07";
const std::string kHeadingBottom = "@X07@X1E\xC0" + kRule + "\xD9@X07";

constexpr std::uint8_t kStartAttribute = 0x07;
constexpr std::size_t kTabStop = 8;

// The display file's line for a joke line; raises 5 at `site` for one too
// long to be joined with its codes.
std::string coded_line(std::string_view line, bool first_line, Site site) {
  const JokeLineCodes& codes = first_line ? kFirstLineCodes : kSecondLineCodes;
  // The codes count towards the limit, 12 bytes for a first line and 8 for a second, so a line
  // that fits alone can still fail here.
  return join_text(join_text(codes.before, published_line(line, first_line), site), codes.after,
                   site);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string_view published_line(std::string_view line, bool first_line) {
  return first_line ? trim_blanks(line) : line;
}

std::size_t display_line_length(std::string_view line, bool first_line) {
  const JokeLineCodes& codes = first_line ? kFirstLineCodes : kSecondLineCodes;
  return codes.before.size() + published_line(line, first_line).size() + codes.after.size();
}

void write_display_file(TextFile& files, const JokePair& pair) {
  files.close_all(site::kDisplayCloseAll);
  files.open_output(kDisplayFileName, kRunFile, site::kDisplayOpen);
  // Three empty lines, the box and one more empty line: seven of the eleven.
  for (std::string_view line :
       {std::string_view(), std::string_view(), std::string_view(), std::string_view(kHeadingTop),
        std::string_view(kHeadingText), std::string_view(kHeadingBottom), std::string_view()})
    files.print_line(kRunFile, line, site::kDisplayLine);
  files.print_line(kRunFile, coded_line(pair.first_line, true, site::kDisplayJoinFirst),
                   site::kDisplayLine);
  files.print_line(kRunFile, coded_line(pair.second_line, false, site::kDisplayJoinSecond),
                   site::kDisplayLine);
  files.print_line(kRunFile, "@X07", site::kDisplayLine);
  files.print_line(kRunFile, "", site::kDisplayLine);
  files.close(kRunFile, site::kDisplayClose);
}

std::optional<std::uint8_t> colour_code_at(std::string_view text) {
  if (text.size() < kColourCodeLength || text[0] != '@' || text[1] != 'X') return std::nullopt;
  const int background = hex_value(text[2]);
  const int foreground = hex_value(text[3]);
  if (background < 0 || foreground < 0) return std::nullopt;
  // "@X1E" gives 1 << 4 | 14, which is 0x1E.
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

// "@USER@" gives 6. The start of "@X07@X1E" has this form too and gives 5, so a caller that tells
// codes from macros must try colour_code_at first.
std::size_t macro_at(std::string_view text) {
  if (text.size() < 3 || text[0] != '@' || !is_ascii_letter(text[1])) return 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '@') return i + 1;
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != ':' && c != '_') return 0;
  }
  return 0;
}

CellRows display_file_rows(const std::vector<std::string>& lines) {
  CellRows rows;
  std::uint8_t attribute = kStartAttribute;
  for (const std::string& line : lines) {
    rows.emplace_back();
    auto put = [&](std::uint8_t code) {
      // A row is added only when a further cell is due, so a line of exactly 80 cells leaves no
      // empty row behind it.
      if (rows.back().size() == kCallerColumns) rows.emplace_back();
      rows.back().push_back({code, attribute});
    };
    const std::string_view text = line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (std::optional<std::uint8_t> code = colour_code_at(text.substr(i))) {
        attribute = *code;
        // The loop's own step passes the code's last byte.
        i += kColourCodeLength - 1;
        continue;
      }
      const auto byte = static_cast<std::uint8_t>(text[i]);
      if (byte == '\t') {
        // At least one blank is put, so a tab at column 8 runs to 16, and one at column 5 to 8.
        // After a full row it starts the next one with eight blanks.
        do {
          put(' ');
        } while (rows.back().size() % kTabStop != 0 && rows.back().size() < kCallerColumns);
        continue;
      }
      put(byte);
    }
  }
  return rows;
}

}  // namespace gagwire
