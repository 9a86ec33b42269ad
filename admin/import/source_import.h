#ifndef GAGWIRE_ADMIN_IMPORT_SOURCE_IMPORT_H_
#define GAGWIRE_ADMIN_IMPORT_SOURCE_IMPORT_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "admin/common/diagnostics.h"
#include "admin/import/text_source.h"
#include "admin/list/joke_identity.h"
#include "admin/list/line_store.h"
#include "app/joke_pair.h"

namespace gagwire::admin {

// The jokes taken from one source, and what became of the rest.
struct SourceImport {
  std::size_t taken = 0;
  std::size_t entries = 0;
  std::size_t wrapped = 0;                     // set on two lines anew
  std::size_t split = 0;                       // ... from one line
  std::map<std::string, std::size_t> skipped;  // why, in short -> how many
  std::size_t replaced = 0;                    // characters written as "?"
  std::size_t plain_forms = 0;                 // characters given plain forms
};

// Fits each entry of `source` (called `name` in messages) into a joke of
// two lines that checks clean and comes back the same from export, or
// skips it; each skip and each joke set on two lines anew is told on
// `diagnostics`, for a fortune file only when `verbose`. An entry holding
// a character without a form in code page 437 is skipped with a warning,
// unless `replace`, which writes "?" for it. An entry whose joke_hash is
// in `seen` is skipped as a duplicate; the hash of each joke taken is
// added. (Two different jokes share a hash once in 10^19 pairs or so.)
// The jokes taken are added to `jokes`, two lines each.
SourceImport import_source(const std::string& name, const ParsedSource& source, bool replace,
                           bool verbose, JokeHashes& seen, LineStore& jokes,
                           Diagnostics& diagnostics);

// "jokes.txt: 14 paragraphs: 12 taken (2 set on two lines anew, 1 one-line
// joke set on two lines), 2 skipped
// (1 too long for two lines, 1 one line without a sentence end), 3
// characters given plain forms".
std::string import_summary(const std::string& name, const ParsedSource& source,
                           const SourceImport& result);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_SOURCE_IMPORT_H_
