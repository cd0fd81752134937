// Which build of the project's own code a benchmark measures. Figures of an unoptimised or
// asserting build say nothing about the programs people run, so the benchmarks refuse to
// measure one unless asked to, and name the build beside their figures.
#pragma once

namespace taglines::bench {

// The configuration the project's code was built in, as CMake names it ("Release", ...).
const char* MeasuredBuild();

// Whether that build is optimised and compiled without assertions (NDEBUG).
bool IsReleaseBuild();

// Prints the build on standard output as the first line of a plain benchmark's figures; ends
// the process with status 2 and a message when it is not a release build, unless
// TAGLINES_BENCH_ANY_BUILD=1 is set, in which case it warns on standard error and goes on.
void RequireReleaseBuild();

// RequireReleaseBuild for a Google Benchmark program: the build goes into the context that
// heads its report (the library's own "built as DEBUG" warning is about Debian's
// libbenchmark, not about the code measured).
void RequireReleaseBuildInBenchmarkContext();

}  // namespace taglines::bench
