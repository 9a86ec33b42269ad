#include "admin/forecast/forecast_text.h"

#include "admin/list/shown_text.h"
#include "app/failure_explanation.h"
#include "app/format_single.h"
#include "textio/failure_report.h"

namespace gagwire::admin {
namespace {

// The early return is needed: with no other character in the text, start would be npos, and substr
// throws for a start past the end.
std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\n") - start + 1);
}

std::string joke_text(int joke, const ListShape& list) {
  const auto first = static_cast<std::size_t>(2 * joke - 2);
  std::string text = "joke " + std::to_string(joke);
  if (list.marker) text += " of " + std::to_string(list.jokes());
  return text + " (lines " + std::to_string(list.editor_line(first)) + "-" +
         std::to_string(list.editor_line(first + 1)) + ")";
}

// Why the run fails, as gagwire tells it on standard error. A Ctrl-Z byte
// alone is told as the scan of the list sees it: to the run it is the
// file's end, and the end marker after it would seem missing.
std::string failure_reason(const RunForecast& forecast, const ListShape& list) {
  const RunError& failure = *forecast.failure;
  FailureExplanation told = explain_run_error(failure);
  const bool reading_jokes =
      told.step == FailedStep::kListLine || told.step == FailedStep::kListSecondLine;
  if (list.ctrl_z && reading_jokes && failure.number == kInputPastEndOfFile) {
    told.cause = "a Ctrl-Z byte on line " + std::to_string(list.ctrl_z_line) +
                 " ends the list before joke " + std::to_string((failure.context.line + 1) / 2);
    told.hint = "the board reads nothing after it";
  }
  return explanation_text(told);
}

}  // namespace

std::string run_outcome_text(const RunForecast& forecast, const ListShape& list) {
  switch (forecast.outcome) {
    case RunForecast::Outcome::kJoke:
      if (forecast.restarted) {
        return "shows " + joke_text(forecast.joke, list) +
               ", starting the list again: the counter is past the last joke";
      }
      return "shows " + joke_text(forecast.joke, list);
    case RunForecast::Outcome::kNoJoke:
      return "shows no joke: the counter is below 1, so both joke boxes stay empty";
    case RunForecast::Outcome::kFails:
      break;
  }
  const std::string message(failure_message(forecast.failure->number));
  const std::string reason = failure_reason(forecast, list);
  // A failure that concerns no file and has no words of its own.
  if (reason == message) return "fails with \"" + message + "\"";
  return "fails with \"" + message + "\": " + reason;
}

std::string counter_value_text(const RunForecast& forecast) {
  const std::string text = trimmed(forecast.counter_text_before.value_or(""));
  // Without a value there is no number to compare with, so the text is quoted alone.
  if (!forecast.counter) return quoted(text);
  const std::string value = trimmed(format_single(*forecast.counter));
  // Both sides are trimmed, so blanks around a number do not make it look misread: a 3 with spaces
  // around it still gives plain 3.
  if (text == value) return value;
  return quoted(text) + " (read as " + value + ")";
}

std::string counter_change_text(const RunForecast& forecast) {
  // An empty counter file does not stop here: its text is present but empty, and only a file that
  // is absent or cannot be read has none.
  if (!forecast.counter_text_before) return "";
  const std::string before = counter_value_text(forecast);
  if (!forecast.counter) return "counter " + before + ", unchanged";
  return "counter " + before + ", then " + trimmed(forecast.counter_text_after.value_or(""));
}

}  // namespace gagwire::admin
