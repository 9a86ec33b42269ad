/*
 * Checks a joke list and, when it is the board's own list, forecasts the next run as well.
 * run_check hands the list to check_list, whose findings pass through ListMessages to Diagnostics,
 * along with a callback that fills in the forecast. After the list's summary, counter_findings
 * turns the forecast and the list's shape into findings on the counter or on the file the run
 * failed on. Both parts report through one Diagnostics, so the points at which its counts are read
 * matter. The summed counts decide the exit status.
 */
#include "admin/check_command.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/user_paths.h"
#include "admin/forecast/forecast_text.h"
#include "admin/forecast/run_forecast.h"
#include "admin/list/list_rules.h"
#include "app/board.h"
#include "app/failure_explanation.h"
#include "app/format_single.h"
#include "app/joke_selection.h"
#include "app/shown_name.h"
#include "platform/file_name_case.h"

namespace gagwire::admin {
namespace {

// These ids must differ from each other and from -1, which the dispatcher gives to the help option
// it adds to a command's own.
enum Option { kStrict = 1, kAll };

// The 0 means no short letter, and the argument kind defaults to none, so "--strict=x" is a usage
// error. A new option also needs its place in the usage and help texts of kCheckCommand.
constexpr OptionDefinition kOptions[] = {
    {kStrict, 0, "strict"},
    {kAll, 0, "all"},
};

// How many runs in a row a counter below 1 leaves without a joke, or
// nothing for more than a sysop would wait for.
std::optional<int> empty_runs(float counter) {
  // Steps the counter by 1 a run: 0 gives 1 run, and -2.5 passes through -2.5, -1.5, -0.5 and 0.5
  // for 4 runs. The cap is also what ends the loop for a float such as -1e9, where adding 1
  // changes nothing.
  int runs = 0;
  for (float value = counter; value < 1; value = value + 1) {
    if (++runs > 1000) return std::nullopt;
  }
  return runs;
}

// Whether the run's failure is one that the list's own rules name.
bool failure_of_the_list(const RunForecast& next) {
  // Reads next.failure unchecked, so the caller has to test for the kFails outcome first.
  switch (explain_run_error(*next.failure).step) {
    case FailedStep::kListOpen:
    case FailedStep::kListLine:
    case FailedStep::kListSecondLine:
    case FailedStep::kNoJoke:
    case FailedStep::kDisplayJoin:
      return true;
    default:
      return false;
  }
}

// The findings of the next run, each with the file it concerns.
std::vector<std::pair<std::string, Finding>> counter_findings(const RunForecast& next,
                                                              const ListShape& list) {
  std::vector<std::pair<std::string, Finding>> findings;
  const auto add = [&](Severity severity, int line, std::string text) {
    findings.push_back({kCounterFileName, {severity, line, std::move(text)}});
  };
  const std::string value = counter_value_text(next);
  if (!next.counter) {
    // Reading the counter failed, and with it every run from now on; a
    // missing counter is named on no line.
    add(Severity::kError, next.counter_text_before ? 1 : 0,
        "the next run " + run_outcome_text(next, list));
    // Everything below reads *next.counter, so an empty counter must not get past this point.
    return findings;
  }
  // A failure that belongs to the list goes on to the counter tests instead: the counter was read
  // and can still have a problem of its own.
  if (next.outcome == RunForecast::Outcome::kFails && !failure_of_the_list(next)) {
    // Writing the counter or the display file: named on the file.
    const std::string file = explain_run_error(*next.failure).file;
    // An explanation that names no file is put on the counter, so that the message still has a
    // file to stand on.
    findings.push_back({file.empty() ? kCounterFileName : file,
                        {Severity::kError, 0, "the next run " + run_outcome_text(next, list)}});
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
      // The count includes the next run itself, which the text has already told of: a counter of
      // -1 gives 2 and "does the run", -2 gives 3 and "do the 2 runs".
      text += ", and so " +
              std::string(*runs == 2 ? "does the run"
                                     : "do the " + std::to_string(*runs - 1) + " runs") +
              " after it";
    }
    add(Severity::kError, 1, text);
    return findings;
  }
  // A counter of 2.5 is told as joke 2 with 3.5 after it. A float that has a fraction is below 2
  // to the 23rd, so the cast to long cannot overflow. There is no return here, as a fraction can
  // also be past the last joke.
  if (counter != std::floor(counter)) {
    std::string after = format_single(counter + 1);
    add(Severity::kWarning, 1,
        "the counter " + value + " is not a whole number: the next run shows joke " +
            std::to_string(static_cast<long>(std::floor(counter))) +
            ", and the counter stays a fraction (" + after.substr(1) + " after it)");
  }
  // With 5 jokes a counter of 6 draws no warning, while 6.5 or 7 does.
  const auto jokes = static_cast<float>(list.jokes());
  if (list.marker && list.jokes() > 0 && counter > jokes + 1) {
    add(Severity::kWarning, 1,
        "the counter " + value + " is past the last joke (" + std::to_string(list.jokes()) +
            "): the next run starts again at joke 1");
  }
  return findings;
}

std::string problems_text(int errors, int warnings) {
  if (errors == 0 && warnings == 0) return "no problems";
  if (warnings == 0) return count_of(errors, "error", "errors");
  if (errors == 0) return count_of(warnings, "warning", "warnings");
  return count_of(errors, "error", "errors") + ", " + count_of(warnings, "warning", "warnings");
}

// Messages shown before the rest are only counted: a list of a million
// copies of one joke has a million of them.
constexpr std::size_t kMostMessages = 100;

// The check's messages about the list, written as they are found: the
// first kMostMessages with their notes, and a count of the rest, which
// check_list reports without their words.
class ListMessages final : public FindingSink {
 public:
  ListMessages(Diagnostics& diagnostics, const std::string& file)
      : diagnostics_(diagnostics), file_(file) {}

  // An empty text is check_list's sign that the limit is passed. Such a finding adds to the hidden
  // errors or warnings, and a hidden note is dropped without being counted.
  void report(const Finding& finding) override {
    if (!finding.text.empty()) {
      diagnostics_.report(file_, finding);
    } else if (finding.severity != Severity::kNote) {
      ++(finding.severity == Severity::kError ? errors_left_ : warnings_left_);
    }
  }

  // Tells how many were not shown.
  void finish() {
    // With 3 errors and 2 warnings left over, the line reads "and 5 more messages (3 errors, 2
    // warnings)". It goes out as a note, which leaves the counts of Diagnostics as they are.
    const int left = errors_left_ + warnings_left_;
    if (left == 0) return;
    diagnostics_.report(file_, {Severity::kNote, 0,
                                "and " + count_of(left, "more message", "more messages") + " (" +
                                    problems_text(errors_left_, warnings_left_) +
                                    "), not shown: --all shows every message"});
  }

  // Adds the shown and the hidden errors. The shown part is whatever the shared Diagnostics has
  // counted so far, so this is the list's own total only until something else reports there.
  int errors() const { return diagnostics_.errors() + errors_left_; }
  int warnings() const { return diagnostics_.warnings() + warnings_left_; }

 private:
  Diagnostics& diagnostics_;
  const std::string& file_;
  int errors_left_ = 0;
  int warnings_left_ = 0;
};

int run_check(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::string file = arguments.operands.empty() ? kDataFileName : arguments.operands[0];
  Diagnostics diagnostics(io.errors);
  ListMessages messages(diagnostics, file);
  // Every access to the board's files: the list, and beside its reading
  // the next run, which reads the board's files and writes none.
  UserPaths paths(io.files);
  const bool board_list = same_file_name(file, kDataFileName);
  // Stays empty when FILE is another list or when check_list does not call back, and the counter
  // part below is then left out.
  std::optional<RunForecast> next;
  // With --all the limit is the largest size_t, which no count of messages reaches in practice.
  // The name from name_for goes with the paths view, which leads it back to the file as the user
  // wrote it.
  const ListShape list = check_list(
      paths, paths.name_for(file), file, messages,
      arguments.has(kAll) ? ~std::size_t{0} : kMostMessages,
      board_list ? std::function<void()>([&] { next = forecast_runs(io.files, 1).front(); })
                 : nullptr);
  messages.finish();
  if (list.opened) {
    io.output << shown_name(file) << ": " << list_summary(list) << ": "
              << problems_text(messages.errors(), messages.warnings()) << '\n';
  }
  // Taken before the counter's findings are reported, because messages.errors() would include them
  // afterwards and they would be added twice.
  int errors = messages.errors();
  int warnings = messages.warnings();
  if (next) {
    // These are the shown counts alone, so the differences below give the run's share: 2 errors
    // before and 3 after make 1 for the run, however many of the list's errors were hidden.
    const int shown_errors = diagnostics.errors();
    const int shown_warnings = diagnostics.warnings();
    for (const auto& [concerned, finding] : counter_findings(*next, list))
      diagnostics.report(concerned, finding);
    const int run_errors = diagnostics.errors() - shown_errors;
    const int run_warnings = diagnostics.warnings() - shown_warnings;
    errors += run_errors;
    warnings += run_warnings;
    // Written for a run without findings too; the brackets with the counts appear only when there
    // is something to count.
    io.output << kCounterFileName << ": the next run " << run_outcome_text(*next, list);
    if (run_errors > 0 || run_warnings > 0)
      io.output << " (" << problems_text(run_errors, run_warnings) << ")";
    io.output << '\n';
  }
  const bool strict = arguments.has(kStrict);
  // Hidden messages weigh as much as shown ones here, so the limit on messages does not change the
  // exit status.
  return errors > 0 || (strict && warnings > 0) ? kProblems : kAllWell;
}

}  // namespace

// The extern declaration in the header gives this const object external linkage; without that
// include it would be local to this file and the dispatcher could not link to it.
const Subcommand kCheckCommand = {
    "check",
    "report what makes runs show other than what the list says",
    "check [--strict] [--all] [FILE]",
    "Check the joke list FILE (default GAGWIRE.DAT) as gagwire reads it, and\n"
    "report every problem with its line number: line ends the board does not\n"
    "take, a missing or misplaced end-of-list marker, lines too long for their\n"
    "box or for a caller's screen, UTF-8 text, text saved in a Windows code\n"
    "page, control bytes, the board's own @ codes, a list without a joke, the\n"
    "same joke twice, blanks that move a line off the centre of its box. Each\n"
    "message that a conversion mends names the command. When FILE is\n"
    "GAGWIRE.DAT, the next run is carried out on a view that writes nothing, and\n"
    "the counter GAGWIRE.CNT is checked with it: a missing counter, and a\n"
    "counter or display file GAGWIRE.PCB that the run cannot write, are named\n"
    "as the run's failures. Messages go to standard error as they are found,\n"
    "the first 100 of them and a count of the rest, and a summary to standard\n"
    "output.\n"
    "\n"
    "An error makes a run show the wrong thing or fail; a warning is a likely\n"
    "mistake.\n"
    "\n"
    "      --strict   let warnings count for the exit status too\n"
    "      --all      show every message, however many\n"
    "\n"
    "Exit status: 0 when there are no errors (and, with --strict, no\n"
    "warnings), 1 otherwise.\n",
    kOptions,
    run_check,
};

}  // namespace gagwire::admin
