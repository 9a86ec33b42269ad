#ifndef GAGWIRE_ADMIN_IMPORT_SOURCE_IMPORT_H_
#define GAGWIRE_ADMIN_IMPORT_SOURCE_IMPORT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/import/ordered_work.h"
#include "admin/import/text_source.h"
#include "admin/list/joke_identity.h"

namespace gagwire::admin {

// The jokes taken from one source, and what became of the rest.
struct SourceImport {
  SourceFormat format = SourceFormat::kParagraphs;  // as its lines were read
  std::size_t taken = 0;
  std::size_t entries = 0;
  std::size_t wrapped = 0;                     // set on two lines anew
  std::size_t split = 0;                       // ... from one line
  std::map<std::string, std::size_t> skipped;  // why, in short -> how many
  std::size_t replaced = 0;                    // characters written as "?"
  std::size_t plain_forms = 0;                 // characters given plain forms
  // Which entries of each batch were taken, for write_taken: a batch is a
  // piece of the source's plan, or a run of the entries of a source read
  // whole.
  std::vector<std::vector<bool>> taken_in_part;
};

// How a source's lines were read, told before anything about its entries.
struct SourceReading {
  EncodingChoice encoding;
  Dropped controls;
  Dropped backspaces;
  std::vector<Finding> problems;
};

// Fits each entry of the source that `plan` reads (called `name` in
// messages) into a joke of two lines that checks clean and comes back the
// same from export, or skips it; each skip and each joke set on two lines
// anew is told on `diagnostics`, in the order of the source, for a fortune
// file only when `verbose`, after `tell_reading` has been given how its
// lines were read. An entry holding a character without a form in code
// page 437 is skipped with a warning, unless `replace`, which writes "?"
// for it. An entry whose joke_hash is in `seen` is skipped as a duplicate;
// the hash of each joke taken is added. (Two different jokes share a hash
// once in 10^19 pairs or so.) The entries are fitted in batches on up to
// `most_workers` threads, and taken in order on this one.
SourceImport import_source(const std::string& name, const SourcePlan& plan, bool replace,
                           bool verbose, JokeHashes& seen, Diagnostics& diagnostics,
                           const std::function<void(const SourceReading&)>& tell_reading,
                           unsigned most_workers = kMostImportWorkers);

// Hands `put` the jokes that `result` took from the source that `plan`
// reads, in their order, as the list holds them: two lines each, each
// with CR LF after it, the bytes of a batch at a time. The source is read
// again and its jokes fitted again in batches on up to `most_workers`
// threads, as import_source fitted them, so that no more than a few
// batches' jokes are held at a time. Throws what `put` throws.
void write_taken(const SourcePlan& plan, const SourceImport& result,
                 const std::function<void(std::string_view)>& put,
                 unsigned most_workers = kMostImportWorkers);

// "jokes.txt: 14 paragraphs: 12 taken (2 set on two lines anew, 1 one-line
// joke set on two lines), 2 skipped
// (1 too long for two lines, 1 one line without a sentence end), 3
// characters given plain forms".
std::string import_summary(const std::string& name, const SourceImport& result);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_SOURCE_IMPORT_H_
