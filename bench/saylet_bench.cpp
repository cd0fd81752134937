// saylet as a whole process in a private Xvfb: how far from N seconds after the dialog
// appeared it closes by itself, the CPU it uses while it counts, and its peak memory. The
// dialog's appearing and going are seen as X map and unmap events on the root window, so
// that no polling tool adds a delay of its own.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_stats.h"
#include "platform/host/sim/sim_host.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come last, after every header of ours.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTimeoutSeconds = 3;
constexpr int kCloseRuns = 5;

// Waits up to `limit` for a MapNotify (or, with `map` false, an UnmapNotify or DestroyNotify)
// of a top-level window; the moment it came, or nullopt.
std::optional<Clock::time_point> WaitForMapping(Display* x, bool map, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      const bool wanted =
          map ? event.type == MapNotify : event.type == UnmapNotify || event.type == DestroyNotify;
      if (wanted) return Clock::now();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::nullopt;
}

}  // namespace

int main() {
  using namespace std::chrono_literals;
  const auto started = taglines::test::StartBenchmarkDisplay(1024, 768);
  if (!started) return 1;
  const taglines::test::XDisplay& display = *started;
  Display* x = XOpenDisplay(display.name().c_str());
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  taglines::sim::ScratchDirectory scratch;
  std::string collection;
  for (int i = 1; i <= 700; ++i) collection += "Thought number " + std::to_string(i) + "\r\n";
  scratch.Write("tags.dat", collection);

  std::vector<double> misses_ms;
  for (int run = 0; run < kCloseRuns; ++run) {
    XSync(x, True);  // events of earlier runs are not this run's
    taglines::test::XProgram saylet(display, SAYLET_BINARY, scratch.path().string(), {}, {},
                                    {std::to_string(kTimeoutSeconds)});
    const auto shown = WaitForMapping(x, true, 10s);
    const auto gone = shown ? WaitForMapping(x, false, 10s) : std::nullopt;
    if (!gone) {
      std::fprintf(stderr, "run %d: the dialog did not appear and close\n", run);
      return 1;
    }
    misses_ms.push_back(std::chrono::duration<double, std::milli>(*gone - *shown).count() -
                        1000.0 * kTimeoutSeconds);
    saylet.WaitForExit(5);
  }

  XSync(x, True);
  taglines::test::XProgram counting(display, SAYLET_BINARY, scratch.path().string(), {}, {}, {"0"});
  if (!WaitForMapping(x, true, 10s)) {
    std::fprintf(stderr, "the dialog did not appear\n");
    return 1;
  }
  std::this_thread::sleep_for(1s);
  const double cpu_before = taglines::bench::ProcessCpuSeconds(counting.pid());
  const auto counting_start = Clock::now();
  std::this_thread::sleep_for(10s);
  const double counting_seconds =
      std::chrono::duration<double>(Clock::now() - counting_start).count();
  const double counting_cpu = taglines::bench::ProcessCpuSeconds(counting.pid()) - cpu_before;
  const long peak = taglines::bench::ProcessPeakKilobytes(counting.pid());
  // The pointer is on the dialog already (the program put it there): a left click ends it.
  XTestFakeButtonEvent(x, 1, True, 0);
  XTestFakeButtonEvent(x, 1, False, 0);
  XSync(x, False);
  const std::optional<int> exit_code = counting.WaitForExit(5);
  XCloseDisplay(x);

  double worst = 0;
  for (const double miss : misses_ms) worst = std::max(worst, std::fabs(miss));
  std::sort(misses_ms.begin(), misses_ms.end());
  std::printf(
      "close after %d s, from the dialog appearing   median %+.1f ms, worst %.1f ms of %d "
      "runs (goal: within 50 ms)\n",
      kTimeoutSeconds, misses_ms[misses_ms.size() / 2], worst, kCloseRuns);
  std::printf(
      "CPU while counting %.0f s                      %.2f%% of one core (goal: at most "
      "0.5%%)\n",
      counting_seconds, 100.0 * counting_cpu / counting_seconds);
  std::printf("peak memory                                  %.1f MiB (goal: at most 24 MiB)\n",
              static_cast<double>(peak) / 1024.0);
  if (exit_code != 0) std::fprintf(stderr, "a left click did not end the dialog\n");
}
