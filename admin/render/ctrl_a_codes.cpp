/*
 * Writes rows of screen cells as their code page 437 bytes, with two-byte Ctrl-A codes put in
 * where the colour changes. One pen remembers the attribute last set, across rows as well as
 * cells, and the file ends back at normal.
 */
#include "admin/render/ctrl_a_codes.h"

#include <cstdint>
#include <optional>

#include "app/display_file.h"
#include "screen/attribute.h"

namespace gagwire::admin {
namespace {

constexpr char kCtrlA = '\x01';
constexpr std::uint8_t kNormal = 0x07;
// By PC colour number.
constexpr char kForeground[] = "KBGCRMYW";
constexpr char kBackground[] = "04261537";

void put_code(std::string& out, char code) {
  out += kCtrlA;
  out += code;
}

}  // namespace

std::string ctrl_a_code_file(const CellRows& rows) {
  std::string out;
  std::optional<std::uint8_t> pen;  // nothing before the first cell
  auto set = [&](std::uint8_t bits) {
    const Attribute wanted = Attribute::decode(bits);
    const bool bright = wanted.foreground >= 8;
    std::optional<Attribute> had;
    if (pen) had = Attribute::decode(*pen);
    // Brightness and blink are dropped by going back to normal, after which just the differences
    // from 07 are written: from 1F to 04 (hexadecimal) that is N, then R.
    if (!had || (had->foreground >= 8 && !bright) || (had->blink && !wanted.blink)) {
      put_code(out, 'N');
      had = Attribute::decode(kNormal);
    }
    if (bright && had->foreground < 8) put_code(out, 'H');
    if (wanted.blink && !had->blink) put_code(out, 'I');
    if ((wanted.foreground & 7) != (had->foreground & 7))
      put_code(out, kForeground[wanted.foreground & 7]);
    if (wanted.background != had->background) put_code(out, kBackground[wanted.background]);
    pen = bits;
  };
  for (const std::vector<Cell>& row : rows) {
    for (const Cell& cell : row) {
      // An empty pen equals no attribute, so the first cell sets its colour.
      if (cell.attribute != pen) set(cell.attribute);
      // Written raw, this byte would read as the start of a code.
      if (cell.code == kCtrlA)
        put_code(out, 'A');
      else
        out += static_cast<char>(cell.code);
    }
    if (row.size() < kCallerColumns) out += "\r\n";
  }
  if (pen && *pen != kNormal) put_code(out, 'N');
  return out;
}

}  // namespace gagwire::admin
