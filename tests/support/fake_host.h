#ifndef GAGWIRE_TESTS_SUPPORT_FAKE_HOST_H_
#define GAGWIRE_TESTS_SUPPORT_FAKE_HOST_H_

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/standard_output.h"
#include "screen/display.h"

namespace gagwire::testing {

// Standard output, keyboard and display that write what happens, in order,
// into one shared log, so tests can check that the display is flushed
// before the report and the prompt.
struct HostLog {
  std::string events;
};

class LoggingOutput final : public StandardOutput {
 public:
  explicit LoggingOutput(HostLog& log) : log_(log) {}
  void write(std::string_view bytes) override {
    log_.events += bytes;
    written += bytes;
  }
  void flush() override { log_.events += "<sync>"; }
  std::string written;

 private:
  HostLog& log_;
};

class LoggingKeyboard final : public Keyboard {
 public:
  explicit LoggingKeyboard(HostLog& log) : log_(log) {}
  void wait_for_key() override { log_.events += "<key>"; }

 private:
  HostLog& log_;
};

class LoggingDisplay final : public Display {
 public:
  explicit LoggingDisplay(HostLog& log) : log_(log) {}
  void start() override { log_.events += "<start>"; }
  void flush() override { log_.events += "<flush>"; }
  void finish() override { log_.events += "<finish>"; }

 private:
  HostLog& log_;
};

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_FAKE_HOST_H_
