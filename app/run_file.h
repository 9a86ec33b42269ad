#ifndef GAGWIRE_APP_RUN_FILE_H_
#define GAGWIRE_APP_RUN_FILE_H_

namespace gagwire {

// The file number the program opens every file under. No step holds two
// files open at once: the counter is closed before the list is opened,
// and the list before the display file.
inline constexpr int kRunFile = 1;

}  // namespace gagwire

#endif  // GAGWIRE_APP_RUN_FILE_H_
