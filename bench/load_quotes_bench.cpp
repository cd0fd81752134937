// Loading the collection: 700 ordinary lines, and a 100 MB file under the policy that ignores
// lines past the 700th, which should cost the same.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/host/sim/sim_host.h"
#include "programs/quotes/quotes.h"

namespace {

using taglines::sim::ScratchDirectory;

// Lines of ordinary length until there are `lines` of them and `bytes` bytes at least.
std::string Sayings(int lines, size_t bytes) {
  std::string file;
  for (int n = 1; n <= lines || file.size() < bytes; ++n) {
    file += "A saying of the usual length, number " + std::to_string(n) + ", to read.\r\n";
  }
  return file;
}

void Load(benchmark::State& state, const ScratchDirectory& directory, QuoteFailurePolicy policy) {
  if (chdir(directory.path().c_str()) != 0) state.SkipWithError("no scratch folder");
  static uint8_t block[QuoteBlockSize];
  taglines::sim::SimHost host({});
  for (auto _ : state) {
    QuoteTable table{block, 0, QuoteSlotKind::LengthCounted};
    LoadQuotes(table, policy);
    benchmark::DoNotOptimize(table.Count);
  }
}

const ScratchDirectory& DirectoryWith(int lines, size_t bytes) {
  auto* directory = new ScratchDirectory;  // kept until the process ends
  directory->Write("tags.dat", Sayings(lines, bytes));
  return *directory;
}

const ScratchDirectory& With700Lines() {
  static const ScratchDirectory& directory = DirectoryWith(700, 0);
  return directory;
}

const ScratchDirectory& With100Megabytes() {
  static const ScratchDirectory& directory = DirectoryWith(0, size_t{100} << 20);
  return directory;
}

void BM_Load700Lines(benchmark::State& state) {
  Load(state, With700Lines(), QuoteFailurePolicy::KeepWhatWasRead);
}
void BM_Load700LinesCheckingEveryStep(benchmark::State& state) {
  Load(state, With700Lines(), QuoteFailurePolicy::EndProgram);
}
void BM_Load100MegabytesIgnoringLinesPast700(benchmark::State& state) {
  Load(state, With100Megabytes(), QuoteFailurePolicy::KeepWhatWasRead);
}

BENCHMARK(BM_Load700Lines);
BENCHMARK(BM_Load700LinesCheckingEveryStep);
BENCHMARK(BM_Load100MegabytesIgnoringLinesPast700);

}  // namespace
