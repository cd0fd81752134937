// A benchmark has no test runner to report a missing server for it, so it says so itself.
#include "bench/benchmark_display.h"

#include <cstdio>

namespace taglines::bench {

std::unique_ptr<test::XDisplay> StartBenchmarkDisplay(int width, int height) {
  auto display = std::make_unique<test::XDisplay>(width, height);
  if (display->running()) return display;
  std::fprintf(stderr, "Xvfb did not start\n");
  return nullptr;
}

}  // namespace taglines::bench
