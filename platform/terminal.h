#ifndef GAGWIRE_PLATFORM_TERMINAL_H_
#define GAGWIRE_PLATFORM_TERMINAL_H_

#include <string_view>

#include "platform/standard_output.h"

namespace gagwire {

struct TerminalSize {
  int rows;
  int columns;
};

// The terminal that shows the screen: a sink for control sequences and
// text, its current size, and what puts it back if the process is ended.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Writes `bytes` as they are. A write that fails is dropped, as for
  // standard output: showing the screen never ends or changes the run.
  virtual void write(std::string_view bytes) = 0;
  // Rows and columns the terminal has now; 25 by 80 when it cannot tell.
  virtual TerminalSize size() const = 0;
  // The bytes that undo the modes the renderer has set (at most 256 bytes;
  // longer input is cut), written straight to the terminal if a signal
  // ends the process before the renderer gives the terminal back. Empty
  // once it has. Each call replaces the earlier bytes.
  virtual void set_restore_bytes(std::string_view bytes) = 0;
};

// The terminal on standard output. Its bytes go through `output`, the
// program's other standard output, so that the screen and the failure
// report cannot overtake each other.
class HostTerminal final : public Terminal {
 public:
  explicit HostTerminal(StandardOutput& output) : output_(output) {}
  void write(std::string_view bytes) override { output_.write(bytes); }
  TerminalSize size() const override;
  void set_restore_bytes(std::string_view bytes) override;

 private:
  StandardOutput& output_;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_TERMINAL_H_
