/*
 * Takes one source through planning, importing and writing the list, and gathers what the steps
 * gave in a form a test can compare. Messages and notes on the reading share one stream, so they
 * keep the order in which they came.
 */
#include "tests/support/import_in_pieces.h"

#include <sstream>

#include "admin/common/diagnostics.h"
#include "admin/import/source_import.h"
#include "admin/list/joke_identity.h"

namespace gagwire::testing {

ImportedInPieces import_in_pieces(const std::string& source, admin::SourceFormat format,
                                  bool replace, std::size_t piece_size, unsigned workers) {
  std::ostringstream errors;
  admin::Diagnostics diagnostics(errors);
  admin::JokeHashes seen;
  const admin::SourcePlan plan = admin::plan_source(source, format, std::nullopt, piece_size);
  const auto tell_reading = [&](const admin::SourceReading& reading) {
    errors << "read as " << admin::encoding_text(reading.encoding.encoding) << ", "
           << reading.controls.count << " controls from line " << reading.controls.first_line
           << ", " << reading.backspaces.count << " backspaces\n";
    for (const admin::Finding& problem : reading.problems) diagnostics.report("s", problem);
  };
  const admin::SourceImport result =
      admin::import_source("s", plan, replace, false, seen, diagnostics, tell_reading, workers);
  // The list's bytes are appended without a lock, so write_taken must hand them over one call at a
  // time and in list order.
  ImportedInPieces imported{plan.parts(), "", admin::import_summary("s", result), ""};
  admin::write_taken(
      plan, result, [&](std::string_view bytes) { imported.list += bytes; }, workers);
  // Taken last, so that it holds whatever the steps above reported.
  imported.told = errors.str();
  return imported;
}

}  // namespace gagwire::testing
