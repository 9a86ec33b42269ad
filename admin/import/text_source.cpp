#include "admin/import/text_source.h"

#include <algorithm>

#include "admin/encoding/cp437_encoding.h"
#include "admin/encoding/utf8.h"
#include "admin/list/line_rules.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

constexpr std::string_view kFortuneSeparator = "%";
constexpr char32_t kCtrlZ = 0x1A;
constexpr std::size_t kKindsKept = 4;

bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

void count(Dropped& dropped, char32_t code, int line) {
  if (dropped.count++ == 0) dropped.first_line = line;
  if (dropped.kinds.size() < kKindsKept) dropped.kinds.insert(code);
}

// Builds the converted lines of a source, character by character.
class LineBuilder {
 public:
  explicit LineBuilder(ParsedSource& source) : source_(source) {}

  void add(char32_t code, std::string_view raw) {
    if (code == '\b') {
      // A terminal steps back over the last character, and whatever comes
      // next takes its column.
      count(source_.backspaces, code, number());
      if (cursor_ > start_) --cursor_;
      return;
    }
    if (code == '\t') {
      put('\t');
      return;
    }
    if (is_control(code)) {
      count(source_.controls, code, number());
      return;
    }
    std::optional<std::string> form = cp437_form(code);
    if (!form) {
      if (!unmapped_on_line_) {
        source_.unmapped.push_back({number(), std::string(raw), code});
        unmapped_on_line_ = true;
      }
      put(kNoForm);
      return;
    }
    if (!in_cp437(code)) {
      if (source_.plain_forms.empty() || source_.plain_forms.back().line != number())
        source_.plain_forms.push_back({number(), 0});
      ++source_.plain_forms.back().count;
    }
    for (char c : *form) put(c);
  }

  // Printable ASCII, which every reading keeps as it stands.
  void add_plain(std::string_view run) {
    if (cursor_ == source_.text.size()) {
      source_.text.append(run);
      cursor_ += run.size();
      return;
    }
    for (char c : run) put(c);
  }

  void end_line() {
    source_.line_ends.push_back(static_cast<std::uint32_t>(source_.text.size()));
    start_ = cursor_ = source_.text.size();
    unmapped_on_line_ = false;
  }

  bool line_open() const { return source_.text.size() > start_ || cursor_ != start_; }

 private:
  int number() const { return static_cast<int>(source_.line_ends.size()) + 1; }

  void put(char c) {
    std::string& text = source_.text;
    if (cursor_ < text.size()) {
      // Overstruck: the last character written to a column is the one
      // that shows, and a blank only moves on.
      if (c != ' ') text[cursor_] = c;
    } else {
      text.push_back(c);
    }
    ++cursor_;
  }

  ParsedSource& source_;
  std::size_t start_ = 0;
  std::size_t cursor_ = 0;
  bool unmapped_on_line_ = false;
};

SourceFormat detect_format(const ParsedSource& source) {
  for (std::size_t i = source.lines(); i-- > 0;) {
    if (is_blank_line(source.line(i))) continue;
    if (source.line(i) == kEndOfListMarker) return SourceFormat::kList;
    break;
  }
  for (std::size_t i = 0; i < source.lines(); ++i)
    if (source.line(i) == kFortuneSeparator) return SourceFormat::kFortune;
  return SourceFormat::kParagraphs;
}

SourceEntry entry_of(std::size_t begin, std::size_t end) {
  return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
}

// Groups of lines parted by lines for which `parts` holds; a group is cut
// of the blank lines at its edges and dropped when nothing is left.
template <typename Parts>
void group_entries(Parts parts, ParsedSource& source) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= source.lines(); ++i) {
    if (i < source.lines() && !parts(source.line(i))) continue;
    std::size_t first = begin;
    std::size_t last = i;
    while (first < last && is_blank_line(source.line(first))) ++first;
    while (last > first && is_blank_line(source.line(last - 1))) --last;
    if (first < last) source.entries.push_back(entry_of(first, last));
    begin = i + 1;
  }
}

// Pairs of lines up to the marker where a first line is due, as the board
// reads them. A blank line where a first line is due parts two jokes, as
// people part them, and is no joke line: the board would show it as one,
// and a list edited so gives every joke it holds.
void list_entries(ParsedSource& source) {
  for (std::size_t i = 0; i < source.lines();) {
    if (is_blank_line(source.line(i))) {
      ++i;
      continue;
    }
    if (source.line(i) == kEndOfListMarker) return;
    if (i + 1 < source.lines() && source.line(i + 1) == kEndOfListMarker) {
      source.problems.push_back(
          {Severity::kError, static_cast<int>(i) + 2,
           "the end-of-list marker stands where a joke's second line is due: a joke before it "
           "has one line too many or too few"});
      return;
    }
    const std::size_t end = std::min(i + 2, source.lines());
    source.entries.push_back(entry_of(i, end));
    i = end;
  }
}

// Whether `encoding` reads each printable ASCII byte as itself, so that a
// run of them is taken whole: most of a text is such bytes, and taken one
// character at a time they cost most of its parsing.
bool keeps_ascii(const Encoding& encoding) {
  if (encoding.form == Encoding::Form::kUtf8) return true;
  if (encoding.form != Encoding::Form::kCodePage) return false;
  for (char c = ' '; c < '\x7F'; ++c)
    if (encoding.page->character(static_cast<unsigned char>(c)) != static_cast<char32_t>(c))
      return false;
  return true;
}

// The length of the run of printable ASCII at the start of `bytes`.
std::size_t plain_ascii(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] >= ' ' && bytes[n] < '\x7F') ++n;
  return n;
}

// NUL bytes before the text's end, in a text that is not UTF-16: no editor
// writes them, and a binary file is full of them.
std::optional<Finding> nul_bytes(std::string_view bytes, const Encoding& encoding) {
  if (encoding.form == Encoding::Form::kUtf16Le || encoding.form == Encoding::Form::kUtf16Be)
    return std::nullopt;
  const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
  const std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  // Lines end with LF, CR LF or CR alone.
  std::size_t line = 1;
  for (std::size_t i = 0; i < nul; ++i)
    line += text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n');
  return Finding{Severity::kError, static_cast<int>(line),
                 "it is not text: it holds NUL bytes, which no text in " + encoding_text(encoding) +
                     " holds (give --from=UTF-16LE or --from=UTF-16BE if it is UTF-16)"};
}

}  // namespace

std::string_view ParsedSource::line(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : line_ends[index - 1];
  return std::string_view(text).substr(begin, line_ends[index] - begin);
}

std::vector<std::string> ParsedSource::lines_of(const SourceEntry& entry) const {
  std::vector<std::string> lines;
  for (std::size_t i = entry.begin; i < entry.end; ++i) lines.emplace_back(line(i));
  return lines;
}

const Unmapped* ParsedSource::unmapped_in(const SourceEntry& entry) const {
  auto found = std::lower_bound(unmapped.begin(), unmapped.end(), entry.first_line(),
                                [](const Unmapped& u, int line) { return u.line < line; });
  if (found == unmapped.end() || found->line > entry.last_line()) return nullptr;
  return &*found;
}

std::size_t ParsedSource::plain_forms_in(const SourceEntry& entry) const {
  auto at = std::lower_bound(plain_forms.begin(), plain_forms.end(), entry.first_line(),
                             [](const PlainForms& p, int line) { return p.line < line; });
  std::size_t count = 0;
  for (; at != plain_forms.end() && at->line <= entry.last_line(); ++at) count += at->count;
  return count;
}

ParsedSource parse_source(std::string_view bytes, SourceFormat format,
                          std::optional<Encoding> given) {
  ParsedSource source;
  source.encoding = choose_encoding(bytes, given);
  if (!source.encoding.undecided.empty()) {
    source.problems.push_back({Severity::kError, 0, source.encoding.undecided});
    return source;
  }
  if (std::optional<Finding> nul = nul_bytes(bytes, source.encoding.encoding)) {
    source.problems.push_back(*nul);
    return source;
  }
  bytes.remove_prefix(source.encoding.mark_length);
  source.text.reserve(bytes.size());
  // As many line ends as there are LF bytes or CR bytes, whichever more,
  // so the index is made once at its size.
  const auto lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  const auto crs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  source.line_ends.reserve(std::max(lfs, crs) + 1);
  LineBuilder builder(source);
  const bool ascii = keeps_ascii(source.encoding.encoding);
  bool after_cr = false;
  while (!bytes.empty()) {
    if (const std::size_t run = ascii ? plain_ascii(bytes) : 0; run > 0) {
      builder.add_plain(bytes.substr(0, run));
      bytes.remove_prefix(run);
      after_cr = false;
      continue;
    }
    const DecodedChar next = decode_char(bytes, source.encoding.encoding);
    const std::string_view raw = bytes.substr(0, next.length);
    bytes.remove_prefix(next.length);
    // A text from DOS ends at its Ctrl-Z, as the board's own files do.
    if (next.code == kCtrlZ) break;
    if (next.code == '\n' && after_cr) {
      after_cr = false;
      continue;
    }
    after_cr = next.code == '\r';
    if (next.code == '\n' || next.code == '\r') {
      builder.end_line();
      continue;
    }
    builder.add(next.code, raw);
  }
  if (builder.line_open()) builder.end_line();
  source.format = format == SourceFormat::kAuto ? detect_format(source) : format;
  switch (source.format) {
    case SourceFormat::kFortune:
      group_entries([](std::string_view line) { return line == kFortuneSeparator; }, source);
      break;
    case SourceFormat::kList:
      list_entries(source);
      break;
    default:
      group_entries([](std::string_view line) { return is_blank_line(line); }, source);
      break;
  }
  return source;
}

}  // namespace gagwire::admin
