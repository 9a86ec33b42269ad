#include "admin/joke_identity.h"

namespace gagwire::admin {
namespace {

void append_folded(std::string& key, std::string_view line) {
  for (char c : line) {
    if (c == ' ' || c == '\t') continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
}

}  // namespace

std::string joke_key(std::string_view first_line, std::string_view second_line) {
  std::string key;
  key.reserve(first_line.size() + second_line.size() + 1);
  append_folded(key, first_line);
  // A line end cannot stand in a line, so it keeps the two lines apart.
  key += '\r';
  append_folded(key, second_line);
  return key;
}

}  // namespace gagwire::admin
