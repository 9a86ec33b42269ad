#ifndef GAGWIRE_APP_JOKE_PAIR_H_
#define GAGWIRE_APP_JOKE_PAIR_H_

#include <string>

namespace gagwire {

// The two lines of one joke, exactly as read, without line ends.
struct JokePair {
  std::string first_line;
  std::string second_line;
};

}  // namespace gagwire

#endif  // GAGWIRE_APP_JOKE_PAIR_H_
