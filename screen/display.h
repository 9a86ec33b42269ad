#ifndef GAGWIRE_SCREEN_DISPLAY_H_
#define GAGWIRE_SCREEN_DISPLAY_H_

#include <memory>

#include "screen/screen.h"

namespace gagwire {

// Shows a Screen to the user. The run calls start() before the first screen
// operation, flush() before anything else is written to standard output
// (the failure report, the end prompt), and finish() once at the end.
class Display {
 public:
  virtual ~Display() = default;
  // Takes over the terminal: cursor hidden, autowrap off.
  virtual void start() = 0;
  // Brings the terminal up to date with the screen, leaving the terminal's
  // cursor at the screen's cursor.
  virtual void flush() = 0;
  // flush(), then gives the terminal back: cursor shown, modes restored.
  virtual void finish() = 0;
};

// A display for a standard output that is not the console: shows nothing.
class NoDisplay final : public Display {
 public:
  void start() override {}
  void flush() override {}
  void finish() override {}
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_DISPLAY_H_
