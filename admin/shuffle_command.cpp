/*
 * Puts the jokes of the board's list in a new order and sets the counter back to 1. The list is
 * read into lines, a list of joke numbers is shuffled by a seeded generator, and the two lines of
 * each joke are copied together in that order. The steps on disk follow a fixed order: backup, new
 * list, counter. A failure stops the command there, so the list is not rewritten without a backup
 * and the counter is not reset for a list that was not written.
 */
#include "admin/shuffle_command.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "admin/common/admin_status.h"
#include "admin/common/user_paths.h"
#include "admin/list/list_backup.h"
#include "admin/list/list_reading.h"
#include "admin/list/list_writer.h"
#include "app/board.h"
#include "app/counter_file.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

enum Option { kSeed = 1 };

constexpr OptionDefinition kOptions[] = {
    {kSeed, 0, "seed", OptionDefinition::Argument::kRequired},
};

// Without --seed the seed comes from the system's random source.
std::uint64_t seed_of(const ParsedArguments& arguments) {
  const std::optional<std::string> text = arguments.last(kSeed);
  if (!text) return std::random_device{}();
  std::uint64_t seed = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
  // The end is checked as well, because from_chars() stops at the first character that is no
  // digit: "12x" would otherwise pass as 12. Empty text, a sign and numbers beyond 64 bits are
  // refused too.
  if (error != std::errc() || end != text->data() + text->size()) {
    throw UsageError{"invalid seed " + quoted_argument(*text) + ": give a whole number from 0 to " +
                     std::to_string(UINT64_MAX)};
  }
  return seed;
}

int run_shuffle(const ParsedArguments& arguments, AdminIo& io) {
  if (!arguments.operands.empty()) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[0])};
  }
  const std::uint64_t seed = seed_of(arguments);
  Diagnostics diagnostics(io.errors);
  const std::optional<ListScan> list = read_jokes(kDataFileName, io, diagnostics);
  if (!list) return kProblems;
  std::vector<std::size_t> order(*list->marker / 2);
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // The same seed gives the same order on every host: the shuffle is
  // written out rather than left to the library's own.
  std::mt19937_64 random(seed);
  // Each step fills the last open place from those still open, itself included. With 3 jokes,
  // place 2 swaps with one of 0 to 2, then place 1 with 0 or 1. Lists of one joke or none are left
  // alone.
  for (std::size_t i = order.size(); i > 1; --i) {
    const std::size_t k = static_cast<std::size_t>(random() % i);
    std::swap(order[i - 1], order[k]);
  }
  LineStore jokes;
  for (std::size_t joke : order) {
    jokes.push_back(list->lines[2 * joke]);
    jokes.push_back(list->lines[2 * joke + 1]);
  }
  const std::optional<Backup> backup = keep_backup(kDataFileName, io, diagnostics);
  if (!backup) return kProblems;
  if (!write_list(io.files, kDataFileName, false, jokes, diagnostics)) return kProblems;
  UserPaths paths(io.files);
  TextFile counter(paths);
  try {
    write_counter(counter, 1);
  } catch (const RunError& error) {
    diagnostics.fail(error);
    // By now the new list is in place, so the user is told of it and of the backup even though the
    // command fails.
    io.output << kDataFileName << ": " << order.size()
              << " jokes in a new order; the old list is in " << kept_lists_text(*backup)
              << ", but " << kCounterFileName << " was not set\n";
    return kProblems;
  }
  // The seed is shown even when it was drawn at random, so that the same order can be had again
  // from the same old list with --seed.
  io.output << kDataFileName << ": " << count_of(static_cast<int>(order.size()), "joke", "jokes")
            << " in a new order (seed " << seed << "); the old list is in "
            << kept_lists_text(*backup) << '\n'
            << kCounterFileName
            << ": set to 1, so the next run shows the first joke of the new order\n";
  return kAllWell;
}

}  // namespace

const Subcommand kShuffleCommand = {
    "shuffle",
    "put the board's jokes in a new order",
    "shuffle [--seed N]",
    "Put the jokes of GAGWIRE.DAT in a new random order, keep the old list whole\n"
    "as GAGWIRE.BAK (the three before it as GAGWIRE.BK1 to GAGWIRE.BK3), and\n"
    "set the counter GAGWIRE.CNT to 1, so that the next run shows the first joke\n"
    "of the new order. Lines after the end-of-list marker, which runs never\n"
    "read, are left in GAGWIRE.BAK only.\n"
    "\n"
    "      --seed=N   the order for the number N (0 to 18446744073709551615),\n"
    "                 the same each time; a new one each time by default\n"
    "\n"
    "Exit status: 0 when the list and the counter were written, 1 otherwise.\n",
    kOptions,
    run_shuffle,
    true,
};

}  // namespace gagwire::admin
