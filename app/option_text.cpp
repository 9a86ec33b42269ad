/*
 * Joins the arguments into one line, normalizes that to an option text and classifies it by
 * whole-text comparison, so question and run_mode need option_text's folded result.
 */
#include "app/option_text.h"

namespace gagwire {

std::string command_line_text(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::string option_text(std::string_view command_line) {
  std::size_t start = command_line.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  command_line.remove_prefix(start);
  // The explicit length 2 keeps the NUL in the search set; when neither byte occurs, npos makes
  // substr keep everything.
  command_line = command_line.substr(0, command_line.find_first_of(std::string_view("\r\0", 2)));
  std::string option(command_line);
  for (char& c : option)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return option;
}

Question question(std::string_view option) {
  if (option == "--HELP" || option == "-H" || option == "/?" || option == "-?")
    return Question::kUsage;
  if (option == "--VERSION") return Question::kVersion;
  return Question::kNone;
}

// "/R " with a trailing blank, or "/NOBBS /R", equals neither text and gives kNormal.
RunMode run_mode(std::string_view option) {
  if (option == "/R") return RunMode::kReset;
  if (option == "/NOBBS") return RunMode::kNoBoard;
  return RunMode::kNormal;
}

}  // namespace gagwire
