// Several nodes of one board running the program at the same moment in one
// directory, while the board reads the display file and the counter: every
// run moves the counter on exactly once, the jokes come round evenly, and
// every read sees one whole file.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::TempDir;

constexpr int kNodes = 8;
constexpr int kRunsPerNode = 40;
constexpr int kJokes = 7;

// Lines of different lengths, so that a display file cut short or left
// with the tail of a longer one shows.
std::string first_line_of(int joke) {
  return "Joke " + std::to_string(joke) + " begins" + std::string(joke * 5, '.');
}
std::string second_line_of(int joke) {
  return "and joke " + std::to_string(joke) + " ends" + std::string((8 - joke) * 5, '!');
}

// Whether `bytes` is a counter file as a run writes it: a blank, digits,
// a blank, CR LF.
bool well_formed_counter(const std::string& bytes) {
  if (bytes.size() < 5 || bytes[0] != ' ' || !bytes.ends_with(" \r\n")) return false;
  for (std::size_t i = 1; i + 3 < bytes.size(); ++i)
    if (bytes[i] < '0' || bytes[i] > '9') return false;
  return true;
}

TEST(SeveralNodesTest, RunsAtOnceInOneDirectoryEachTakeTheirOwnJoke) {
  TempDir dir;
  std::string list;
  std::set<std::string> whole_displays = {"the board's old display file\r\n"};
  for (int joke = 1; joke <= kJokes; ++joke) {
    list += first_line_of(joke) + "\r\n" + second_line_of(joke) + "\r\n";
    whole_displays.insert(testing::display_file_for(first_line_of(joke), second_line_of(joke)));
  }
  dir.write("GAGWIRE.DAT", list + "JuM BoTaRi\r\n");
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.PCB", *whole_displays.begin());

  // The board, reading both files over and over while the nodes run.
  std::atomic<bool> nodes_done = false;
  int reads = 0;
  std::vector<std::string> torn;
  std::thread board([&] {
    while (!nodes_done) {
      const std::string display = dir.read("GAGWIRE.PCB");
      const std::string counter = dir.read("GAGWIRE.CNT");
      ++reads;
      if (!whole_displays.count(display)) torn.push_back("display file: " + display);
      if (!well_formed_counter(counter)) torn.push_back("counter: " + counter);
    }
  });

  std::vector<std::vector<ChildResult>> results(kNodes);
  std::vector<std::thread> nodes;
  for (int node = 0; node < kNodes; ++node) {
    nodes.emplace_back([&, node] {
      for (int run = 0; run < kRunsPerNode; ++run)
        results[node].push_back(testing::run_child(testing::gagwire_setup({}, dir.path())));
    });
  }
  for (std::thread& node : nodes) node.join();
  nodes_done = true;
  board.join();

  // Each run's standard output is a file here, so it carries the joke's
  // text: which joke each run showed.
  std::map<int, int> shown;
  int failed = 0;
  for (const auto& node : results) {
    for (const ChildResult& result : node) {
      if (result.exit_status != 0 || result.output.find(" in module ") != std::string::npos)
        ++failed;
      for (int joke = 1; joke <= kJokes; ++joke)
        if (result.output.find(first_line_of(joke) + "\r\n") != std::string::npos) ++shown[joke];
    }
  }
  constexpr int kRuns = kNodes * kRunsPerNode;
  EXPECT_EQ(failed, 0);
  // The runs take the jokes in turn, whatever their order: the first
  // kRuns % 7 jokes come round once more than the others, and a counter
  // update lost to another run would show one joke twice and skip one.
  for (int joke = 1; joke <= kJokes; ++joke) {
    EXPECT_EQ(shown[joke], kRuns / kJokes + (joke <= kRuns % kJokes ? 1 : 0)) << "joke " << joke;
  }
  // Run k shows joke (k - 1) % 7 + 1 and leaves the counter one past it.
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " " + std::to_string((kRuns - 1) % kJokes + 2) + " \r\n");
  EXPECT_TRUE(torn.empty()) << torn.size() << " of " << reads
                            << " reads saw no whole file, first: " << torn.front();
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names,
            (std::set<std::string>{"GAGWIRE.CNT", "GAGWIRE.DAT", "GAGWIRE.LCK", "GAGWIRE.PCB"}));
  ::testing::Test::RecordProperty("board reads", reads);
  std::printf("%d runs on %d nodes, %d reads by the board\n", kRuns, kNodes, reads);
}

}  // namespace
}  // namespace gagwire
