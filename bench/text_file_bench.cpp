// Throughput of read_line over a joke list: in memory, which is the text
// file service's own cost, and from a file on disk, which adds the reads
// of the host.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_system.h"
#include "tests/support/memory_file_system.h"
#include "textio/text_file.h"

namespace {

constexpr gagwire::Site kSite{gagwire::Module::kGagwire, 0};
constexpr int kJokes = 20000;

// Two lines per joke of about the length a real list has, CR LF ended.
std::string joke_list() {
  std::string list;
  for (int joke = 1; joke <= kJokes; ++joke) {
    list += "Why did joke number " + std::to_string(joke) + " cross the road?\r\n";
    list += "To get to the other side of the list.\r\n";
  }
  list += "JuM BoTaRi\r\n";
  return list;
}

// Reads every joke line of the open list once.
void read_list(gagwire::FileSystem& file_system, benchmark::State& state, std::size_t size) {
  gagwire::TextFile files(file_system);
  for (auto _ : state) {
    files.open_input("GAGWIRE.DAT", 1, kSite);
    for (int line = 0; line < 2 * kJokes; ++line) {
      std::string text = files.read_line(1, kSite);
      benchmark::DoNotOptimize(text);
    }
    files.close(1, kSite);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.SetItemsProcessed(state.iterations() * 2 * kJokes);
}

void BM_ReadLineMemory(benchmark::State& state) {
  gagwire::testing::MemoryFileSystem file_system;
  file_system.files["GAGWIRE.DAT"].bytes = joke_list();
  read_list(file_system, state, file_system.files["GAGWIRE.DAT"].bytes.size());
}
BENCHMARK(BM_ReadLineMemory);

// The file names are relative to the current directory, so the list is
// made in a scratch directory and the benchmark works there.
void BM_ReadLineDisk(benchmark::State& state) {
  char home[4096];
  char directory[] = "/tmp/gagwire-bench-XXXXXX";
  if (getcwd(home, sizeof home) == nullptr || mkdtemp(directory) == nullptr ||
      chdir(directory) != 0) {
    state.SkipWithError("no scratch directory");
    return;
  }
  const std::string list = joke_list();
  std::FILE* file = std::fopen("GAGWIRE.DAT", "wb");
  std::fwrite(list.data(), 1, list.size(), file);
  std::fclose(file);
  gagwire::HostFileSystem file_system;
  read_list(file_system, state, list.size());
  std::remove("GAGWIRE.DAT");
  if (chdir(home) == 0) rmdir(directory);
}
BENCHMARK(BM_ReadLineDisk);

}  // namespace
