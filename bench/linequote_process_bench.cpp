// linequote as a whole process on a fresh pseudo-terminal, against the least a program does
// for the same job (minimal_collection_line.c: it reads the collection and the local time and
// writes the line they pick, in C on the C library alone) and, as the floor under any program
// that writes to a terminal, minimal_coloured_line.c, which writes one constant line: all are
// started in turns many times, and their medians and turn-by-turn ratios are compared.
//
// Usage: linequote_process_bench [RUNS]   (300 each by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/measured_build.h"
#include "tests/pty_run.h"

namespace {

using Clock = std::chrono::steady_clock;

double RunMilliseconds(const std::string& binary, const taglines::test::PtyOptions& options) {
  const auto start = Clock::now();
  const taglines::test::PtyRun run = taglines::test::RunUnderPty(binary, options);
  const auto end = Clock::now();
  if (run.exit_code != 0) {
    std::fprintf(stderr, "%s ended with %d\n", binary.c_str(), run.exit_code);
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  taglines::bench::RequireReleaseBuild();
  const int runs = argc > 1 ? std::atoi(argv[1]) : 300;
  if (runs < 1) {
    std::fprintf(stderr, "usage: %s [RUNS]\n", argv[0]);
    return 2;
  }
  taglines::test::PtyOptions options;
  options.directory = TAGLINES_DATA_DIR;
  options.environment = {"TERM=xterm"};
  // Who goes first changes every turn, so that none always finds another's traces.
  const char* const binaries[] = {LINEQUOTE_BINARY, SAME_JOB_BINARY, MINIMAL_BINARY};
  std::vector<double> times[3];
  for (int turn = 0; turn < runs; ++turn) {
    for (int step = 0; step < 3; ++step) {
      const int which = (turn + step) % 3;
      times[which].push_back(RunMilliseconds(binaries[which], options));
    }
  }
  taglines::bench::PrintRatios("linequote, whole process on a fresh pseudo-terminal", "linequote",
                               times[0],
                               {{"the same job in C (yardstick)", times[1], 1.2},
                                {"  one constant line in C, nothing read", times[2]}},
                               "%.2f ms");
}
