/*
 * Words the advice that goes with a failed write or a lagging run mark, in POSIX terms.
 */
#include "platform/file_hints.h"

#include <cerrno>

namespace gagwire {

std::string write_right_hint(const std::string&) { return "the run needs the right to write it"; }

std::string replace_whole_hint(const HostError& error) {
  // Chosen by code, not cause: a refused replacement has the cause kNotReplaceable whatever the
  // reason, and only the errno kept beside it tells a second link from a full disk.
  switch (error.code) {
    case EMLINK:
      return "it has a second hard link, which a new file would leave with the old contents: "
             "remove the other name";
    case EPERM:
      return "a new file of this user cannot stand in for its owner's: run this as its owner";
    case EACCES:
      return "no new file can be made in its directory: this user needs the right to write "
             "the directory";
    case ENOSPC:
    case EDQUOT:
      return "no new file can be made on its disk: free some space and an inode there";
    case EEXIST:
      return "another file stands at its name, or at its name with .TMP added: remove that one";
    default:
      return "no new file can take its place";
  }
}

// The command removes the mark from the lock file, not from the file that lags.
std::string older_mark_hint(const std::string& lock_file) {
  return "its run mark is older than " + lock_file +
         "'s, as on a machine whose view lags: try again; if no other machine wrote it, "
         "'setfattr -x user.gagwire.run " +
         lock_file + "' lets the next run take it as it is";
}

}  // namespace gagwire
