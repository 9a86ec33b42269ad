#include "admin/forecast/forecast_text.h"

#include <cmath>

#include "admin/list/shown_text.h"
#include "app/board.h"
#include "app/failure_explanation.h"
#include "app/format_single.h"
#include "textio/failure_report.h"

namespace gagwire::admin {
namespace {

std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\n") - start + 1);
}

std::string joke_text(int joke, const ListScan& list) {
  const auto first = static_cast<std::size_t>(2 * joke - 2);
  std::string text = "joke " + std::to_string(joke);
  if (list.marker) text += " of " + std::to_string(list.jokes());
  return text + " (lines " + std::to_string(list.editor_line(first)) + "-" +
         std::to_string(list.editor_line(first + 1)) + ")";
}

// Why a selection met the end of the list before its joke was complete.
std::string list_end_reason(const RunForecast& forecast, const ListScan& list) {
  // The joke the run was after, in the counter's own number text, which
  // may be too large for any integer: the restart asks for joke 1.
  const float counter = forecast.restarted ? 1 : std::floor(*forecast.counter);
  const std::string wanted = trimmed(format_single(counter));
  const std::size_t jokes = list.lines.size() / 2;
  if (list.ctrl_z) {
    return "a Ctrl-Z byte on line " + std::to_string(list.ctrl_z_line) + " ends " +
           std::string(kDataFileName) + " before joke " + wanted +
           ", and before any end-of-list marker";
  }
  if (list.lines.size() % 2 == 1 && counter == static_cast<float>(jokes + 1)) {
    return "joke " + wanted + " has no second line: " + std::string(kDataFileName) +
           " ends there, without an end-of-list marker";
  }
  return std::string(kDataFileName) + " holds " + std::to_string(jokes) +
         (jokes == 1 ? " joke" : " jokes") + " and no end-of-list marker, so joke " + wanted +
         " cannot be read";
}

// Why the run fails: the explanation gagwire gives on standard error, in
// the words of a forecast where the list and the counter text tell more.
std::string failure_reason(const RunForecast& forecast, const ListScan& list) {
  const RunError& failure = *forecast.failure;
  const FailureExplanation told = explain_run_error(failure);
  const std::uint16_t number = failure.number;
  const std::string counter = quoted(trimmed(forecast.counter_text_before.value_or("")));
  // A refusal of the host, told in its own words.
  const std::string refused = failure.context.host ? ": " + told.cause_and_hint() : "";
  switch (told.step) {
    case FailedStep::kCounterOpen:
      if (number == kFileNotFound)
        return "there is no " + std::string(kCounterFileName) + " (gagwire /R makes one holding 1)";
      return std::string(kCounterFileName) + " cannot be opened" + refused;
    case FailedStep::kCounterLine:
      if (number == kInputPastEndOfFile) return std::string(kCounterFileName) + " is empty";
      if (number == kIllegalFunctionCall)
        return "the first line of " + std::string(kCounterFileName) + " is far too long";
      return std::string(kCounterFileName) + " cannot be read" + refused;
    case FailedStep::kCounterValue:
      if (number == kOverflow) return "the counter " + counter + " is too large for it";
      if (number == kTypeMismatch)
        return "the counter " + counter + " ends in a type suffix that its number does not fit";
      break;
    case FailedStep::kListOpen:
      if (number == kFileNotFound) return "there is no " + std::string(kDataFileName);
      return std::string(kDataFileName) + " cannot be opened" + refused;
    case FailedStep::kListLine:
    case FailedStep::kListSecondLine:
      if (number == kIllegalFunctionCall)
        return "a line of " + std::string(kDataFileName) + " is 32,767 bytes or longer";
      if (number == kInputPastEndOfFile)
        return list_end_reason(forecast, list) + " (gagwire-admin check tells more)";
      return std::string(kDataFileName) + " cannot be read" + refused;
    case FailedStep::kNoJoke:
      return "the list holds no joke: its first line is the end-of-list marker";
    case FailedStep::kDisplayJoin:
      return "a line of the joke is too long to be written into " + std::string(kDisplayFileName);
    default:
      break;
  }
  if (told.file.empty()) return "a step of the run cannot be carried out";
  return told.file + ": " + told.cause_and_hint();
}

}  // namespace

std::string run_outcome_text(const RunForecast& forecast, const ListScan& list) {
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
  return "fails with \"" + std::string(failure_message(forecast.failure->number)) +
         "\": " + failure_reason(forecast, list);
}

std::string counter_value_text(const RunForecast& forecast) {
  const std::string text = trimmed(forecast.counter_text_before.value_or(""));
  if (!forecast.counter) return quoted(text);
  const std::string value = trimmed(format_single(*forecast.counter));
  if (text == value) return value;
  return quoted(text) + " (read as " + value + ")";
}

std::string counter_change_text(const RunForecast& forecast) {
  if (!forecast.counter_text_before) return "";
  const std::string before = counter_value_text(forecast);
  if (!forecast.counter) return "counter " + before + ", unchanged";
  return "counter " + before + ", then " + trimmed(forecast.counter_text_after.value_or(""));
}

}  // namespace gagwire::admin
