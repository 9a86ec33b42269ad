#include "admin/import/new_list.h"

#include <cstddef>
#include <string_view>

#include "admin/common/admin_io.h"
#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "app/joke_selection.h"
#include "app/run_file.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// A list of a million jokes in the text-file service's blocks of 512
// bytes would take 150,000 writes; the bytes are the same in larger ones.
constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

bool write_new_list(FileSystem& host, const std::string& file,
                    const std::function<void(const JokeBytes&)>& write_jokes,
                    Diagnostics& diagnostics) {
  // A list written in place could be left half old, half new.
  WholeFiles whole(host);
  UserPaths paths(whole);
  TextFile text(paths);
  try {
    text.open_output(paths.name_for(file), kRunFile, kAdminSite, kBlock);
    write_jokes([&](std::string_view bytes) { text.write_bytes(kRunFile, bytes, kAdminSite); });
    text.print_line(kRunFile, kEndOfListMarker, kAdminSite);
    text.close(kRunFile, kAdminSite);
  } catch (const RunError& error) {
    diagnostics.fail(error, file);
    return false;
  }
  return true;
}

}  // namespace gagwire::admin
