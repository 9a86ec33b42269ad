#ifndef GAGWIRE_PLATFORM_STANDARD_OUTPUT_H_
#define GAGWIRE_PLATFORM_STANDARD_OUTPUT_H_

#include <string_view>

namespace gagwire {

// The process's standard output as a plain byte stream. A write that fails
// (a closed pipe, a full device, a closed descriptor) is dropped: nothing the
// program writes there may end or change the run.
class StandardOutput {
 public:
  virtual ~StandardOutput() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Standard output on file descriptor 1, written straight through with no
// buffering of its own, so bytes reach the terminal or file in call order.
class PosixStandardOutput final : public StandardOutput {
 public:
  void write(std::string_view bytes) override;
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
