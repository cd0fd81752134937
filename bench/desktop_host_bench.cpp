// The desktop host at rest and its size: the graphics demonstration waits for a key in a tight
// polling loop, as the applets do, in a private Xvfb; measured are the CPU it uses over 5 s
// and the peak memory of the process with its window shown.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/benchmark_display.h"
#include "bench/measured_build.h"
#include "bench/process_stats.h"

int main() {
  using namespace std::chrono_literals;
  taglines::bench::RequireReleaseBuild();
  const auto started = taglines::bench::StartBenchmarkDisplay(1600, 1200);
  if (!started) return 1;
  const taglines::test::XDisplay& display = *started;
  taglines::test::XProgram demo(display, GRAPHICS_DEMO_BINARY, "/", {"TAGLINES_SCALE=2"});
  const auto window = display.WaitForWindow(demo.pid(), 10);
  if (!window) {
    std::fprintf(stderr, "no window appeared\n");
    return 1;
  }
  std::this_thread::sleep_for(1s);
  const double before = taglines::bench::ProcessCpuSeconds(demo.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(5s);
  const double used = taglines::bench::ProcessCpuSeconds(demo.pid()) - before;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long peak = taglines::bench::ProcessPeakKilobytes(demo.pid());
  display.Run("xdotool key --window " + *window + " space 2>/dev/null");
  demo.WaitForExit(5);
  std::printf("CPU while polling for %.1f s   %.2f%% of one core (goal: at most 0.5%%)\n", seconds,
              100.0 * used / seconds);
  std::printf("peak memory with the window   %.1f MiB (goal: at most 20 MiB)\n",
              static_cast<double>(peak) / 1024.0);
}
