/*
 * Loads a whole list by giving read_list a work object that appends each batch to the result.
 */
#include "admin/list/joke_list.h"

#include "admin/list/list_reader.h"

namespace gagwire::admin {
namespace {

// Keeps every line, and the NUL bytes of each when they are counted.
class KeptLines final : public BatchWork {
 public:
  explicit KeptLines(ListScan& scan) : scan_(scan) {}

  void digest(LineBatch&) const override {}
  void take(const LineBatch& batch) override {
    for (std::size_t i = 0; i < batch.size(); ++i) scan_.lines.push_back(batch.line(i));
    scan_.nul_bytes.insert(scan_.nul_bytes.end(), batch.nul_bytes.begin(), batch.nul_bytes.end());
  }

 private:
  ListScan& scan_;
};

}  // namespace

ListScan scan_list(FileSystem& files, std::string_view name, bool count_nuls) {
  ListScan scan;
  KeptLines kept(scan);
  // Fills only the ListShape base; `kept` has put the lines into `scan` by then.
  static_cast<ListShape&>(scan) = read_list(files, name, kept, {.count_nuls = count_nuls});
  // A list without NUL bytes gives an empty vector, not one of zeros.
  if (!scan.has_nul_bytes) scan.nul_bytes.clear();
  return scan;
}

}  // namespace gagwire::admin
