// The build type comes from CMake ($<CONFIG>, TAGLINES_MEASURED_BUILD); NDEBUG from this very
// file's compilation, which has the same flags as every other target of the tree.
#include "bench/measured_build.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace taglines::bench {
namespace {

constexpr bool kAssertionsOff =
#ifdef NDEBUG
    true;
#else
    false;
#endif

// Whether the configuration is one CMake builds with optimisation.
bool OptimisedConfiguration(const char* name) {
  for (const char* optimised : {"Release", "RelWithDebInfo", "MinSizeRel"}) {
    if (std::strcmp(name, optimised) == 0) return true;
  }
  return false;
}

std::string Description() {
  return std::string(MeasuredBuild()[0] != '\0' ? MeasuredBuild() : "(no build type)") +
         (kAssertionsOff ? ", NDEBUG" : ", assertions on");
}

// Ends the process unless the build is a release build or the user asked to measure any.
void RefuseUnlessRelease() {
  if (IsReleaseBuild()) return;
  const char* any = std::getenv("TAGLINES_BENCH_ANY_BUILD");
  if (any != nullptr && std::strcmp(any, "1") == 0) {
    std::fprintf(stderr,
                 "*** MEASURING A BUILD THAT IS NOT A RELEASE BUILD (%s): these figures are "
                 "not those of the programs as released ***\n",
                 Description().c_str());
    return;
  }
  std::fprintf(stderr,
               "refusing to measure this build (%s): configure with -DCMAKE_BUILD_TYPE=Release "
               "(cmake --preset release), or set TAGLINES_BENCH_ANY_BUILD=1 to measure it "
               "anyway\n",
               Description().c_str());
  std::exit(2);
}

}  // namespace

const char* MeasuredBuild() {
  return TAGLINES_MEASURED_BUILD;
}

bool IsReleaseBuild() {
  return kAssertionsOff && OptimisedConfiguration(MeasuredBuild());
}

void RequireReleaseBuild() {
  RefuseUnlessRelease();
  std::printf("build                %s\n", Description().c_str());
}

void RequireReleaseBuildInBenchmarkContext() {
  RefuseUnlessRelease();
  benchmark::AddCustomContext("taglines_build", Description());
  benchmark::AddCustomContext("taglines_build_note",
                              "a \"Library was built as DEBUG\" warning is about "
                              "libbenchmark itself, not the code measured");
}

}  // namespace taglines::bench
