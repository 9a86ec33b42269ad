/*
 * Collects output in memory until the next piece would pass 16384 bytes; standard error skips the
 * buffer.
 */
#include "platform/standard_output.h"

#include "platform/standard_streams.h"

namespace gagwire {

HostStandardOutput::HostStandardOutput() { buffer_.reserve(kBufferSize); }

HostStandardOutput::~HostStandardOutput() { flush(); }

void HostStandardOutput::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) flush();
  // The buffer is empty here: even 1 held byte plus 16384 forced the flush above, so order holds.
  if (bytes.size() >= kBufferSize) {
    write_standard_output(bytes);
    return;
  }
  buffer_.append(bytes);
}

void HostStandardOutput::flush() {
  write_standard_output(buffer_);
  buffer_.clear();
}

void HostStandardError::write(std::string_view bytes) {
  write_standard_text(StandardStream::kError, bytes);
}

}  // namespace gagwire
