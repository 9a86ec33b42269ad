#ifndef GAGWIRE_PLATFORM_TEXT_STREAM_BUFFER_H_
#define GAGWIRE_PLATFORM_TEXT_STREAM_BUFFER_H_

#include <streambuf>
#include <string>

#include "platform/standard_streams.h"

namespace gagwire {

// Standard output or standard error as a std::ostream's buffer for UTF-8
// text with LF line ends, written through write_standard_text(): on each
// host as its own text. Bytes gather until the buffer is full or the stream
// is flushed; a character cut short at that moment waits for the rest of
// it, so that a console never receives half of one. A write the stream
// refuses sets the ostream's badbit. Everything left goes out when the
// buffer is destroyed.
class StandardTextBuffer final : public std::streambuf {
 public:
  explicit StandardTextBuffer(StandardStream stream);
  ~StandardTextBuffer() override;
  StandardTextBuffer(const StandardTextBuffer&) = delete;
  StandardTextBuffer& operator=(const StandardTextBuffer&) = delete;

 protected:
  int_type overflow(int_type byte) override;
  int sync() override;

 private:
  static constexpr std::size_t kBufferSize = 8192;

  // Writes what is buffered up to its last whole character, or all of it.
  bool write_out(bool all);

  StandardStream stream_;
  std::string buffer_;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_TEXT_STREAM_BUFFER_H_
