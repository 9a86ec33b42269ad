// Throughput of each byte scanner this processor runs: marking a block of
// joke text, and a selection's pass over a joke list in memory (marks and
// the skip of plain lines together), so the widths can be set side by side.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/memory_file_system.h"
#include "textio/byte_scanner.h"
#include "textio/text_file.h"

namespace {

constexpr gagwire::Site kSite{gagwire::Module::kGagwire, 0};
constexpr int kJokes = 20000;
constexpr char kMarker[] = "JuM BoTaRi";

// Two lines per joke of about the length a real list has, CR LF ended.
std::string joke_list() {
  std::string list;
  for (int joke = 1; joke <= kJokes; ++joke) {
    list += "Why did joke number " + std::to_string(joke) + " cross the road?\r\n";
    list += "To get to the other side of the list.\r\n";
  }
  list += std::string(kMarker) + "\r\n";
  return list;
}

void mark_block(benchmark::State& state, const gagwire::ByteScanner* scanner) {
  const std::string block = joke_list().substr(0, gagwire::TextFile::kInputBlock);
  std::vector<std::uint64_t> words(3 * (block.size() / 64 + 1));
  const std::size_t each = block.size() / 64 + 1;
  const gagwire::ByteMarks marks{words.data(), words.data() + each, words.data() + 2 * each};
  for (auto _ : state) {
    scanner->mark(block.data(), block.size(), marks);
    benchmark::DoNotOptimize(words.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}

// Every line but the marker passed over as the selection passes over the
// pairs before the one it keeps.
void skip_list(benchmark::State& state, const gagwire::ByteScanner* scanner) {
  gagwire::testing::MemoryFileSystem file_system;
  file_system.files["GAGWIRE.DAT"].bytes = joke_list();
  const std::size_t size = file_system.files["GAGWIRE.DAT"].bytes.size();
  gagwire::TextFile files(file_system, *scanner);
  for (auto _ : state) {
    files.open_input("GAGWIRE.DAT", 1, kSite);
    for (std::uint64_t line = 0; line < 2 * kJokes; ++line) {
      line += files.skip_plain_lines(1, 2 * kJokes - line, kMarker);
      if (line < 2 * kJokes) files.skip_line(1, kMarker, kSite);
    }
    files.close(1, kSite);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.SetItemsProcessed(state.iterations() * 2 * kJokes);
}

const bool registered = [] {
  for (const gagwire::ByteScanner& scanner : gagwire::available_scanners()) {
    benchmark::RegisterBenchmark((std::string("BM_MarkBlock/") + scanner.name).c_str(), mark_block,
                                 &scanner);
    benchmark::RegisterBenchmark((std::string("BM_SkipList/") + scanner.name).c_str(), skip_list,
                                 &scanner);
  }
  return true;
}();

}  // namespace
