// The web page: the cells as text in spans of their colours, the drawing
// glyphs hidden from screen readers, and nothing that reaches outside the
// page.

#include "admin/render/web_page.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/caller_cells.h"

namespace gagwire {
namespace {

using testing::CallerRows;
using testing::cells;
using testing::operator+;

// The page's <pre> of cells, from its opening tag to its closing one.
std::string screen_of(const std::string& page) {
  const std::size_t start = page.find("<pre class=\"gagwire-screen\">");
  const std::size_t end = page.find("</pre>");
  // A missing tag gives a text that no case expects, with the page in it for the failure message,
  // and keeps npos out of the arithmetic below.
  if (start == std::string::npos || end == std::string::npos) return "no screen in: " + page;
  // The 6 is the length of the closing tag, which belongs to the result.
  return page.substr(start, end + 6 - start);
}

// The cases compare the screen alone, tags and line feeds included. One line feed follows the
// opening tag, where HTML drops it, and one ends each row, so two empty rows make three. The top
// bit of 0xCF is blink on background 4, or with iCE colours part of the background, 8 + 4 = 12. A
// span ends where the colour changes and also where drawing glyphs meet text, so a framed word in
// one colour takes three spans.
TEST(WebPageTest, CellsInSpansOfTheirColours) {
  static const struct {
    const char* name;
    CallerRows rows;
    bool ice_colours;
    std::string screen;
  } cases[] = {
      {"rows of no cells", {{}, {}}, false, "<pre class=\"gagwire-screen\">\n\n\n</pre>"},
      {"one span for each run of one colour",
       {cells("Hi", 0x1E) + cells(" there", 0x07)},
       false,
       "<pre class=\"gagwire-screen\">\n<span class=\"gagwire-fg14 gagwire-bg1\">Hi</span>"
       "<span class=\"gagwire-fg7 gagwire-bg0\"> there</span>\n</pre>"},
      {"the blink bit as a blinking span",
       {cells("!", 0xCF)},
       false,
       "<pre class=\"gagwire-screen\">\n<span class=\"gagwire-fg15 gagwire-bg4 gagwire-blink\">!"
       "</span>\n</pre>"},
      {"the blink bit as a bright background with iCE colours",
       {cells("!", 0xCF)},
       true,
       "<pre class=\"gagwire-screen\">\n<span class=\"gagwire-fg15 gagwire-bg12\">!</span>\n"
       "</pre>"},
      {"frames hidden from screen readers, the text between them not",
       {cells("\xB3Joke\xB3", 0x1E)},
       false,
       "<pre class=\"gagwire-screen\">\n"
       "<span class=\"gagwire-fg14 gagwire-bg1\" aria-hidden=\"true\">│</span>"
       "<span class=\"gagwire-fg14 gagwire-bg1\">Joke</span>"
       "<span class=\"gagwire-fg14 gagwire-bg1\" aria-hidden=\"true\">│</span>\n</pre>"},
      {"shades and blocks hidden too",
       {cells("\xB0\xDB\xDF", 0x07)},
       false,
       "<pre class=\"gagwire-screen\">\n"
       "<span class=\"gagwire-fg7 gagwire-bg0\" aria-hidden=\"true\">░█▀</span>\n</pre>"},
      {"markup characters as text, control bytes as their glyphs",
       {cells("<a href=\"x\">&\x01", 0x07)},
       false,
       "<pre class=\"gagwire-screen\">\n<span class=\"gagwire-fg7 gagwire-bg0\">"
       "&lt;a href=&quot;x&quot;&gt;&amp;☺</span>\n</pre>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(screen_of(admin::web_page(c.rows, {"t", c.ice_colours})), c.screen) << c.name;
}

TEST(WebPageTest, SelfContainedUtf8PageWithItsTitle) {
  // The title holds all the characters to be escaped. The ampersand must not be escaped after the
  // others, or the one in &lt; would be escaped again.
  const std::string page = admin::web_page({cells("x", 0x07)}, {"Jokes & <fun> \"today\"", false});
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page;
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
  EXPECT_NE(page.find("<title>Jokes &amp; &lt;fun&gt; &quot;today&quot;</title>"),
            std::string::npos)
      << page;
  // The search covers the whole page, its text included, so a cell text such as href= would match
  // too; the lone x keeps the page free of that.
  for (const char* reaching_out : {"<script", "src=", "href=", "url(", "@import", "<link"})
    EXPECT_EQ(page.find(reaching_out), std::string::npos) << reaching_out;
  // Every class a span can take is styled in the page itself.
  for (int colour = 0; colour < 16; ++colour) {
    // Backgrounds need all 16 colours as well, since iCE colours reach 8 to 15.
    for (const char* kind : {".gagwire-fg", ".gagwire-bg"}) {
      // The blank and brace end the number: without them a search for colour 1 would also be met
      // by the rule for colour 10.
      const std::string selector = kind + std::to_string(colour) + " {";
      EXPECT_NE(page.find(selector), std::string::npos) << selector;
    }
  }
  EXPECT_NE(page.find(".gagwire-blink {"), std::string::npos);
  EXPECT_NE(page.find("prefers-reduced-motion"), std::string::npos);
}

}  // namespace
}  // namespace gagwire
