#ifndef GAGWIRE_ADMIN_LIST_LIST_READER_H_
#define GAGWIRE_ADMIN_LIST_LIST_READER_H_

#include <string_view>

#include "admin/list/line_batch.h"
#include "admin/list/list_shape.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// Reads the list `name` (given to the text-file service as it is) through
// `files` once, line by line as the board reads it, and returns its shape.
// With `work`, every line goes to it in batches (BatchPipeline): the list
// is read on a thread of its own, and nothing else may use `files` until
// this returns; the batches are digested on others and taken on this one,
// and the memory stays the same however long the list. Without, the lines
// are only counted, at the speed of a run's selection. With `count_nuls`, each batch tells the NUL
// bytes of each line, from a second reading in step with the first.
// Never throws for what is in the file or for a failure to read it; those
// are in the result. Throws what `work` throws.
ListShape read_list(FileSystem& files, std::string_view name, BatchWork* work,
                    bool count_nuls = false);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_READER_H_
