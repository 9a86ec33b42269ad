#include "admin/check_command.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/user_paths.h"
#include "admin/forecast/forecast_text.h"
#include "admin/forecast/run_forecast.h"
#include "admin/list/joke_list.h"
#include "admin/list/list_rules.h"
#include "app/board.h"
#include "app/failure_explanation.h"
#include "app/format_single.h"
#include "app/joke_selection.h"
#include "app/shown_name.h"
#include "platform/file_name_case.h"

namespace gagwire::admin {
namespace {

enum Option { kStrict = 1 };

constexpr OptionDefinition kOptions[] = {
    {kStrict, 0, "strict"},
};

struct Inspection {
  ListScan list;
  std::vector<Finding> list_findings;
  // The next run, when the counter is checked and its file is there.
  std::optional<RunForecast> next_run;
};

bool counter_file_missing(const RunForecast& run) {
  return run.failure && run.failure->number == kFileNotFound &&
         explain_run_error(*run.failure).step == FailedStep::kCounterOpen;
}

// Every access to the board's files.
Inspection inspect(FileSystem& host, const std::string& file, bool with_counter) {
  UserPaths paths(host);
  Inspection inspection;
  LineDigests digests;
  inspection.list = scan_list(paths, paths.name_for(file), true, &digests);
  inspection.list_findings = list_findings(inspection.list, digests, file);
  if (with_counter) {
    RunForecast next = forecast_runs(host, 1).front();
    if (!counter_file_missing(next)) inspection.next_run = next;
  }
  return inspection;
}

// How many runs in a row a counter below 1 leaves without a joke, or
// nothing for more than a sysop would wait for.
std::optional<int> empty_runs(float counter) {
  int runs = 0;
  for (float value = counter; value < 1; value = value + 1) {
    if (++runs > 1000) return std::nullopt;
  }
  return runs;
}

std::vector<Finding> counter_findings(const RunForecast& next, const ListScan& list) {
  std::vector<Finding> findings;
  const std::string value = counter_value_text(next);
  if (!next.counter) {
    // Reading the counter failed, and with it every run from now on.
    findings.push_back({Severity::kError, 1, "the next run " + run_outcome_text(next, list)});
    return findings;
  }
  const float counter = *next.counter;
  if (counter < 1) {
    std::string text = "the counter " + value +
                       " is below 1: the next run selects no joke and shows both joke boxes empty";
    std::optional<int> runs = empty_runs(counter);
    if (!runs) {
      text += ", and so do the more than 1000 runs after it";
    } else if (*runs > 1) {
      text += ", and so " +
              std::string(*runs == 2 ? "does the run"
                                     : "do the " + std::to_string(*runs - 1) + " runs") +
              " after it";
    }
    findings.push_back({Severity::kError, 1, text});
    return findings;
  }
  if (counter != std::floor(counter)) {
    std::string after = format_single(counter + 1);
    findings.push_back(
        {Severity::kWarning, 1,
         "the counter " + value + " is not a whole number: the next run shows joke " +
             std::to_string(static_cast<long>(std::floor(counter))) +
             ", and the counter stays a fraction (" + after.substr(1) + " after it)"});
  }
  const auto jokes = static_cast<float>(list.jokes());
  if (list.marker && list.jokes() > 0 && counter > jokes + 1) {
    findings.push_back({Severity::kWarning, 1,
                        "the counter " + value + " is past the last joke (" +
                            std::to_string(list.jokes()) +
                            "): the next run starts again at joke 1"});
  }
  return findings;
}

std::string problems_text(int errors, int warnings) {
  if (errors == 0 && warnings == 0) return "no problems";
  if (warnings == 0) return count_of(errors, "error", "errors");
  if (errors == 0) return count_of(warnings, "warning", "warnings");
  return count_of(errors, "error", "errors") + ", " + count_of(warnings, "warning", "warnings");
}

int run_check(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::string file = arguments.operands.empty() ? kDataFileName : arguments.operands[0];
  const Inspection inspection = inspect(io.files, file, same_file_name(file, kDataFileName));

  Diagnostics diagnostics(io.errors);
  for (const Finding& finding : inspection.list_findings) diagnostics.report(file, finding);
  if (inspection.list.opened) {
    io.output << shown_name(file) << ": " << list_summary(inspection.list) << ": "
              << problems_text(diagnostics.errors(), diagnostics.warnings()) << '\n';
  }
  if (inspection.next_run) {
    const int errors = diagnostics.errors();
    const int warnings = diagnostics.warnings();
    for (const Finding& finding : counter_findings(*inspection.next_run, inspection.list)) {
      diagnostics.report(kCounterFileName, finding);
    }
    io.output << kCounterFileName << ": the next run "
              << run_outcome_text(*inspection.next_run, inspection.list);
    if (diagnostics.errors() > errors || diagnostics.warnings() > warnings) {
      io.output << " ("
                << problems_text(diagnostics.errors() - errors, diagnostics.warnings() - warnings)
                << ")";
    }
    io.output << '\n';
  }
  const bool strict = arguments.has(kStrict);
  return diagnostics.errors() > 0 || (strict && diagnostics.warnings() > 0) ? kProblems : kAllWell;
}

}  // namespace

const Subcommand kCheckCommand = {
    "check",
    "report what makes runs show other than what the list says",
    "check [--strict] [FILE]",
    "Check the joke list FILE (default GAGWIRE.DAT) as gagwire reads it, and\n"
    "report every problem with its line number: line ends the board does not\n"
    "take, a missing or misplaced end-of-list marker, lines too long for their\n"
    "box or for a caller's screen, UTF-8 text, control bytes, the board's own\n"
    "@ codes, a list without a joke, the same joke twice, blanks that move a\n"
    "line off the centre of its box. When FILE is GAGWIRE.DAT, the counter\n"
    "GAGWIRE.CNT is checked as well if it is there. Messages go to standard\n"
    "error, a summary to standard output.\n"
    "\n"
    "An error makes a run show the wrong thing or fail; a warning is a likely\n"
    "mistake.\n"
    "\n"
    "      --strict   let warnings count for the exit status too\n"
    "\n"
    "Exit status: 0 when there are no errors (and, with --strict, no\n"
    "warnings), 1 otherwise.\n",
    kOptions,
    run_check,
};

}  // namespace gagwire::admin
