#ifndef GAGWIRE_ADMIN_LIST_LIST_RULES_H_
#define GAGWIRE_ADMIN_LIST_LIST_RULES_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "admin/list/check_findings.h"
#include "admin/list/list_shape.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// Checks the list `name` (given to the text-file service as it is) read
// through `files` for everything that makes a run show something other
// than what its sysop wrote (errors) or looks like a mistake (warnings),
// and reports each finding to `sink` as soon as nothing found later can
// come before it: in the order of the file, each note behind the message
// it explains. Line numbers are an editor's (ListShape). `file` is the
// name that messages give the list, as in the hint on how to convert it.
// Only the first `most` messages and their notes are worded, and notes on
// the whole file: a list of a million mistakes costs no time to word them
// all.
// Keeps none of the list's lines: a list is read once, and a second time
// only where the first reading met what only the rest of the list decides
// (two jokes whose hashes meet, NUL bytes, a line that may be the missing
// end-of-list marker). A list that changes between the two is named so.
// `beside`, when given, is carried out beside the first reading, as
// read_list carries it out. Returns the list's shape, as the last reading
// found it.
ListShape check_list(FileSystem& files, std::string_view name, const std::string& file,
                     FindingSink& sink, std::size_t most,
                     const std::function<void()>& beside = nullptr);

// "42 jokes, end-of-list marker on line 85" or "3 jokes and no end-of-list
// marker".
std::string list_summary(const ListShape& shape);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_RULES_H_
