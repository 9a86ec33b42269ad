/*
 * Finds single-byte code pages by name in the generated tables. A name is normalized first, then
 * searched for in the sorted name table, whose entry holds the index of its page. Callers get
 * references or pointers into the page table itself, so pages can be compared by address.
 */
#include "admin/encoding/code_pages.h"

#include <algorithm>

#include "admin/encoding/code_page_tables.h"

namespace gagwire::admin {

std::span<const CodePage> code_pages() { return code_page_table(); }

const CodePage& cp437_page() { return code_page_table()[0]; }

const CodePage& cp1252_page() { return code_page_table()[1]; }

std::string code_page_option_name(const CodePage& page) {
  return page.name.substr(0, 3) == "IBM" ? "CP" + std::string(page.name.substr(3))
                                         : std::string(page.name);
}

std::string normalized_encoding_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

const CodePage* code_page_named(std::string_view name) {
  const std::string wanted = normalized_encoding_name(name);
  const std::span<const CodePageName> names = code_page_name_table();
  // The search stops at the first name not below the wanted one, so an unknown name can land on a
  // neighbour.
  auto found =
      std::lower_bound(names.begin(), names.end(), wanted,
                       [](const CodePageName& n, const std::string& w) { return n.name < w; });
  if (found == names.end() || found->name != wanted) return nullptr;
  return &code_page_table()[found->page];
}

}  // namespace gagwire::admin
