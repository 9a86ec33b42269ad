#include "textio/text_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "textio/host_errors.h"

namespace gagwire {
namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;
constexpr char kNul = 0x00;
constexpr char kCtrlZ = 0x1A;
constexpr int kEnd = -1;

constexpr std::size_t kMarkBits = 64;

constexpr std::size_t kMarkWords = TextFile::kInputBlock / kMarkBits + 1;

// The first marked byte at or after `from` (at most `fill`) in the block of
// a file open for reading that holds `from` or more bytes.
std::size_t next_special(const std::uint64_t* specials, std::size_t from) {
  std::size_t word = from / kMarkBits;
  std::uint64_t bits = specials[word] & (~std::uint64_t{0} << from % kMarkBits);
  while (bits == 0) bits = specials[++word];
  return word * kMarkBits + static_cast<std::size_t>(std::countr_zero(bits));
}

// The fetched bytes of a file open for reading and their marks, with one
// more mark in `specials` at `fill`, so that a search for the next stops
// there.
struct Fetched {
  const char* block;
  std::size_t fill;
  const ByteMarks& marks;

  // Where the line from `start` ends (its CR) when it lies whole in the
  // block, ends in CR LF and holds no other byte that the line rules act
  // on, and is short enough to read; otherwise nothing.
  std::optional<std::size_t> plain_line_end(std::size_t start) const {
    const std::size_t end = next_special(marks.specials, start);
    if (end + 1 >= fill || block[end] != kCr || block[end + 1] != kLf) return std::nullopt;
    // A longer line fails as it is taken byte by byte.
    if (end - start > TextFile::kMaxLine) return std::nullopt;
    return end;
  }
};

// Passes over plain lines (see Fetched::plain_line_end) from the line
// start `start`, and stops before a line equal to `stop_before`.
class PlainLines {
 public:
  PlainLines(const Fetched& fetched, std::size_t start, std::string_view stop_before)
      : fetched_(fetched), start_(start), stop_before_(stop_before) {}

  // The start of the next line.
  std::size_t start() const { return start_; }

  // Skips the next line; false, and nothing skipped, where it is not plain
  // or is `stop_before`.
  bool skip_one() {
    const std::optional<std::size_t> end = fetched_.plain_line_end(start_);
    if (!end) return false;
    const std::size_t length = *end - start_;
    if (length == stop_before_.size() &&
        (length == 0 || std::memcmp(fetched_.block + start_, stop_before_.data(), length) == 0))
      return false;
    start_ = *end + 2;
    return true;
  }

  // Skips up to `most` lines a word of marks at a time with `scanner`, and
  // stops before a word that needs the lines taken one at a time. Returns
  // the number skipped.
  std::uint64_t skip_words(const ByteScanner& scanner, std::uint64_t most) {
    const PlainWords words =
        scanner.skip_words(fetched_.marks, fetched_.fill, start_, most, stop_before_.size());
    start_ = words.start;
    return words.lines;
  }

 private:
  const Fetched& fetched_;
  std::size_t start_;
  std::string_view stop_before_;
};

// What read_line keeps of a line: its bytes. take() gives the failure
// that the bytes meet, or 0.
class KeepText {
 public:
  explicit KeepText(std::string& text) : text_(text) { text_.clear(); }
  std::uint16_t take(const char* bytes, std::size_t n) {
    // The limit is checked as bytes arrive, so a file without line ends
    // never costs more memory than one line.
    if (text_.size() + n > TextFile::kMaxLine) return kIllegalFunctionCall;
    try {
      text_.append(bytes, n);
    } catch (const std::bad_alloc&) {
      return kOutOfStringSpace;
    }
    return 0;
  }

 private:
  std::string& text_;
};

// What skip_line keeps of a line: its length, and whether it is a piece of
// `text` so far.
class CompareText {
 public:
  explicit CompareText(std::string_view text) : text_(text) {}
  std::uint16_t take(const char* bytes, std::size_t n) {
    if (length_ + n > TextFile::kMaxLine) return kIllegalFunctionCall;
    same_ = same_ && n <= text_.size() - length_ &&
            (n == 0 || std::memcmp(text_.data() + length_, bytes, n) == 0);
    length_ += n;
    return 0;
  }
  bool equal() const { return same_ && length_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t length_ = 0;
  bool same_ = true;
};

}  // namespace

std::string file_name_on_disk(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

struct TextFile::OpenFile {
  std::unique_ptr<HostFile> host;
  std::string name;  // as opened, for what a failure concerns
  bool for_writing = false;
  std::uint32_t lines = 0;       // reading: lines taken so far
  bool line_feeds_read = false;  // reading: a LF was taken as text
  bool nuls_dropped = false;     // reading: a NUL byte was dropped
  std::unique_ptr<char[]> block;
  std::size_t block_size = 0;
  // Reading: the marks of the block's bytes that matter to the line rules,
  // in `mark_words`, and one more at `fill` among `marks.specials`, so that
  // a search for the next stops there.
  std::unique_ptr<std::uint64_t[]> mark_words;
  ByteMarks marks{};
  std::size_t fill = 0;       // bytes in the block
  std::size_t position = 0;   // next byte to hand out, when reading
  bool at_end = false;        // reading: physical end or Ctrl-Z met
  std::uint64_t written = 0;  // writing: bytes already on the file
};

TextFile::TextFile(FileSystem& file_system, const ByteScanner& scanner)
    : file_system_(file_system), scanner_(scanner) {}

TextFile::~TextFile() = default;

bool TextFile::is_open(int number) const {
  return number >= 1 && number <= kMaxNumber && slot(number) != nullptr;
}

bool TextFile::nuls_dropped(int number) const {
  if (!is_open(number)) throw std::logic_error("no file is open under this number");
  return slot(number)->nuls_dropped;
}

bool TextFile::line_feeds_read(int number) const {
  if (!is_open(number)) throw std::logic_error("no file is open under this number");
  return slot(number)->line_feeds_read;
}

bool TextFile::any_open() const {
  for (const auto& open : files_)
    if (open) return true;
  return false;
}

void TextFile::fail(const OpenFile& open, std::uint16_t number, Site site, HostError host) {
  raise_run_error(number, site,
                  FailureContext{open.name, host, open.for_writing,
                                 open.for_writing ? 0 : open.lines + 1, open.line_feeds_read});
}

TextFile::OpenFile& TextFile::file(int number) {
  // Using a number with no file open is a fault of the program, not of
  // the run's files.
  if (!is_open(number)) throw std::logic_error("no file is open under this number");
  return *slot(number);
}

void TextFile::open_input(std::string_view name, int number, Site site) {
  open(name, number, false, site, kInputBlock);
}

void TextFile::open_output(std::string_view name, int number, Site site, std::size_t block) {
  open(name, number, true, site, block);
}

void TextFile::open(std::string_view name, int number, bool for_writing, Site site,
                    std::size_t block) {
  if (number < 1 || number > kMaxNumber || slot(number))
    throw std::logic_error("a file is opened only under a free number from 1 to 255");
  const std::string folded = file_name_on_disk(name);
  OpenResult opened =
      for_writing ? file_system_.open_for_writing(folded) : file_system_.open_for_reading(folded);
  if (opened.error) {
    HostCall call = for_writing ? HostCall::kOpenForWriting : HostCall::kOpenForReading;
    raise_run_error(
        failure_for_host_error(call, opened.error.cause), site,
        FailureContext{.file = folded, .host = opened.error, .writing = for_writing, .call = call});
  }
  try {
    auto open = std::make_unique<OpenFile>();
    // Only the bytes up to `fill` are ever read.
    open->block = std::make_unique_for_overwrite<char[]>(block);
    open->block_size = block;
    if (!for_writing) {
      open->mark_words = std::make_unique_for_overwrite<std::uint64_t[]>(3 * kMarkWords);
      std::uint64_t* words = open->mark_words.get();
      open->marks = ByteMarks{words, words + kMarkWords, words + 2 * kMarkWords};
    }
    open->host = std::move(opened.file);
    open->name = folded;
    open->for_writing = for_writing;
    slot(number) = std::move(open);
  } catch (const std::bad_alloc&) {
    // The host file is released on the way out.
    raise_run_error(kOutOfMemory, site, FailureContext{folded, {}, for_writing});
  }
}

// Returns the next byte of the file, or kEnd once its physical end or a
// Ctrl-Z has been met; the file stays at its end from then on.
int TextFile::take_byte(OpenFile& open, Site site) {
  if (open.at_end) return kEnd;
  if (open.position == open.fill) {
    IoResult got = open.host->read(open.block.get(), kInputBlock);
    if (got.error)
      fail(open, failure_for_host_error(HostCall::kRead, got.error.cause), site, got.error);
    open.fill = got.count;
    open.position = 0;
    scanner_.mark(open.block.get(), open.fill, open.marks);
    open.marks.specials[open.fill / kMarkBits] |= std::uint64_t{1} << open.fill % kMarkBits;
    if (got.count == 0) {
      open.at_end = true;
      return kEnd;
    }
  }
  char c = open.block[open.position++];
  if (c == kCtrlZ) {
    open.at_end = true;
    return kEnd;
  }
  return static_cast<unsigned char>(c);
}

std::string TextFile::read_line(int number, Site site) {
  std::string text;
  read_line(number, text, site);
  return text;
}

void TextFile::read_line(int number, std::string& text, Site site) {
  KeepText keep(text);
  take_line(file(number), keep, site);
}

std::string_view TextFile::read_line_view(int number, std::string& room, Site site) {
  OpenFile& open = file(number);
  if (std::optional<std::string_view> plain = take_plain_line(open)) return *plain;
  KeepText keep(room);
  take_line(open, keep, site);
  return room;
}

std::optional<std::string_view> TextFile::take_plain_line(OpenFile& open) {
  if (open.at_end || open.position >= open.fill) return std::nullopt;
  const Fetched fetched{open.block.get(), open.fill, open.marks};
  const std::optional<std::size_t> end = fetched.plain_line_end(open.position);
  if (!end) return std::nullopt;
  const std::string_view line(fetched.block + open.position, *end - open.position);
  open.position = *end + 2;
  ++open.lines;
  return line;
}

void TextFile::skip_line(int number, Site site) { skip_line(number, {}, site); }

bool TextFile::skip_line(int number, std::string_view text, Site site) {
  CompareText compare(text);
  take_line(file(number), compare, site);
  return compare.equal();
}

template <class Sink>
void TextFile::take_line(OpenFile& open, Sink& sink, Site site) {
  const char* block = open.block.get();
  auto put = [&](const char* bytes, std::size_t n) {
    if (std::uint16_t failure = sink.take(bytes, n)) fail(open, failure, site);
  };
  // Most lines lie whole in the block and end in CR LF: take them at once.
  if (std::optional<std::string_view> plain = take_plain_line(open)) {
    put(plain->data(), plain->size());
    return;
  }

  int c = take_byte(open, site);
  if (c == kEnd) fail(open, kInputPastEndOfFile, site);
  while (c != kEnd) {
    if (c == kCr) {
      c = take_byte(open, site);
      // The byte after a CR is part of the line end only when it is a LF;
      // any other byte begins the next line.
      if (c != kEnd && c != kLf) --open.position;
      break;
    }
    if (c == kLf) {
      open.line_feeds_read = true;
      const char lf = kLf;
      do {
        put(&lf, 1);
        c = take_byte(open, site);
      } while (c == kLf);
      // A CR right behind a LF of the same line is text, not a line end.
      if (c == kCr) {
        const char cr = kCr;
        put(&cr, 1);
        c = take_byte(open, site);
      }
      continue;
    }
    if (c != kNul) {
      // Take the run of ordinary bytes up to the next byte with a meaning
      // in one go.
      std::size_t start = open.position - 1;
      std::size_t stop = next_special(open.marks.specials, open.position);
      put(block + start, stop - start);
      open.position = stop;
    } else {
      open.nuls_dropped = true;
    }
    c = take_byte(open, site);
  }
  ++open.lines;
}

// The selection passes over nearly every line of the list, so this takes
// whole words of marks where it can, and single lines only around a word
// that needs them.
std::uint64_t TextFile::skip_plain_lines(int number, std::uint64_t count,
                                         std::string_view stop_before) {
  OpenFile& open = file(number);
  if (open.at_end || open.position >= open.fill) return 0;
  const Fetched fetched{open.block.get(), open.fill, open.marks};
  PlainLines lines(fetched, open.position, stop_before);
  std::uint64_t skipped = 0;
  for (bool plain = true; plain && skipped < count;) {
    skipped += lines.skip_words(scanner_, count - skipped);
    // The lines through the word where the words stopped, one at a time.
    const std::size_t word = lines.start() / kMarkBits;
    while (skipped < count && lines.start() / kMarkBits == word) {
      plain = lines.skip_one();
      if (!plain) break;
      ++skipped;
    }
  }
  open.position = lines.start();
  open.lines += static_cast<std::uint32_t>(skipped);
  return skipped;
}

std::string_view TextFile::take_plain_lines(int number, std::uint64_t count,
                                            std::string_view stop_before, std::uint64_t& taken) {
  const OpenFile& open = file(number);
  const std::size_t start = open.position;
  taken = skip_plain_lines(number, count, stop_before);
  if (taken == 0) return {};
  return {open.block.get() + start, open.position - start};
}

void TextFile::write_block(int number, Site site) {
  OpenFile& open = file(number);
  const char* data = open.block.get();
  std::size_t left = open.fill;
  while (left > 0) {
    IoResult put = open.host->write_at(open.written, data, left);
    // A write that takes nothing is a full medium just as ENOSPC is.
    std::uint16_t failure = put.error ? failure_for_host_error(HostCall::kWrite, put.error.cause)
                            : put.count == 0 ? kDiskFull
                                             : 0;
    if (failure) {
      // The file is given up without being closed, so it is left as it was.
      std::unique_ptr<OpenFile> given_up = std::move(slot(number));
      fail(*given_up, failure, site, put.error);
    }
    open.written += put.count;
    data += put.count;
    left -= put.count;
  }
  open.fill = 0;
}

void TextFile::print_line(int number, std::string_view text, Site site) {
  write_bytes(number, text, site);
  write_bytes(number, "\r\n", site);
}

void TextFile::write_bytes(int number, std::string_view bytes, Site site) {
  OpenFile& open = file(number);
  while (!bytes.empty()) {
    if (open.fill == open.block_size) write_block(number, site);
    std::size_t n = std::min(bytes.size(), open.block_size - open.fill);
    std::memcpy(open.block.get() + open.fill, bytes.data(), n);
    open.fill += n;
    bytes.remove_prefix(n);
  }
}

void TextFile::close(int number, Site site) {
  if (!is_open(number)) return;
  OpenFile& open = file(number);
  if (open.for_writing) {
    write_block(number, site);
    if (HostError cut = open.host->truncate(open.written)) {
      std::unique_ptr<OpenFile> given_up = std::move(slot(number));
      fail(*given_up, failure_for_host_error(HostCall::kWrite, cut.cause), site, cut);
    }
  }
  std::unique_ptr<OpenFile> closing = std::move(slot(number));
  if (HostError closed = closing->host->close())
    fail(*closing, failure_for_host_error(HostCall::kWrite, closed.cause), site, closed);
}

void TextFile::close_all(Site site) {
  for (int number = 1; number <= kMaxNumber; ++number) close(number, site);
}

}  // namespace gagwire
