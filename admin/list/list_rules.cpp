/*
 * Runs the list check as one reading, or two where the first cannot settle everything, and words
 * the closing summary. Both checkers report to the same sink and share `hashes`.
 */
#include "admin/list/list_rules.h"

#include "admin/common/diagnostics.h"
#include "admin/list/list_checker.h"
#include "admin/list/list_reader.h"
#include "admin/list/same_jokes.h"

namespace gagwire::admin {

ListShape check_list(FileSystem& files, std::string_view name, const std::string& file,
                     FindingSink& sink, std::size_t most, const std::function<void()>& beside) {
  SharedHashes hashes;
  ListChecker first(sink, file, most, hashes);
  const ListShape shape = read_list(files, name, first, {}, beside);
  if (first.finish(shape)) return shape;
  const FirstReading found = first.first_reading(shape);
  ListChecker second(sink, file, most, hashes, found);
  // The costlier count of NUL bytes is asked for only if the first reading dropped some. `beside`
  // is not passed again, so it runs once.
  const ListShape again = read_list(files, name, second, {.count_nuls = shape.has_nul_bytes});
  second.finish(again);
  return again;
}

std::string list_summary(const ListShape& shape) {
  const std::string jokes = count_of(static_cast<int>(shape.jokes()), "joke", "jokes");
  if (shape.marker) {
    return jokes + ", end-of-list marker on line " +
           std::to_string(shape.editor_line(*shape.marker));
  }
  return jokes + " and no end-of-list marker";
}

}  // namespace gagwire::admin
