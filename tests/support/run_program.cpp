/*
 * Starts a program as a child process, waits for it to end and turns its wait status into a
 * ProgramResult. Output goes through a file in a scratch directory, read only after the wait, so a
 * child that writes a lot cannot block on a full pipe.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace gagwire::testing {

ProgramResult run_program(const std::vector<std::string>& argv, const std::string& directory) {
  TempDir scratch;
  std::string output_path = scratch.file("stdout");

  // The child carries these out in the order added, so the output file is opened before the
  // directory changes.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

  // The pointers refer to the strings in `argv`, and the null ends the list as posix_spawn
  // requires.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid;
  int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);

  int status = 0;
  waitpid(pid, &status, 0);
  ProgramResult result;
  // At most one of the two holds, so the other field keeps its default.
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.output = read_file(output_path);
  return result;
}

ProgramResult run_gagwire(const std::vector<std::string>& args, const std::string& directory) {
  std::vector<std::string> argv{GAGWIRE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(argv, directory);
}

}  // namespace gagwire::testing
