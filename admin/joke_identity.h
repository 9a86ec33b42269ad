#ifndef GAGWIRE_ADMIN_JOKE_IDENTITY_H_
#define GAGWIRE_ADMIN_JOKE_IDENTITY_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace gagwire::admin {

// What two jokes share when a sysop would call them the same joke: the
// same two lines, letter case and blanks aside. Two jokes are the same
// exactly when their keys are equal.
std::string joke_key(std::string_view first_line, std::string_view second_line);

// A hash of joke_key's result, made without building it, for lists too
// long to keep every key: equal keys give equal hashes.
std::uint64_t joke_hash(std::string_view first_line, std::string_view second_line);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_JOKE_IDENTITY_H_
