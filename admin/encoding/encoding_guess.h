#ifndef GAGWIRE_ADMIN_ENCODING_ENCODING_GUESS_H_
#define GAGWIRE_ADMIN_ENCODING_ENCODING_GUESS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/encoding/code_pages.h"

namespace gagwire::admin {

// A byte above 0x7F that one reading makes better text of than another.
struct Evidence {
  unsigned char byte = 0;
  int line = 0;          // as given to weigh(), counted on from there
  std::size_t at = 0;    // its place in the text given to that weigh()
  std::size_t call = 0;  // which weigh() it was in, from 0
};

// Weighs what each code page that the guess weighs (CodePage::guessed)
// makes of the same bytes, as a reader would: a letter inside a word of
// its own script, a quote or an apostrophe at a word's edge, a frame
// beside a frame, a degree sign after a number weigh for a reading; a
// Greek letter or a frame inside a Latin word, a curly quote between two
// letters, a run of accented capitals with no plain letter, a control
// character or a byte the page leaves undefined weigh against it. "don’t"
// saved in Windows code page 1252 reads as "donÆt" in code page 437, and
// "café" as "cafΘ": 1252 weighs more. Only bytes above 0x7F are weighed;
// CR and LF part words.
class EncodingWeigher {
 public:
  // With `dos_pages` false, the DOS code pages other than 437 are not
  // weighed: a list that the board shows in code page 437 is told apart
  // only from the pages of Windows and Unix editors, which read it far
  // otherwise, rather than from pages that share most of its letters.
  explicit EncodingWeigher(bool dos_pages = true);

  // Weighs the bytes of `text`, whose first line is `first_line`.
  void weigh(std::string_view text, int first_line);

  const std::vector<const CodePage*>& pages() const { return pages_; }
  long score(std::size_t page) const { return scores_[page]; }
  // The first byte where page `better`'s reading weighed more than page
  // `worse`'s, if there was one.
  const std::optional<Evidence>& evidence(std::size_t better, std::size_t worse) const {
    return evidence_[better * pages_.size() + worse];
  }
  // Whether pages `a` and `b` read every byte weighed alike.
  bool read_alike(std::size_t a, std::size_t b) const;
  // The first byte above 0x7F weighed.
  const std::optional<Evidence>& first_high_byte() const { return first_high_byte_; }

 private:
  std::vector<const CodePage*> pages_;
  // What each byte is to a reader in each page, looked up rather than
  // worked out again for every byte of a long list.
  std::vector<std::array<unsigned char, 256>> classes_;
  std::vector<long> scores_;
  std::vector<int> weights_;  // of the byte being weighed, in each page
  std::size_t evidence_missing_ = 0;
  std::vector<std::optional<Evidence>> evidence_;
  std::optional<Evidence> first_high_byte_;
  bool seen_[128] = {};  // the bytes above 0x7F weighed
  std::size_t calls_ = 0;
};

// The reading the weighing points to. Code page 437 and Windows code page
// 1252 (which Latin-1 text reads as too) are the readings a source most
// likely has; another page is taken only when it weighs more than both.
// The bytes cannot tell when two readings that weigh most weigh the same
// and read the bytes differently.
struct EncodingGuess {
  const CodePage* page = nullptr;  // the likeliest reading
  // The likeliest reading after it that reads the bytes otherwise;
  // nothing when every page reads them alike.
  const CodePage* other = nullptr;
  bool decided = true;  // false: `other` is as likely as `page`
  // A byte that `page` reads better than `other`; when the bytes cannot
  // tell, the first byte above 0x7F.
  std::optional<Evidence> evidence;
};
EncodingGuess guess_encoding(const EncodingWeigher& weigher);

// `bytes` read in `page`, as UTF-8.
std::string utf8_reading(std::string_view bytes, const CodePage& page);

// The word of `text` around `at`, at most 24 bytes of it, for a message.
std::string_view word_around(std::string_view text, std::size_t at);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_ENCODING_ENCODING_GUESS_H_
