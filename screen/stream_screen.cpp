#include "screen/stream_screen.h"

#include <cstdint>

#include "screen/print_rules.h"

namespace gagwire {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void StreamScreen::print_inline(std::string_view text) {
  std::string bytes;
  append_bytes(text, bytes);
  if (!bytes.empty()) stream_.write(bytes);
}

void StreamScreen::print_line(std::string_view text) {
  std::string bytes;
  append_bytes(text, bytes);
  bytes += kLineEnd;
  column_ = 1;
  stream_.write(bytes);
}

void StreamScreen::append_bytes(std::string_view text, std::string& bytes) {
  if (starts_on_next_row(text.size(), column_)) {
    bytes += kLineEnd;
    column_ = 1;
  }
  for (char byte : text) {
    switch (static_cast<std::uint8_t>(byte)) {
      case 0:
        break;
      case kLineFeed:
      case kCarriageReturn:
        bytes += kLineEnd;
        column_ = 1;
        break;
      case kHome:
      case kFormFeed:
        bytes += byte;
        column_ = 1;
        break;
      case kTab:
        // A tab counts as reaching the next tab stop, as it does on the
        // cells, so text after it fits the same way on both routes.
        bytes += byte;
        do {
          ++column_;
        } while (!is_tab_stop(column_));
        break;
      default:
        bytes += byte;
        ++column_;
        break;
    }
  }
}

}  // namespace gagwire
