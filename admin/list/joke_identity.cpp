#include "admin/list/joke_identity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace gagwire::admin {
namespace {

// Calls `take` with each byte of `line` that a key holds.
template <typename Take>
constexpr void each_folded(std::string_view line, Take take) {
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

// What each byte puts in a key: itself in lower case in the low byte and
// 1 above it, or nothing for a blank. One look in a table is fewer steps
// than the tests it stands for, and one load fewer than two fields.
constexpr std::array<std::uint16_t, 256> kFolded = [] {
  std::array<std::uint16_t, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) {
    const auto c = static_cast<char>(b);
    each_folded(std::string_view(&c, 1), [&](char folded) {
      table[b] = static_cast<std::uint16_t>(0x100 | static_cast<unsigned char>(folded));
    });
  }
  return table;
}();

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Fu;

// One word into a running hash: its product is made apart from the hash,
// so that the hash itself waits only for an add, a rotation and a
// multiply a word.
std::uint64_t with_word(std::uint64_t hash, std::uint64_t word) {
  return std::rotl(hash + word * kPrime2, 31) * kPrime1;
}

// Hashes the bytes of a key eight at a time once they are folded into a
// small buffer, without branches on the bytes themselves: the hash of ten
// million jokes is a large part of checking a list. The buffer is hashed
// only when full or at the end, so that the words are read back long after
// their bytes were written, mostly once a joke: a word read right after
// its bytes were stored one by one waits for them.
class KeyHasher {
 public:
  void add(std::string_view line) {
    while (!line.empty()) {
      const std::size_t take = std::min(line.size(), kChunk);
      // Every byte is written, and only those that the key holds move the
      // end past them. The end is kept in a local: a store through a char
      // pointer could change a member for all the compiler knows, which
      // would have it stored and loaded again for every byte.
      std::size_t end = held_;
      for (std::size_t i = 0; i < take; ++i) {
        const std::uint16_t folded = kFolded[static_cast<unsigned char>(line[i])];
        buffer_[end] = static_cast<char>(folded);
        end += folded >> 8;
      }
      held_ = end;
      line.remove_prefix(take);
      if (held_ >= kFull) {
        const std::size_t whole = held_ - held_ % 8;
        take_words(whole);
        std::memmove(buffer_, buffer_ + whole, held_ - whole);
        held_ -= whole;
      }
    }
  }

  // The hash, with the last bytes filled up to a word with zero bytes and
  // the key's length after them, so that keys that differ only by
  // trailing zero bytes differ too.
  std::uint64_t finish() {
    std::memset(buffer_ + held_, 0, 8);
    const std::size_t length = length_ + held_;
    take_words(held_ + 7 - (held_ + 7) % 8);
    return mixed(std::rotl(next_, 27) + other_ * kPrime1 + length);
  }

 private:
  static constexpr std::size_t kChunk = 64;
  static constexpr std::size_t kFull = 256;

  // Hashes the first `bytes` of the buffer, a multiple of eight. Words
  // go to two hashes by turns, whose steps overlap in time.
  void take_words(std::size_t bytes) {
    std::size_t at = 0;
    for (; at + 16 <= bytes; at += 16) {
      next_ = with_word(next_, word_at(at));
      other_ = with_word(other_, word_at(at + 8));
    }
    if (at < bytes) {
      next_ = with_word(next_, word_at(at));
      std::swap(next_, other_);
    }
    length_ += bytes;
  }

  std::uint64_t word_at(std::size_t at) const {
    std::uint64_t word;
    std::memcpy(&word, buffer_ + at, sizeof word);
    return word;
  }

  // Fewer than kFull bytes are held before a chunk, so that a chunk and
  // the zero bytes that fill its last word always fit.
  char buffer_[kFull + kChunk + 8];
  std::size_t held_ = 0;                       // folded bytes in buffer_ not yet hashed
  std::size_t length_ = 0;                     // folded bytes hashed
  std::uint64_t next_ = 0x9E3779B97F4A7C15u;   // the hash the next word goes to
  std::uint64_t other_ = 0xC2B2AE3D27D4EB4Fu;  // ... and the one after it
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

bool has_key(std::string_view key, std::string_view first_line, std::string_view second_line) {
  std::size_t at = 0;
  bool same = true;
  const auto take = [&](char c) {
    same = same && at < key.size() && key[at] == c;
    ++at;
  };
  each_folded(first_line, take);
  take('\r');
  each_folded(second_line, take);
  return same && at == key.size();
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
