#ifndef GAGWIRE_PLATFORM_CONSOLE_H_
#define GAGWIRE_PLATFORM_CONSOLE_H_

namespace gagwire {

// Whether standard input and standard output are each the console (a
// terminal). Decided once at start-up; files, pipes and other devices are
// not the console.
struct ConsoleFlags {
  bool input_is_console = false;
  bool output_is_console = false;
};

ConsoleFlags detect_console();

// Whether standard error is the console, where a person watches what the
// program says while it runs; a file, a pipe (a cron job's mail, an event
// log) or another device is not.
bool standard_error_is_console();

// Whether the console may close as soon as the run ends, and what it shows
// with it: a Windows console window opened for the program alone (a double
// click, a shortcut, a board's event) does. A terminal stays with the
// shell that started the run.
bool console_may_close_with_run();

// The keyboard behind standard input, for the one key the end prompt
// waits for.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Discards every key typed so far, then waits for one new key, read
  // without echo and without line editing (Ctrl-C is a key like any
  // other). The console's modes are as before when this returns, and a
  // signal that ends the process during the wait puts them back too. Gives
  // up quietly when the console cannot be read.
  virtual void wait_for_key() = 0;
};

// The host's console keyboard.
class HostKeyboard final : public Keyboard {
 public:
  void wait_for_key() override;
};

// While it lives, control sequences written to standard output (colours)
// are acted on where standard output is a console that can be made to: a
// terminal always, a Windows console from Windows 10 on, once its escape
// processing is turned on. The console's mode is put back when this is
// destroyed, and by Ctrl-C, Ctrl-Break or closing the console before that.
class TerminalSequences final {
 public:
  TerminalSequences();
  ~TerminalSequences();
  TerminalSequences(const TerminalSequences&) = delete;
  TerminalSequences& operator=(const TerminalSequences&) = delete;

  // False when standard output is a console that would show the sequences
  // as text; true as well for a file or pipe, which takes them as bytes.
  bool acted_on() const { return acted_on_; }

 private:
  bool acted_on_ = true;
  void* console_ = nullptr;
  unsigned long saved_mode_ = 0;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_CONSOLE_H_
