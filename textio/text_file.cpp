#include "textio/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "textio/byte_scanner.h"
#include "textio/host_errors.h"

namespace gagwire {
namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;
constexpr char kNul = 0x00;
constexpr char kCtrlZ = 0x1A;
constexpr int kEnd = -1;

std::string fold_to_capitals(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

}  // namespace

struct TextFile::OpenFile {
  std::unique_ptr<HostFile> host;
  bool for_writing = false;
  std::unique_ptr<char[]> block;
  std::size_t fill = 0;       // bytes in the block
  std::size_t position = 0;   // next byte to hand out, when reading
  bool at_end = false;        // reading: physical end or Ctrl-Z met
  std::uint64_t written = 0;  // writing: bytes already on the file
};

TextFile::TextFile(FileSystem& file_system) : file_system_(file_system) {}

TextFile::~TextFile() = default;

bool TextFile::is_open(int number) const {
  return number >= 1 && number <= kMaxNumber && files_[number] != nullptr;
}

bool TextFile::any_open() const {
  for (const auto& open : files_)
    if (open) return true;
  return false;
}

TextFile::OpenFile& TextFile::file(int number) {
  // Using a number with no file open is a fault of the program, not of
  // the run's files.
  if (!is_open(number)) throw std::logic_error("no file is open under this number");
  return *files_[number];
}

void TextFile::open_input(std::string_view name, int number, Site site) {
  open(name, number, false, site);
}

void TextFile::open_output(std::string_view name, int number, Site site) {
  open(name, number, true, site);
}

void TextFile::open(std::string_view name, int number, bool for_writing, Site site) {
  if (number < 1 || number > kMaxNumber || files_[number])
    throw std::logic_error("a file is opened only under a free number from 1 to 255");
  const std::string folded = fold_to_capitals(name);
  OpenResult opened =
      for_writing ? file_system_.open_for_writing(folded) : file_system_.open_for_reading(folded);
  if (opened.error) {
    HostCall call = for_writing ? HostCall::kOpenForWriting : HostCall::kOpenForReading;
    raise(failure_for_host_error(call, opened.error.cause), site);
  }
  try {
    auto open = std::make_unique<OpenFile>();
    open->block = std::make_unique<char[]>(for_writing ? kOutputBlock : kInputBlock);
    open->host = std::move(opened.file);
    open->for_writing = for_writing;
    files_[number] = std::move(open);
  } catch (const std::bad_alloc&) {
    // The host file is released on the way out.
    raise(kOutOfMemory, site);
  }
}

// Returns the next byte of the file, or kEnd once its physical end or a
// Ctrl-Z has been met; the file stays at its end from then on.
int TextFile::take_byte(OpenFile& open, Site site) {
  if (open.at_end) return kEnd;
  if (open.position == open.fill) {
    IoResult got = open.host->read(open.block.get(), kInputBlock);
    if (got.error) raise(failure_for_host_error(HostCall::kRead, got.error.cause), site);
    open.fill = got.count;
    open.position = 0;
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
  OpenFile& open = file(number);
  text.clear();
  // Most lines lie whole in the block and end in CR LF: take them at once.
  if (!open.at_end && open.position < open.fill) {
    const char* start = open.block.get() + open.position;
    const char* stop = open.block.get() + open.fill;
    const char* p = find_special(start, stop);
    if (stop - p >= 2 && p[0] == kCr && p[1] == kLf) {
      if (static_cast<std::size_t>(p - start) > kMaxLine) raise(kIllegalFunctionCall, site);
      try {
        text.assign(start, p);
      } catch (const std::bad_alloc&) {
        raise(kOutOfStringSpace, site);
      }
      open.position = static_cast<std::size_t>(p + 2 - open.block.get());
      return;
    }
  }
  auto append = [&](const char* bytes, std::size_t n) {
    // The limit is checked as bytes arrive, so a file without line ends
    // never costs more memory than one line.
    if (text.size() + n > kMaxLine) raise(kIllegalFunctionCall, site);
    try {
      text.append(bytes, n);
    } catch (const std::bad_alloc&) {
      raise(kOutOfStringSpace, site);
    }
  };

  int c = take_byte(open, site);
  if (c == kEnd) raise(kInputPastEndOfFile, site);
  while (c != kEnd) {
    if (c == kCr) {
      c = take_byte(open, site);
      // The byte after a CR is part of the line end only when it is a LF;
      // any other byte begins the next line.
      if (c != kEnd && c != kLf) --open.position;
      return;
    }
    if (c == kLf) {
      do {
        char lf = kLf;
        append(&lf, 1);
        c = take_byte(open, site);
      } while (c == kLf);
      // A CR right behind a LF of the same line is text, not a line end.
      if (c == kCr) {
        char cr = kCr;
        append(&cr, 1);
        c = take_byte(open, site);
      }
      continue;
    }
    if (c != kNul) {
      // Take the run of ordinary bytes up to the next byte with a meaning
      // in one go.
      const char* start = open.block.get() + open.position - 1;
      const char* p = find_special(start + 1, open.block.get() + open.fill);
      append(start, static_cast<std::size_t>(p - start));
      open.position = static_cast<std::size_t>(p - open.block.get());
    }
    c = take_byte(open, site);
  }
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
      // The file is given up without the cut to length, so what it held
      // beyond the bytes the medium took is still there.
      files_[number].reset();
      raise(failure, site);
    }
    open.written += put.count;
    data += put.count;
    left -= put.count;
  }
  open.fill = 0;
}

void TextFile::print_line(int number, std::string_view text, Site site) {
  OpenFile& open = file(number);
  auto put = [&](std::string_view bytes) {
    while (!bytes.empty()) {
      if (open.fill == kOutputBlock) write_block(number, site);
      std::size_t n = std::min(bytes.size(), kOutputBlock - open.fill);
      std::memcpy(open.block.get() + open.fill, bytes.data(), n);
      open.fill += n;
      bytes.remove_prefix(n);
    }
  };
  put(text);
  put("\r\n");
}

void TextFile::close(int number, Site site) {
  if (!is_open(number)) return;
  OpenFile& open = file(number);
  if (open.for_writing) {
    write_block(number, site);
    if (HostError cut = open.host->truncate(open.written)) {
      files_[number].reset();
      raise(failure_for_host_error(HostCall::kWrite, cut.cause), site);
    }
  }
  std::unique_ptr<OpenFile> closing = std::move(files_[number]);
  if (HostError closed = closing->host->close())
    raise(failure_for_host_error(HostCall::kWrite, closed.cause), site);
}

void TextFile::close_all(Site site) {
  for (int number = 1; number <= kMaxNumber; ++number) close(number, site);
}

}  // namespace gagwire
