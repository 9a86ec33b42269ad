#ifndef GAGWIRE_ADMIN_LIST_CHECK_DIGEST_H_
#define GAGWIRE_ADMIN_LIST_CHECK_DIGEST_H_

#include <cstddef>
#include <cstdint>

#include "admin/list/line_batch.h"
#include "admin/list/same_jokes.h"

namespace gagwire::admin {

// What the check's digest of a batch tells of each line, in its flags.
inline constexpr std::uint8_t kWorthALook = 1;  // a rule may find something in it
inline constexpr std::uint8_t kEndsInQuestion =
    2;  // a second line that ends with "?", blanks aside
// A first line whose joke's hash, in the first reading, a joke before had
// too, or, in the second, more than one joke has.
inline constexpr std::uint8_t kHashMet = 4;

// Fills the flags and joke hashes of `batch`, and in the first reading
// adds the hashes to `hashes`, which the second only looks them up in.
// Safe on several batches at once.
void digest_for_check(LineBatch& batch, SharedHashes& hashes, bool first_reading);

// How many lines from line `i` of a digested `batch` on hold nothing that
// a rule could find, nor anything the reading of the rest needs: no flag,
// no NUL byte met or counted, not the list's first line.
std::size_t nothing_to_look_at(const LineBatch& batch, std::size_t i);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_CHECK_DIGEST_H_
