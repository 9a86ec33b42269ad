#include "admin/render/ansi_art.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/display_file.h"
#include "screen/attribute.h"

namespace gagwire::admin {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kEndOfFile = 0x1A;

// SGR numbers the colours red, green, blue as bits 0, 1, 2; the PC the
// other way round.
constexpr int kSgrColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Writes each cell's colour as SGR codes, only where it changes. SGR 1
// and 5 cannot be taken back one by one on the terminals art is made for,
// so a colour that drops either starts again from SGR 0.
class SgrPen {
 public:
  void set(std::string& out, std::uint8_t bits) {
    if (bits == bits_) return;
    const Attribute wanted = Attribute::decode(bits);
    const bool bold = wanted.foreground >= 8;
    std::optional<Attribute> had;
    if (bits_) had = Attribute::decode(*bits_);
    std::string parameters;
    auto add = [&parameters](int number) {
      if (!parameters.empty()) parameters += ';';
      parameters += std::to_string(number);
    };
    if (!had || (had->foreground >= 8 && !bold) || (had->blink && !wanted.blink)) {
      add(0);
      had = Attribute{7, 0, false};
    }
    if (bold && had->foreground < 8) add(1);
    if (wanted.blink && !had->blink) add(5);
    if ((wanted.foreground & 7) != (had->foreground & 7))
      add(30 + kSgrColour[wanted.foreground & 7]);
    if (wanted.background != had->background) add(40 + kSgrColour[wanted.background]);
    out += "\x1b[" + parameters + "m";
    bits_ = bits;
  }

  void reset(std::string& out) {
    if (bits_ && *bits_ != 0x07) out += "\x1b[0m";
    bits_.reset();
  }

 private:
  std::optional<std::uint8_t> bits_;  // what the renderer has now; nothing before the first cell
};

// A SAUCE character field: the text, cut or padded with blanks to `width`.
void put_text(std::string& out, std::string_view text, std::size_t width) {
  text = text.substr(0, width);
  out += text;
  out.append(width - text.size(), ' ');
}

void put_number(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string sauce_record(const AnsiArtOptions& options, std::size_t file_size, std::size_t lines) {
  std::string out = "SAUCE00";
  put_text(out, options.title, 35);
  put_text(out, options.author, 20);
  put_text(out, options.group, 20);
  put_text(out, options.date, 8);
  put_number(out, static_cast<std::uint32_t>(file_size), 4);
  put_number(out, 1, 1);  // data type: character
  put_number(out, 1, 1);  // file type: ANSi
  put_number(out, static_cast<std::uint32_t>(kCallerColumns), 2);
  put_number(out, static_cast<std::uint32_t>(lines), 2);
  put_number(out, 0, 4);  // TInfo3 and TInfo4, unused for ANSi
  put_number(out, 0, 1);  // no comment block
  put_number(out, options.ice_colours ? 1 : 0, 1);
  std::string font = "IBM VGA";
  font.resize(22, '\0');
  out += font;
  return out;
}

}  // namespace

std::string ansi_art_file(const CellRows& rows, const AnsiArtOptions& options) {
  std::string out;
  SgrPen pen;
  for (const std::vector<Cell>& row : rows) {
    for (const Cell& cell : row) {
      pen.set(out, cell.attribute);
      const bool breaks_art = cell.code == kEscape || cell.code == kEndOfFile;
      out += breaks_art ? ' ' : static_cast<char>(cell.code);
    }
    if (row.size() < kCallerColumns) out += "\r\n";
  }
  pen.reset(out);
  const std::size_t size = out.size();
  out += static_cast<char>(kEndOfFile);
  out += sauce_record(options, size, rows.size());
  return out;
}

}  // namespace gagwire::admin
