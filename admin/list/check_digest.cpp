/*
 * Boils a batch down to one flag byte a line and one hash a joke, so that runs of lines with
 * nothing to find can be skipped. digest_for_check has to fill the flags before nothing_to_look_at
 * reads them. The hashes are shared between batches: the first reading adds to them, the second
 * only asks.
 */
#include "admin/list/check_digest.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "admin/list/joke_identity.h"
#include "admin/list/line_rules.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

constexpr std::string_view kMarker = kEndOfListMarker;

bool ends_in_question(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last != std::string_view::npos && line[last] == '?';
}

}  // namespace

void digest_for_check(LineBatch& batch, SharedHashes& hashes, bool first_reading) {
  batch.flags.resize(batch.size());
  // An unpaired last line gets no hash: 5 lines give 2.
  batch.hashes.resize(batch.size() / 2);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const std::string_view line = batch.line(i);
    // Most lines of a long list are plain text, with no rule to find.
    const bool worth = !plainly_clean(line) || line.front() == ' ' || line.back() == ' ' ||
                       line.size() == kMarker.size();
    const bool question = i % 2 == 1 && ends_in_question(line);
    batch.flags[i] =
        static_cast<std::uint8_t>((worth ? kWorthALook : 0) | (question ? kEndsInQuestion : 0));
  }
  for (std::size_t k = 0; k < batch.hashes.size(); ++k)
    batch.hashes[k] = joke_hash(batch.line(2 * k), batch.line(2 * k + 1));
  std::vector<std::uint8_t> met(batch.hashes.size());
  if (first_reading) {
    hashes.add(batch.hashes, met);
  } else {
    for (std::size_t k = 0; k < met.size(); ++k) met[k] = hashes.shared(batch.hashes[k]);
  }
  // This follows the loop over the lines, which assigns each flag byte whole and would wipe the
  // bit.
  for (std::size_t k = 0; k < met.size(); ++k)
    if (met[k]) batch.flags[2 * k] |= kHashMet;
}

std::size_t nothing_to_look_at(const LineBatch& batch, std::size_t i) {
  if (!batch.nul_bytes.empty() || batch.first + i == 0) return 0;
  // nul_from is made relative to the batch and held at 0: with first at 100, 105 gives 5 and 90
  // gives 0.
  std::size_t end = std::min(batch.size(), batch.nul_from - std::min(batch.nul_from, batch.first));
  if (end <= i) return 0;
  const std::uint8_t* flags = batch.flags.data();
  std::size_t at = i;
  // Eight flags at a time.
  for (; at + 8 <= end; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, flags + at, sizeof word);
    if (word != 0) break;
  }
  while (at < end && flags[at] == 0) ++at;
  return at - i;
}

}  // namespace gagwire::admin
