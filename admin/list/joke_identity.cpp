#include "admin/list/joke_identity.h"

namespace gagwire::admin {
namespace {

// Calls `take` with each byte of `line` that a key holds.
template <typename Take>
void each_folded(std::string_view line, Take take) {
  for (char c : line) {
    if (c == ' ' || c == '\t') continue;
    take(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
}

void append_folded(std::string& key, std::string_view line) {
  each_folded(line, [&key](char c) { key += c; });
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

std::uint64_t joke_hash(std::string_view first_line, std::string_view second_line) {
  // FNV-1a, over the bytes of the key.
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto take = [&hash](char c) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  };
  each_folded(first_line, take);
  take('\r');
  each_folded(second_line, take);
  return hash;
}

bool JokeHashes::insert(std::uint64_t hash) {
  if (hash == 0) {
    const bool added = !has_zero_;
    has_zero_ = true;
    return added;
  }
  // Three in four slots taken at most: probes stay short, and the table
  // takes under eleven bytes a hash.
  if (4 * (count_ + 1) > 3 * slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    if (slots_[at] == hash) return false;
    if (slots_[at] == 0) {
      slots_[at] = hash;
      ++count_;
      return true;
    }
  }
}

void JokeHashes::grow() {
  std::vector<std::uint64_t> old(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint64_t hash : old) {
    if (hash == 0) continue;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = hash;
  }
}

}  // namespace gagwire::admin
