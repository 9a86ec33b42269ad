#ifndef GAGWIRE_ADMIN_ENCODING_PLAIN_FORM_TABLE_H_
#define GAGWIRE_ADMIN_ENCODING_PLAIN_FORM_TABLE_H_

#include <span>
#include <string_view>

namespace gagwire::admin {

// A character that code page 437 lacks, and the code page 437 bytes that
// stand for it.
struct PlainForm {
  char32_t code;
  std::string_view text;
};

// The plain forms that generate_plain_forms.py takes from glibc's iconv,
// sorted by code point.
std::span<const PlainForm> plain_form_table();

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_ENCODING_PLAIN_FORM_TABLE_H_
