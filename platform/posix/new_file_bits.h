#ifndef GAGWIRE_PLATFORM_POSIX_NEW_FILE_BITS_H_
#define GAGWIRE_PLATFORM_POSIX_NEW_FILE_BITS_H_

#include <sys/types.h>

#include <optional>
#include <string>

namespace gagwire {

// The group and permission bits a new file of the board takes, whatever
// the umask, so that every node user who may write the board's files may
// replace the new one too.
struct NewFileBits {
  gid_t group;
  mode_t mode;
};

// The bits for a file made in the directory open on `directory`, after the
// file `model`: where `model` names a file of that same directory, the
// model's group and its read and write bits; where that file is missing or
// is no regular file, the directory's group, and read and write for each
// class that may write the directory. Nothing for any other directory or
// an empty `model`: such a file is made as usual, less the umask. Only
// bits are taken from the model, never its contents, so a look at its name
// serves; a link there is not followed.
std::optional<NewFileBits> new_file_bits(int directory, const std::string& model);

// Gives the new file open on `fd` the bits `bits`; a group the process is
// not in is left out, and the bits give what they can.
void give_bits(int fd, const NewFileBits& bits);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_NEW_FILE_BITS_H_
