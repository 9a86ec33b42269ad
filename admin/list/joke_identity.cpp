#include "admin/list/joke_identity.h"

#include <algorithm>
#include <cstring>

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

// The murmur3 finalizer: a bijection of 64-bit words in which every bit
// of the input moves about half the bits of the output.
std::uint64_t mixed(std::uint64_t word) {
  word = (word ^ (word >> 33)) * 0xFF51AFD7ED558CCDu;
  word = (word ^ (word >> 33)) * 0xC4CEB9FE1A85EC53u;
  return word ^ (word >> 33);
}

// Hashes the bytes of a key eight at a time as they are folded into a
// small buffer, without branches on the bytes themselves: the hash of ten
// million jokes is a large part of checking a list.
class KeyHasher {
 public:
  void add(std::string_view line) {
    while (!line.empty()) {
      const std::size_t take = std::min(line.size(), kChunk);
      // Every byte is written, and only those that the key holds move the
      // end past them.
      for (std::size_t i = 0; i < take; ++i) {
        const char c = line[i];
        const bool upper = c >= 'A' && c <= 'Z';
        buffer_[held_] = static_cast<char>(c + (upper ? 'a' - 'A' : 0));
        held_ += static_cast<std::size_t>(c != ' ' && c != '\t');
      }
      line.remove_prefix(take);
      const std::size_t whole = held_ - held_ % 8;
      for (std::size_t at = 0; at < whole; at += 8) take_word(word_at(at));
      std::memmove(buffer_, buffer_ + whole, held_ - whole);
      held_ -= whole;
      length_ += whole;
    }
  }

  // The hash, with the last bytes put in a word of their own and the
  // key's length after them, so that keys that differ only by trailing
  // zero bytes differ too.
  std::uint64_t finish() {
    std::memset(buffer_ + held_, 0, 8);
    take_word(word_at(0));
    take_word(length_ + held_);
    return hash_;
  }

 private:
  static constexpr std::size_t kChunk = 64;

  std::uint64_t word_at(std::size_t at) const {
    std::uint64_t word;
    std::memcpy(&word, buffer_ + at, sizeof word);
    return word;
  }
  void take_word(std::uint64_t word) { hash_ = mixed(hash_ ^ word); }

  // Fewer than eight bytes are held between chunks, so a chunk always fits.
  char buffer_[kChunk + 8 + 8];
  std::size_t held_ = 0;    // folded bytes in buffer_ not yet hashed
  std::size_t length_ = 0;  // folded bytes hashed
  std::uint64_t hash_ = 0x9E3779B97F4A7C15u;
};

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
  KeyHasher hasher;
  hasher.add(first_line);
  hasher.add("\r");
  hasher.add(second_line);
  return hasher.finish();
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
