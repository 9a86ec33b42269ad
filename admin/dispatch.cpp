#include "admin/dispatch.h"

#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <span>

#include "admin/check_command.h"
#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/option_parser.h"
#include "admin/export_command.h"
#include "admin/find_command.h"
#include "admin/import_command.h"
#include "admin/next_command.h"
#include "admin/preview_command.h"
#include "admin/render_command.h"
#include "admin/shuffle_command.h"
#include "admin/stats_command.h"
#include "admin/subcommand.h"
#include "app/board.h"
#include "app/run_lock.h"
#include "app/shown_name.h"
#include "platform/working_directory.h"

#ifndef GAGWIRE_VERSION
#error "GAGWIRE_VERSION must name the project's version"
#endif

namespace gagwire::admin {
namespace {

const Subcommand* const kCommands[] = {&kCheckCommand, &kImportCommand,  &kExportCommand,
                                       &kNextCommand,  &kPreviewCommand, &kRenderCommand,
                                       &kFindCommand,  &kStatsCommand,   &kShuffleCommand};

enum GlobalOption { kDirectory = 1, kHelp, kVersion };

// What a command says while it waits for the lock that a run or another
// command holds, where a person watches.
constexpr char kLockWaitLine[] =
    "gagwire-admin: another run holds GAGWIRE.LCK; waiting up to 10 seconds\n";
static_assert(kLockWait == std::chrono::seconds(10), "kLockWaitLine tells the wait");

// The dispatcher's own option on every command.
constexpr int kCommandHelp = -1;

constexpr OptionDefinition kGlobalOptions[] = {
    {kDirectory, 'C', "", OptionDefinition::Argument::kRequired},
    {kHelp, 0, "help"},
    {kVersion, 0, "version"},
};

void show_help(std::ostream& out) {
  out << "Usage: " << kProgramName << " [-C DIR] COMMAND [OPTION]... [ARGUMENT]...\n"
      << "Keep a GagWire board's joke list: check it, build it from text, export it\n"
         "for editing, see which joke comes next, preview the display file, find,\n"
         "count and reorder its jokes.\n"
         "\n"
         "Commands:\n";
  for (const Subcommand* command : kCommands) {
    std::string name(command->name);
    // Pads the name to a fixed column; a name of more than 10 characters would be cut.
    name.resize(10, ' ');
    out << "  " << name << command->summary << '\n';
  }
  out << "\n"
         "Options:\n"
         "  -C DIR       work in DIR instead of the current directory\n"
         "      --help     display this help and exit\n"
         "      --version  output version information and exit\n"
         "\n"
         "The board's files are GAGWIRE.DAT, GAGWIRE.CNT and GAGWIRE.PCB in the\n"
         "working directory. '"
      << kProgramName << " COMMAND --help' tells what a command takes.\n"
      << "Exit status: 0 when all is well, 1 when problems were found or a command\n"
         "failed, 2 for a usage error.\n";
}

void show_version(std::ostream& out) {
  out << kProgramName << " (GagWire) " << GAGWIRE_VERSION << '\n';
}

// An empty `command` points the user to the program's own help, while "check" gives "Try
// 'gagwire-admin check --help'".
int usage_error(AdminIo& io, const std::string& message, std::string_view command) {
  io.errors << kProgramName << ": " << message << '\n'
            << "Try '" << kProgramName << (command.empty() ? "" : " ") << command
            << " --help' for more information.\n";
  return kUsageError;
}

int run_command(const Subcommand& command, std::span<const std::string> args, AdminIo& io) {
  std::vector<OptionDefinition> options(command.options.begin(), command.options.end());
  options.push_back({kCommandHelp, 0, "help"});
  try {
    const ParsedArguments parsed = parse_arguments(args, options, false);
    if (parsed.has(kCommandHelp)) {
      io.output << "Usage: " << kProgramName << ' ' << command.usage << '\n' << command.help;
      return kAllWell;
    }
    // The board's files are read and written while no run has them, as
    // the runs take turns among themselves.
    std::unique_ptr<FileLock> lock;
    try {
      // Told only on the console, as by a run: a cron job's mail would
      // take a command that went well for one that did not.
      std::function<void()> tell_wait;
      if (io.errors_on_console) tell_wait = [&io] { io.errors << kLockWaitLine << std::flush; };
      if (command.writes_board || has_lock_file(io.files))
        lock = take_run_lock(io.files, kAdminSite, kLockWait, tell_wait);
    } catch (const RunError& error) {
      Diagnostics(io.errors).fail(error);
      return kProblems;
    }
    return command.run(parsed, io);
  } catch (const UsageError& error) {
    return usage_error(io, error.message, command.name);
  }
}

}  // namespace

int run_admin(const std::vector<std::string>& args, AdminIo& io) {
  ParsedArguments global;
  try {
    global = parse_arguments(args, kGlobalOptions, true);
  } catch (const UsageError& error) {
    return usage_error(io, error.message, "");
  }
  for (const ParsedOption& option : global.options) {
    if (option.id == kHelp) {
      show_help(io.output);
      return kAllWell;
    }
    if (option.id == kVersion) {
      show_version(io.output);
      return kAllWell;
    }
  }
  if (global.operands.empty()) return usage_error(io, "no command given", "");
  const std::string& name = global.operands[0];
  const Subcommand* command = nullptr;
  for (const Subcommand* candidate : kCommands)
    if (candidate->name == name) command = candidate;
  if (!command) return usage_error(io, quoted_argument(name) + " is not a command", "");

  // Each -C is taken from where the one before left, as git and make do.
  for (const ParsedOption& option : global.options) {
    if (option.id != kDirectory) continue;
    if (const HostError error = change_directory(*option.value)) {
      io.errors << kProgramName << ": cannot change to directory '" << shown_name(*option.value)
                << "': " << host_error_text(error) << '\n';
      return kProblems;
    }
  }
  try {
    return run_command(*command, std::span(global.operands).subspan(1), io);
  } catch (const std::bad_alloc&) {
    // A file too large for the memory left ends the command as any other
    // failure does: with a message and the status of a failure.
    io.errors << kProgramName << ": " << name << ": not enough memory to finish\n";
    return kProblems;
  }
}

}  // namespace gagwire::admin
