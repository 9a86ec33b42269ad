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

// The host's standard output. Bytes gather in a buffer, since the screen
// prints many one-character texts; everything that goes to standard output,
// the terminal's control sequences included, passes through one object so
// that it arrives in call order. Flushed when destroyed.
class HostStandardOutput final : public StandardOutput {
 public:
  HostStandardOutput();
  ~HostStandardOutput() override;
  HostStandardOutput(const HostStandardOutput&) = delete;
  HostStandardOutput& operator=(const HostStandardOutput&) = delete;

  void write(std::string_view bytes) override;
  void flush() override;

 private:
  static constexpr std::size_t kBufferSize = 16384;
  std::string buffer_;
};

// The host's standard error, for lines of text: each write goes out at
// once, as the host's text (see write_standard_text).
class HostStandardError final : public StandardOutput {
 public:
  void write(std::string_view bytes) override;
  void flush() override {}
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_STANDARD_OUTPUT_H_
