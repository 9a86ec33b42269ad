#include "admin/import/text_source.h"

#include <algorithm>
#include <array>

#include "admin/encoding/cp437_encoding.h"
#include "admin/encoding/plain_form_table.h"
#include "admin/encoding/utf8.h"
#include "admin/list/line_rules.h"
#include "app/joke_selection.h"
#include "platform/utf8_encoding.h"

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
    // The line ends where its text does, not at the cursor, which backspaces may have left further
    // back.
    source_.line_ends.push_back(static_cast<std::uint32_t>(source_.text.size()));
    start_ = cursor_ = source_.text.size();
    unmapped_on_line_ = false;
  }

  bool line_open() const { return source_.text.size() > start_ || cursor_ != start_; }

 private:
  int number() const {
    return static_cast<int>(source_.lines_before + source_.line_ends.size()) + 1;
  }

  void put(char c) {
    std::string& text = source_.text;
    // The cursor is short of the end only after a backspace. From "ab", two backspaces and "c",
    // the cursor goes from 2 to 0, c replaces a, and the line is "cb".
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
  // Only the last line that is not blank can make it a list, and this is asked before the search
  // for "%", so a list with such a line among its jokes stays a list.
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
  // The turn at i == lines() closes the last group, which has no parting line after it. With lines
  // a, b, blank, c parted at blanks, i = 2 gives [0, 2) and i = 4 gives [3, 4).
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

// Reads the lines of `bytes` in the source's encoding as people write
// text, with lines ended by LF, CR LF or CR alone and the text ended by a
// Ctrl-Z, and adds them to `source`.
void read_lines(std::string_view bytes, ParsedSource& source) {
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
}

void group_by_format(ParsedSource& source) {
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
}

// The whole of a source read as `encoding` tells.
ParsedSource parse_with(std::string_view bytes, SourceFormat format,
                        const EncodingChoice& encoding) {
  ParsedSource source;
  source.encoding = encoding;
  if (!source.encoding.undecided.empty()) {
    source.problems.push_back({Severity::kError, 0, source.encoding.undecided});
    return source;
  }
  if (std::optional<Finding> nul = nul_bytes(bytes, source.encoding.encoding)) {
    source.problems.push_back(*nul);
    return source;
  }
  bytes.remove_prefix(source.encoding.mark_length);
  read_lines(bytes, source);
  source.format = format == SourceFormat::kAuto ? detect_format(source) : format;
  group_by_format(source);
  return source;
}

// Whether each byte of a text in `encoding` is a character of its own, and
// LF, CR, tab, blank and every printable ASCII byte stand for themselves,
// so that the bytes tell where lines end and which lines part entries.
bool reads_bytes_alone(const Encoding& encoding) {
  return encoding.form == Encoding::Form::kUtf8 || encoding.form == Encoding::Form::kCodePage;
}

// Whether `text` holds a character that reading drops or resolves: a
// control character or a backspace. In UTF-8 these are the bytes below
// 0x20 and DEL, and the two bytes of U+0080 to U+009F, whose first byte is
// never part of another character; in a code page, the bytes whose
// characters they are.
bool has_controls(std::string_view text, const Encoding& encoding) {
  if (encoding.form == Encoding::Form::kCodePage) {
    std::array<bool, 256> control{};
    for (std::size_t b = 0; b < control.size(); ++b)
      control[b] = is_control(encoding.page->character(static_cast<unsigned char>(b)));
    control['\t'] = control['\n'] = control['\r'] = false;
    return std::any_of(text.begin(), text.end(),
                       [&](char c) { return control[static_cast<unsigned char>(c)]; });
  }
  // A block of bytes at a time, each block looked at whole: a loop the
  // compiler turns into vector instructions.
  constexpr std::size_t kBlock = 64;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto is_control_byte = [](unsigned char c) {
    return static_cast<unsigned>((c < 0x20) & (c != '\t') & (c != '\n') & (c != '\r')) |
           static_cast<unsigned>(c == 0x7F);
  };
  std::size_t at = 0;
  for (; at + kBlock <= text.size(); at += kBlock) {
    unsigned found = 0;
    for (std::size_t i = 0; i < kBlock; ++i) found |= is_control_byte(bytes[at + i]);
    if (found) return true;
  }
  for (; at < text.size(); ++at)
    if (is_control_byte(bytes[at])) return true;
  for (std::size_t lead = text.find('\xC2'); lead != std::string_view::npos;
       lead = text.find('\xC2', lead + 1)) {
    if (lead + 1 < text.size() && bytes[lead + 1] >= 0x80 && bytes[lead + 1] <= 0x9F) return true;
  }
  return false;
}

// The bytes of the line of `text` that holds the byte at `at`, without
// its line end.
std::string_view line_around(std::string_view text, std::size_t at) {
  const std::size_t begin = text.find_last_of("\r\n", at == 0 ? 0 : at - 1);
  const std::size_t from = begin == std::string_view::npos || at == 0 ? 0 : begin + 1;
  const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  return text.substr(from, end - from);
}

// What the line of bytes `content`, which holds no line end, reads as.
std::string line_read(std::string_view content, const EncodingChoice& encoding) {
  ParsedSource line;
  line.encoding = encoding;
  read_lines(content, line);
  return line.lines() == 0 ? std::string() : std::string(line.line(0));
}

// Whether the last line of `text` that is not blank is the end-of-list
// marker. The lines are taken from the end, each read alone.
bool ends_with_marker(std::string_view text, const EncodingChoice& encoding) {
  std::size_t end = text.size();
  // The line end of the last line, if it has one: CR LF as one.
  const auto past_line_end = [&] {
    if (end > 0 && text[end - 1] == '\n')
      --end;
    else if (end > 0 && text[end - 1] == '\r')
      --end;
    else
      return;
    if (end > 0 && text[end] == '\n' && text[end - 1] == '\r') --end;
  };
  past_line_end();
  for (;;) {
    const std::size_t found =
        end == 0 ? std::string_view::npos : text.find_last_of("\r\n", end - 1);
    const std::size_t begin = found == std::string_view::npos ? 0 : found + 1;
    const std::string line = line_read(text.substr(begin, end - begin), encoding);
    if (!is_blank_line(line)) return line == kEndOfListMarker;
    if (begin == 0) return false;
    end = begin;
    past_line_end();
  }
}

// The characters whose form in code page 437 holds a "%", one of which a
// line that reads as "%" holds.
const std::vector<char32_t>& percent_makers() {
  static const std::vector<char32_t> makers = [] {
    std::vector<char32_t> codes = {'%'};
    for (const PlainForm& form : plain_form_table()) {
      const std::optional<std::string> ours = cp437_form(form.code);
      if (form.code != '%' && ours && ours->find('%') != std::string::npos)
        codes.push_back(form.code);
    }
    return codes;
  }();
  return makers;
}

// Whether a line of `text` reads as "%": each line that holds the bytes of
// a character that may make one is read alone.
bool has_percent_line(std::string_view text, const EncodingChoice& encoding) {
  std::vector<std::string> makers;
  if (encoding.encoding.form == Encoding::Form::kUtf8) {
    for (char32_t code : percent_makers()) makers.push_back(encode_utf8(code));
  } else {
    for (int b = 0; b < 256; ++b) {
      const char32_t code = encoding.encoding.page->character(static_cast<unsigned char>(b));
      const std::vector<char32_t>& codes = percent_makers();
      if (std::find(codes.begin(), codes.end(), code) != codes.end())
        makers.emplace_back(1, static_cast<char>(b));
    }
  }
  for (const std::string& maker : makers) {
    for (std::size_t at = text.find(maker); at != std::string_view::npos;) {
      const std::string_view line = line_around(text, at);
      if (line_read(line, encoding) == kFortuneSeparator) return true;
      const std::size_t next = static_cast<std::size_t>(line.data() - text.data()) + line.size();
      at = text.find(maker, next);
    }
  }
  return false;
}

// The format of `text` as detect_format finds it in its lines.
SourceFormat format_of(std::string_view text, const EncodingChoice& encoding) {
  if (ends_with_marker(text, encoding)) return SourceFormat::kList;
  if (has_percent_line(text, encoding)) return SourceFormat::kFortune;
  return SourceFormat::kParagraphs;
}

// The lines that `bytes`, which end right after a line end, hold: a LF, a
// CR LF and a CR alone each end one.
std::uint32_t lines_in(std::string_view bytes) {
  // LF bytes counted a block at a time, in a loop the compiler turns into
  // vector instructions.
  constexpr std::size_t kBlock = 128;
  std::size_t lines = 0;
  std::size_t at = 0;
  for (; at + kBlock <= bytes.size(); at += kBlock) {
    unsigned in_block = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
      in_block += static_cast<unsigned>(bytes[at + i] == '\n');
    lines += in_block;
  }
  lines += static_cast<std::size_t>(
      std::count(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), '\n'));
  for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
       cr = bytes.find('\r', cr + 1))
    lines += cr + 1 == bytes.size() || bytes[cr + 1] != '\n';
  return static_cast<std::uint32_t>(lines);
}

// Whether the line of bytes `line` parts entries in `format`: a line of
// blanks between paragraphs, a "%" between fortune entries.
bool raw_parts(std::string_view line, SourceFormat format) {
  if (format == SourceFormat::kFortune) return line == kFortuneSeparator;
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// `text` cut right after lines that part its entries, into pieces of
// `size` bytes or a little more.
std::vector<SourcePiece> cut_at_parts(std::string_view text, SourceFormat format,
                                      std::size_t size) {
  std::vector<SourcePiece> pieces;
  std::size_t begin = 0;
  std::uint32_t lines_before = 0;
  for (std::size_t from = std::min(text.size(), size); from < text.size();) {
    // The line after the one that `from` is in, or that ends at it.
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) break;
    std::size_t line =
        end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') + 1;
    std::size_t cut = std::string_view::npos;
    while (line < text.size()) {
      const std::size_t line_end = std::min(text.find_first_of("\r\n", line), text.size());
      std::size_t next = line_end;
      if (line_end < text.size())
        next +=
            (text[line_end] == '\r' && line_end + 1 < text.size() && text[line_end + 1] == '\n') +
            1;
      if (raw_parts(text.substr(line, line_end - line), format)) {
        cut = next;
        break;
      }
      line = next;
    }
    if (cut == std::string_view::npos || cut >= text.size()) break;
    const std::string_view piece = text.substr(begin, cut - begin);
    pieces.push_back({piece, lines_before});
    lines_before += lines_in(piece);
    begin = cut;
    from = std::min(text.size(), cut + size);
  }
  pieces.push_back({text.substr(begin), lines_before});
  return pieces;
}

}  // namespace

std::string_view ParsedSource::line(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : line_ends[index - 1];
  return std::string_view(text).substr(begin, line_ends[index] - begin);
}

void ParsedSource::lines_of(const SourceEntry& entry, std::vector<std::string>& lines) const {
  lines.resize(entry.end - entry.begin);
  for (std::size_t i = entry.begin; i < entry.end; ++i) lines[i - entry.begin] = line(i);
}

const Unmapped* ParsedSource::unmapped_in(const SourceEntry& entry) const {
  auto found = std::lower_bound(unmapped.begin(), unmapped.end(), first_line(entry),
                                [](const Unmapped& u, int line) { return u.line < line; });
  if (found == unmapped.end() || found->line > last_line(entry)) return nullptr;
  return &*found;
}

std::size_t ParsedSource::plain_forms_in(const SourceEntry& entry) const {
  auto at = std::lower_bound(plain_forms.begin(), plain_forms.end(), first_line(entry),
                             [](const PlainForms& p, int line) { return p.line < line; });
  std::size_t count = 0;
  for (; at != plain_forms.end() && at->line <= last_line(entry); ++at) count += at->count;
  return count;
}

ParsedSource parse_source(std::string_view bytes, SourceFormat format,
                          std::optional<Encoding> given) {
  return parse_with(bytes, format, choose_encoding(bytes, given));
}

ParsedSource SourcePlan::read(std::size_t k) const {
  if (read_whole()) return parse_with(whole, format, encoding);
  ParsedSource source;
  source.encoding = encoding;
  source.lines_before = pieces[k].lines_before;
  read_lines(pieces[k].bytes, source);
  source.format = format;
  group_by_format(source);
  return source;
}

SourcePlan plan_source(std::string_view bytes, SourceFormat format, std::optional<Encoding> given,
                       std::size_t piece_size) {
  SourcePlan plan;
  plan.encoding = choose_encoding(bytes, given);
  plan.format = format;
  plan.whole = bytes;
  const Encoding& encoding = plan.encoding.encoding;
  if (!plan.encoding.undecided.empty() || !reads_bytes_alone(encoding) ||
      nul_bytes(bytes, encoding))
    return plan;
  std::string_view text = bytes.substr(plan.encoding.mark_length);
  text = text.substr(0, text.find('\x1A'));
  if (has_controls(text, encoding)) return plan;
  const SourceFormat found =
      format == SourceFormat::kAuto ? format_of(text, plan.encoding) : format;
  if (found == SourceFormat::kList) return plan;
  std::vector<SourcePiece> pieces = cut_at_parts(text, found, piece_size);
  if (pieces.size() < 2) return plan;
  plan.format = found;
  plan.pieces = std::move(pieces);
  return plan;
}

}  // namespace gagwire::admin
