/*
 * Builds an HTML page as one string: the head with its style sheet, then the rows in a
 * preformatted block. Each row is cut into runs of cells that share an attribute byte and are
 * either all drawing glyphs or all text, and each run becomes one span. The spans give colours by
 * number only, so the class names written for them must match those the style sheet defines.
 */
#include "admin/render/web_page.h"

#include <cstdint>
#include <string_view>

#include "screen/attribute.h"
#include "screen/cp437.h"
#include "screen/vga_palette.h"

namespace gagwire::admin {
namespace {

// The box-drawing glyphs are in every one of these; the first that the
// reader's system has is taken.
constexpr char kFonts[] =
    "\"DejaVu Sans Mono\", Menlo, Consolas, \"Cascadia Mono\", \"Liberation Mono\", "
    "\"Lucida Console\", \"Courier New\", monospace";

// Shades, frames and blocks: pictures, which a screen reader would spell
// out glyph by glyph.
bool is_drawing(std::uint8_t code) { return code >= 0xB0 && code <= 0xDF; }

// Bytes of multibyte UTF-8 characters pass through unchanged, since none of them can equal one of
// these four ASCII characters.
void append_escaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// `colour` must be an index into the palette. Each part gives two digits, the high half first: 170
// is 10 * 16 + 10, so "aa".
std::string hex_colour(int colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(colour)];
  std::string text = "#";
  for (std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
    text += kDigits[part >> 4];
    text += kDigits[part & 0x0F];
  }
  return text;
}

std::string style_sheet() {
  std::string css = "body { margin: 1em; background: #000; }\n";
  css += ".gagwire-screen { display: inline-block; width: 80ch; margin: 0; padding: 0;\n";
  css += "  background: #000; color: #aaaaaa; font-family: ";
  css += kFonts;
  css += ";\n  font-size: 1em; line-height: 1.15; white-space: pre; }\n";
  // Backgrounds 8 to 15 are needed too: span_start() asks for them when blink means bright.
  for (int colour = 0; colour < 16; ++colour) {
    const std::string n = std::to_string(colour);
    css += ".gagwire-fg" + n + " { color: " + hex_colour(colour) + "; }\n";
    css += ".gagwire-bg" + n + " { background-color: " + hex_colour(colour) + "; }\n";
  }
  // With step-end timing the text keeps its colour for the first half of each second and is
  // transparent for the second half.
  css += "@keyframes gagwire-blink { 50% { color: transparent; } }\n";
  css += ".gagwire-blink { animation: gagwire-blink 1s step-end infinite; }\n";
  // This has to come after the blink rule: both selectors weigh the same, so the later one wins.
  css += "@media (prefers-reduced-motion: reduce) { .gagwire-blink { animation: none; } }\n";
  return css;
}

std::string span_start(std::uint8_t bits, bool drawing, bool ice_colours) {
  const Attribute colours = Attribute::decode(bits);
  // With iCE colours a blinking background 1 becomes 9, and the span gets no blink class.
  const int background = colours.background + (ice_colours && colours.blink ? 8 : 0);
  std::string tag = "<span class=\"gagwire-fg" + std::to_string(colours.foreground) +
                    " gagwire-bg" + std::to_string(background);
  if (colours.blink && !ice_colours) tag += " gagwire-blink";
  tag += '"';
  if (drawing) tag += " aria-hidden=\"true\"";
  return tag + '>';
}

}  // namespace

std::string web_page(const CellRows& rows, const WebPageOptions& options) {
  std::string out =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  append_escaped(out, options.title);
  out += "</title>\n<style>\n" + style_sheet() + "</style>\n</head>\n<body>\n<main>\n";
  // A line break straight after <pre> is dropped by the parser, so the
  // first row starts on a line of its own.
  out += "<pre class=\"gagwire-screen\">\n";
  for (const std::vector<Cell>& row : rows) {
    // The inner loop moves `i` on. It takes at least one cell, since the first cell of a run
    // matches itself, so this loop ends.
    for (std::size_t i = 0; i < row.size();) {
      const std::uint8_t bits = row[i].attribute;
      const bool drawing = is_drawing(row[i].code);
      out += span_start(bits, drawing, options.ice_colours);
      for (; i < row.size() && row[i].attribute == bits && is_drawing(row[i].code) == drawing; ++i)
        append_escaped(out, cp437_utf8(row[i].code));
      out += "</span>";
    }
    out += '\n';
  }
  out += "</pre>\n</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace gagwire::admin
