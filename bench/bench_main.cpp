// The main of the Google Benchmark programs: the build check, then the library's usual run.
#include <benchmark/benchmark.h>

#include "bench/measured_build.h"

int main(int argc, char** argv) {
  taglines::bench::RequireReleaseBuildInBenchmarkContext();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
