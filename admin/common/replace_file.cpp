#include "admin/common/replace_file.h"

namespace gagwire::admin {

std::optional<FailureExplanation> replace_file_contents(FileSystem& files, const std::string& path,
                                                        std::string_view bytes) {
  OpenResult opened = files.open_for_writing(path);
  if (opened.error) return explain_refusal(path, HostCall::kOpenForWriting, opened.error);
  HostFile& file = *opened.file;
  for (std::uint64_t written = 0; written < bytes.size();) {
    IoResult put = file.write_at(written, bytes.data() + written, bytes.size() - written);
    // Giving the file up without closing it leaves the old one as it was.
    if (put.error) return explain_refusal(path, HostCall::kWrite, put.error);
    if (put.count == 0) return explain_full_disk(path);
    written += put.count;
  }
  // Where the file is written in place, what it held beyond the new bytes
  // goes.
  if (HostError cut = file.truncate(bytes.size()))
    return explain_refusal(path, HostCall::kWrite, cut);
  if (HostError closed = file.close()) return explain_refusal(path, HostCall::kWrite, closed);
  return std::nullopt;
}

}  // namespace gagwire::admin
