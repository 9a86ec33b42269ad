/*
 * Gathers an ostream's bytes and hands them to write_standard_text() in whole UTF-8 characters.
 * overflow() and sync() both drain through write_out(false), which moves the bytes of a cut
 * character to the front of the buffer; the destructor passes true, so even an unfinished
 * character goes out.
 */
#include "platform/text_stream_buffer.h"

#include <algorithm>

namespace gagwire {
namespace {

// Where the character that `text` ends with, if it is cut short, begins:
// text.size() when the last character is whole.
std::size_t whole_characters(const std::string& text) {
  // Three bytes back are enough: a character is cut only if at most three of its four bytes are
  // there.
  const std::size_t look = std::min<std::size_t>(text.size(), 3);
  for (std::size_t back = 1; back <= look; ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // Text ending in E2 82 finds E2 at back = 2 with length 3, so the cut falls before E2.
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

StandardTextBuffer::StandardTextBuffer(StandardStream stream) : stream_(stream) {
  buffer_.resize(kBufferSize);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardTextBuffer::~StandardTextBuffer() { write_out(true); }

bool StandardTextBuffer::write_out(bool all) {
  std::string pending(pbase(), pptr());
  const std::size_t end = all ? pending.size() : whole_characters(pending);
  const bool written =
      end == 0 || write_standard_text(stream_, std::string_view(pending).substr(0, end));
  const std::string kept = pending.substr(end);
  std::copy(kept.begin(), kept.end(), buffer_.begin());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  // setp() puts the write position at the start, so it must move past the kept bytes.
  pbump(static_cast<int>(kept.size()));
  return written;
}

StandardTextBuffer::int_type StandardTextBuffer::overflow(int_type byte) {
  const bool written = write_out(false);
  if (!traits_type::eq_int_type(byte, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(byte);
    pbump(1);
  }
  return written ? traits_type::not_eof(byte) : traits_type::eof();
}

int StandardTextBuffer::sync() { return write_out(false) ? 0 : -1; }

}  // namespace gagwire
