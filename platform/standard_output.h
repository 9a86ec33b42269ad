#ifndef GAGWIRE_PLATFORM_STANDARD_OUTPUT_H_
#define GAGWIRE_PLATFORM_STANDARD_OUTPUT_H_

#include <string>
#include <string_view>

namespace gagwire {

// The process's standard output as a plain byte stream. A write that fails
// (a closed pipe, a full device, a closed descriptor) is dropped: nothing the
// program writes there may end or change the run.
class StandardOutput {
 public:
  virtual ~StandardOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // Hands everything written so far to the system. The run calls it before
  // it waits for a key and at its end.
  virtual void flush() = 0;
};

// Standard output on file descriptor 1. Bytes gather in a buffer, since the
// screen prints many one-character texts; everything that goes to standard
// output, the terminal's control sequences included, passes through one
// object so that it arrives in call order.
class PosixStandardOutput final : public StandardOutput {
 public:
  PosixStandardOutput();
  ~PosixStandardOutput() override;
  PosixStandardOutput(const PosixStandardOutput&) = delete;
  PosixStandardOutput& operator=(const PosixStandardOutput&) = delete;

  void write(std::string_view bytes) override;
  void flush() override;

 private:
  static constexpr std::size_t kBufferSize = 16384;
  std::string buffer_;
};

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so
// that no file the run opens can take one of their numbers and receive
// text meant for standard output. Call before anything else is opened.
void fill_closed_standard_descriptors();

// Makes a write to a closed pipe fail with EPIPE instead of ending the
// process, so a reader that went away costs the run nothing but its text.
void ignore_broken_pipe();

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_STANDARD_OUTPUT_H_
