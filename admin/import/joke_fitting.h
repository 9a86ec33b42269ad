#ifndef GAGWIRE_ADMIN_IMPORT_JOKE_FITTING_H_
#define GAGWIRE_ADMIN_IMPORT_JOKE_FITTING_H_

#include <string>
#include <vector>

#include "app/joke_pair.h"

namespace gagwire::admin {

// How a text entry became a joke of two lines that fit their boxes.
struct FittedJoke {
  enum class Kind {
    kKept,     // two lines that fit, taken as they were written
    kWrapped,  // its words set anew on two lines
    kSplit,    // one line's words set on two
    kSkipped,  // it cannot be made two lines that fit: see reason
  };
  Kind kind = Kind::kSkipped;
  JokePair pair;
  // For kSkipped: why, in short for counting ("too long for two lines"),
  // and in full for a message ("too long for two lines of 74 characters
  // (190 characters)").
  std::string category;
  std::string reason;
};

// Makes two lines of 74 characters or fewer of an entry's lines (code page
// 437, tabs already blanks). With `as_written`, two lines that fit are
// taken byte for byte, blanks and all; otherwise (fortune entries) each
// line is first trimmed and its runs of blanks made one. An entry that
// does not fit so has its words set on two lines anew, broken where a
// reader would break it: after a question, then after another sentence or
// before an attribution, and where the source broke its lines, the two
// lines as even as may be; an entry that fits on one line is broken at a
// clause that leaves each line a fair share, or where the two lines come
// out most even.
FittedJoke fit_joke(const std::vector<std::string>& lines, bool as_written);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_JOKE_FITTING_H_
