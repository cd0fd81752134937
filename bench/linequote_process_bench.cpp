// linequote as a whole process on a pseudo-terminal, against a minimal C program that writes
// one coloured line: both are started in turn many times, and the medians are compared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/pty_run.h"

namespace {

using Clock = std::chrono::steady_clock;

double RunMicroseconds(const std::string& binary, const taglines::test::PtyOptions& options) {
  const auto start = Clock::now();
  const taglines::test::PtyRun run = taglines::test::RunUnderPty(binary, options);
  const auto end = Clock::now();
  if (run.exit_code != 0) {
    std::fprintf(stderr, "%s ended with %d\n", binary.c_str(), run.exit_code);
    std::exit(1);
  }
  return std::chrono::duration<double, std::micro>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 300;
  taglines::test::PtyOptions options;
  options.directory = TAGLINES_DATA_DIR;
  options.environment = {"TERM=xterm"};
  std::vector<double> linequote, minimal;
  for (int i = 0; i < runs; ++i) {
    linequote.push_back(RunMicroseconds(LINEQUOTE_BINARY, options));
    minimal.push_back(RunMicroseconds(MINIMAL_BINARY, options));
  }
  const double a = Median(linequote), b = Median(minimal);
  std::printf("runs each            %d\n", runs);
  std::printf("linequote median     %.0f us\n", a);
  std::printf("minimal line median  %.0f us\n", b);
  std::printf("ratio                %.2f (goal: at most 1.20)\n", a / b);
}
