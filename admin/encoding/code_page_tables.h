#ifndef GAGWIRE_ADMIN_ENCODING_CODE_PAGE_TABLES_H_
#define GAGWIRE_ADMIN_ENCODING_CODE_PAGE_TABLES_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "admin/encoding/code_pages.h"

namespace gagwire::admin {

// One name that iconv takes for a code page, as normalized_encoding_name
// gives it, and the page's place in code_page_table().
struct CodePageName {
  std::string_view name;
  std::size_t page;
};

// The tables that generate_code_pages.py writes from glibc's iconv: the
// pages in the order code_pages() gives them, and their names sorted.
std::span<const CodePage> code_page_table();
std::span<const CodePageName> code_page_name_table();

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_ENCODING_CODE_PAGE_TABLES_H_
