// linequote as a whole process on a fresh pseudo-terminal, against the least a program does for
// the same result (minimal_coloured_line.c: one coloured line written on the C library alone):
// the two are started in turns many times, and their medians and ratio are compared.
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
  std::vector<double> linequote, minimal;
  for (int i = 0; i < runs; ++i) {
    // Who goes first changes every run, so neither always finds the other's traces.
    const bool linequote_first = i % 2 == 0;
    for (const bool ours : {linequote_first, !linequote_first}) {
      (ours ? linequote : minimal)
          .push_back(RunMilliseconds(ours ? LINEQUOTE_BINARY : MINIMAL_BINARY, options));
    }
  }
  taglines::bench::PrintRatios("linequote, whole process on a fresh pseudo-terminal", "linequote",
                               linequote, {{"minimal_coloured_line (yardstick)", minimal, 1.2}},
                               "%.2f ms");
}
