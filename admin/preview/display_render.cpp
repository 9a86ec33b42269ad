/*
 * Lays out a display file as rows of screen cells and writes those rows as UTF-8 text, with
 * terminal colour sequences if asked. display_file_rows takes the colour codes out of the text and
 * gives each cell the attribute then in force; render_display_file passes the cells to a
 * CellWriter, which tracks the terminal's present colours and sends just the changes.
 */
#include "admin/preview/display_render.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "admin/preview/board_codes.h"
#include "screen/attribute.h"
#include "screen/cp437.h"
#include "screen/vga_palette.h"

namespace gagwire::admin {
namespace {

constexpr std::uint8_t kStartAttribute = 0x07;
constexpr int kTabStop = 8;

void append_rgb(std::string& out, std::string_view selector, int colour) {
  const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(colour)];
  out += selector;
  for (int part : {rgb.red, rgb.green, rgb.blue}) {
    out += ';';
    out += std::to_string(part);
  }
}

// Writes the cells of one screen, sending a colour sequence only when the
// colour changes, and leaving the terminal's colours as it found them at
// every line end so that no colour spills into the rest of a row.
class CellWriter {
 public:
  explicit CellWriter(bool colour) : colour_(colour) {}

  void cell(std::string_view glyph, std::uint8_t attribute) {
    // An empty pen_ compares unequal to any attribute, so the first cell of a row sets its
    // colours. Without colour pen_ stays empty, and line_end() then writes no reset either.
    if (colour_ && attribute != pen_) set_pen(attribute);
    out_ += glyph;
  }

  void line_end() {
    if (pen_) out_ += "\x1b[0m";
    pen_.reset();
    out_ += '\n';
  }

  std::string take() { return std::move(out_); }

 private:
  void set_pen(std::uint8_t bits) {
    const Attribute wanted = Attribute::decode(bits);
    const std::optional<Attribute> had =
        pen_ ? std::optional<Attribute>(Attribute::decode(*pen_)) : std::nullopt;
    std::string parameters;
    // Puts ';' between parameters but not before the first.
    auto next = [&parameters]() -> std::string& {
      if (!parameters.empty()) parameters += ';';
      return parameters;
    };
    // After a reset nothing is known of the terminal's colours, so both are sent. From 0x07 to
    // 0x87 only the blink bit differs, and the sequence is just "5".
    if (!had || had->foreground != wanted.foreground) append_rgb(next(), "38;2", wanted.foreground);
    if (!had || had->background != wanted.background) append_rgb(next(), "48;2", wanted.background);
    // After a reset blink is already off, so it is sent only when wanted.
    if (had ? had->blink != wanted.blink : wanted.blink) next() += wanted.blink ? "5" : "25";
    out_ += "\x1b[" + parameters + "m";
    pen_ = bits;
  }

  bool colour_;
  std::string out_;
  std::optional<std::uint8_t> pen_;  // what the terminal shows now; nothing for its own colours
};

}  // namespace

std::vector<std::vector<CallerCell>> display_file_rows(const std::vector<std::string>& lines) {
  std::vector<std::vector<CallerCell>> rows;
  // Declared outside the loop over lines, since a colour stays in force until the next code.
  std::uint8_t attribute = kStartAttribute;
  for (const std::string& line : lines) {
    rows.emplace_back();
    auto put = [&](std::uint8_t code) {
      // Wraps when a cell needs room, not when the row fills up, so a line of exactly 80 cells
      // gives one row and no empty one after it.
      if (rows.back().size() == kCallerScreenColumns) rows.emplace_back();
      rows.back().push_back({code, attribute});
    };
    const std::string_view text = line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (std::optional<std::uint8_t> code = colour_code_at(text.substr(i))) {
        attribute = *code;
        // The loop's own ++i steps over the fourth character of the code.
        i += kColourCodeLength - 1;
        continue;
      }
      const auto byte = static_cast<std::uint8_t>(text[i]);
      if (byte == '\t') {
        // A tab gives at least one space: from column 3 it fills 5 cells, from column 8 a full 8.
        // On a full row the first space wraps, and the tab runs on to column 8 of the new row.
        do {
          put(' ');
        } while (rows.back().size() % kTabStop != 0 && rows.back().size() < kCallerScreenColumns);
        continue;
      }
      put(byte);
    }
  }
  return rows;
}

std::string render_display_file(const std::vector<std::string>& lines, bool colour) {
  CellWriter writer(colour);
  for (const std::vector<CallerCell>& row : display_file_rows(lines)) {
    for (const CallerCell& cell : row) writer.cell(cp437_utf8(cell.code), cell.attribute);
    writer.line_end();
  }
  return writer.take();
}

}  // namespace gagwire::admin
