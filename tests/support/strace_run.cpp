#include "tests/support/strace_run.h"

#include <cctype>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace gagwire::testing {
namespace {

ChildSetup under_strace(const std::vector<std::string>& options, ChildSetup setup) {
  std::vector<std::string> argv{strace_path(), "-f", "-qq"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("--");
  argv.insert(argv.end(), setup.argv.begin(), setup.argv.end());
  setup.argv = std::move(argv);
  setup.environment.push_back(kNoLeakCheck);
  return setup;
}

// The call at the start of one line of strace's log, after the process
// number that -f puts in front; a call without a name for lines that begin
// none (signals, exits, the second half of an interrupted call).
TracedCall parse_call(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
  while (at < line.size() && line[at] == ' ') ++at;
  std::size_t start = at;
  while (at < line.size() &&
         (std::isalnum(static_cast<unsigned char>(line[at])) || line[at] == '_'))
    ++at;
  if (at == start || at == line.size() || line[at] != '(') return {};
  std::size_t close = line.rfind(')');
  if (close == std::string::npos || close < at) close = line.size();
  return {line.substr(start, at - start), line.substr(at + 1, close - at - 1)};
}

}  // namespace

std::string strace_path() { return find_program("strace"); }

ChildResult run_traced(const std::vector<std::string>& options, ChildSetup setup) {
  std::vector<std::string> quiet{"-o", "/dev/null"};
  quiet.insert(quiet.end(), options.begin(), options.end());
  return run_child(under_strace(quiet, std::move(setup)));
}

std::vector<TracedCall> traced_system_calls(ChildSetup setup) {
  TempDir scratch;
  const std::string log = scratch.file("trace");
  run_child(under_strace({"-o", log}, std::move(setup)));
  std::istringstream lines(read_file(log));
  std::vector<TracedCall> calls;
  for (std::string line; std::getline(lines, line);)
    if (TracedCall call = parse_call(line); !call.name.empty()) calls.push_back(call);
  // The exec that starts the program is made while strace takes the child
  // over and cannot be tampered with; nothing of the program runs before it.
  if (!calls.empty() && calls.front().name == "execve") calls.erase(calls.begin());
  return calls;
}

std::vector<std::string> inject_error(const std::string& name, const std::string& error,
                                      const std::string& when, const std::string& path) {
  std::vector<std::string> options;
  if (!path.empty()) {
    // strace resolves a relative path only when the file exists at the
    // start, and matches opens by the name as the program passes it.
    options = {"-P", path, "-P", path.substr(path.rfind('/') + 1)};
  }
  options.push_back("-e");
  options.push_back("inject=" + name + ":error=" + error + ":when=" + when);
  return options;
}

}  // namespace gagwire::testing
