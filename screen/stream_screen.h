#ifndef GAGWIRE_SCREEN_STREAM_SCREEN_H_
#define GAGWIRE_SCREEN_STREAM_SCREEN_H_

#include <string>
#include <string_view>

#include "platform/standard_output.h"
#include "screen/screen.h"
#include "screen/text_screen.h"

namespace gagwire {

// The screen when standard output is not the console: printed text goes to
// `stream` as bytes instead of into the cells, while clear, locate and
// set_color still act on `cells`. The bytes are the text's own, except that
// CR and LF are each written as CR LF and NUL is dropped; every line end is
// CR LF. The fitting rule counts on the stream's own column, which grows
// with the bytes written and never wraps, and goes back to 1 after a line
// end and after codes 11 and 12.
class StreamScreen final : public TextScreen {
 public:
  // Keeps references to both; they must outlive this.
  StreamScreen(Screen& cells, StandardOutput& stream) : cells_(cells), stream_(stream) {}
  StreamScreen(const StreamScreen&) = delete;
  StreamScreen& operator=(const StreamScreen&) = delete;

  void clear() override { cells_.clear(); }
  void locate(int row, int column, Site site) override { cells_.locate(row, column, site); }
  void set_color(int foreground, int background, Site site) override {
    cells_.set_color(foreground, background, site);
  }
  void print_inline(std::string_view text) override;
  void print_line(std::string_view text) override;

 private:
  // Appends the bytes that printing `text` writes, and moves the column
  // with them.
  void append_bytes(std::string_view text, std::string& bytes);

  Screen& cells_;
  StandardOutput& stream_;
  int column_ = 1;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_STREAM_SCREEN_H_
