#ifndef GAGWIRE_ADMIN_LIST_LIST_READER_H_
#define GAGWIRE_ADMIN_LIST_LIST_READER_H_

#include <functional>
#include <string_view>

#include "admin/list/line_batch.h"
#include "admin/list/list_shape.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// What a reading tells beside the lines.
struct ReadingOptions {
  // Each batch tells the NUL bytes of each line, from a second reading in
  // step with the first.
  bool count_nuls = false;
  // A Ctrl-Z byte that ends the list is told from its physical end, which
  // takes a look through every byte read; without, ctrl_z stays false.
  bool find_ctrl_z = true;
};

// Reads the list `name` (given to the text-file service as it is) through
// `files` once, line by line as the board reads it, hands every line to
// `work` in batches (BatchPipeline) and returns the list's shape. The list
// is read on this thread, and while it is read `files` is used only for
// the file it opened and by `beside`, which may use it meanwhile for other
// files (the file systems of the hosts and the board's views bear calls
// on different files from two threads); the batches of a list longer than
// one are digested and taken on threads of their own, and the memory stays
// the same however long the list. `beside`, when given, is carried out
// meanwhile on a thread of its own, or after the reading for a list of one
// batch (BatchPipeline::run). Never throws for what is in the file or for
// a failure to read it; those are in the result. Throws what `work` or
// `beside` throws.
ListShape read_list(FileSystem& files, std::string_view name, BatchWork& work,
                    ReadingOptions options = {}, const std::function<void()>& beside = nullptr);

// The shape of the list `name`, its lines only counted, at the speed of a
// run's selection, a Ctrl-Z byte told as ReadingOptions says.
ListShape count_lines(FileSystem& files, std::string_view name, bool find_ctrl_z);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_READER_H_
