/*
 * Turns a failed write, replacement or run-mark check into advice worded for Windows, from the
 * arguments alone, without touching the disk.
 */
#include "platform/file_hints.h"

#include "platform/windows/win32.h"

namespace gagwire {

std::string write_right_hint(const std::string& file) {
  return "clear its read-only attribute with 'attrib -r " + file +
         "', or give the run the right to write it";
}

std::string replace_whole_hint(const HostError& error) {
  // HostFileSystem::open_to_write reports this code when it gives up before creating the temporary
  // file; a failed creation reports its own code instead.
  if (error.code == ERROR_TOO_MANY_LINKS)
    return "it has a second hard link, which a new file would leave with the old contents: "
           "remove the other name";
  return "no new file can take its place: a program holds it, or its directory takes no new file";
}

// Windows files carry no run marks.
std::string older_mark_hint(const std::string& lock_file) {
  return "its run mark is older than " + lock_file + "'s: try again";
}

}  // namespace gagwire
