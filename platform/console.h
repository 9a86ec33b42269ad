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

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_CONSOLE_H_
