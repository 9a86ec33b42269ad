#ifndef GAGWIRE_ADMIN_LIST_JOKE_IDENTITY_H_
#define GAGWIRE_ADMIN_LIST_JOKE_IDENTITY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gagwire::admin {

// What two jokes share when a sysop would call them the same joke: the
// same two lines, letter case and blanks aside. Two jokes are the same
// exactly when their keys are equal.
std::string joke_key(std::string_view first_line, std::string_view second_line);

// Whether joke_key(first_line, second_line) is `key`, found without
// building it.
bool has_key(std::string_view key, std::string_view first_line, std::string_view second_line);

// A hash of joke_key's result, made without building it, for lists too
// long to keep every key: equal keys give equal hashes, and two different
// keys share one about once in 10^19 pairs, as 64 well-mixed bits do. It
// is for comparing keys within one run, never to be stored.
std::uint64_t joke_hash(std::string_view first_line, std::string_view second_line);

// A set of joke hashes in one table of eight-byte slots, for lists of
// millions of jokes: a node-based set would spend five times as much.
class JokeHashes final {
 public:
  // Adds `hash`; returns false when it was there already.
  bool insert(std::uint64_t hash);

 private:
  void grow();

  std::vector<std::uint64_t> slots_;  // 0 marks a free slot
  std::size_t count_ = 0;
  bool has_zero_ = false;  // the hash 0, which has no slot
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_JOKE_IDENTITY_H_
