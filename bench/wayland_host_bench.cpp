// deskquote on Wayland against the least an SDL2 program does there to show a picture: the
// yardstick bare_sdl_window, made to take SDL's Wayland driver and its window surface through
// a renderer as the host does (its own X11 settings overridden from the environment), both
// on a private headless sway without Xwayland. Measured in turns: the time from start until
// the compositor maps the window and the peak memory with the window shown, each at most 1.2
// times the yardstick's, and the CPU used over 2 s at rest.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "bench/measured_build.h"
#include "bench/process_stats.h"
#include "tests/wayland_compositor.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kTurns = 5;
constexpr double kMostRatio = 1.2;

struct Figures {
  std::vector<double> mapped_ms, peak_mib, rest_cpu_ms;
};

// Runs `binary` once and adds its figures to `figures`; false when its window never showed.
bool Measure(const taglines::test::WaylandCompositor& compositor, const std::string& binary,
             const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
             const std::string& folder, Figures& figures) {
  const auto start = Clock::now();
  const pid_t pid = compositor.Start(binary, folder, environment, folder + "/out.txt", arguments);
  if (!compositor.WaitForWindow(pid, 10)) return false;
  figures.mapped_ms.push_back(
      std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  std::this_thread::sleep_for(1s);
  const double before = taglines::bench::ProcessCpuSeconds(pid);
  std::this_thread::sleep_for(2s);
  figures.rest_cpu_ms.push_back((taglines::bench::ProcessCpuSeconds(pid) - before) * 1000);
  figures.peak_mib.push_back(static_cast<double>(taglines::bench::ProcessPeakKilobytes(pid)) /
                             1024);
  compositor.Press("Escape");
  taglines::test::WaitForExit(pid, 5);
  return true;
}

}  // namespace

int main() {
  taglines::bench::RequireReleaseBuild();
  taglines::test::WaylandCompositor compositor;
  if (!compositor.running()) {
    std::fprintf(stderr, "sway did not start\n");
    return 1;
  }
  char folder[] = "/tmp/taglines-wayland-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  compositor.GiveToUser(folder);
  std::FILE* collection = std::fopen((std::string(folder) + "/tags.dat").c_str(), "w");
  if (collection == nullptr) return 1;
  std::fputs("A saying for the benchmark\r\n", collection);
  std::fclose(collection);

  Figures deskquote, bare;
  for (int turn = 0; turn < kTurns; ++turn) {
    if (!Measure(compositor, DESKQUOTE_BINARY, {"TAGLINES_SCALE=2"}, {}, folder, deskquote) ||
        !Measure(compositor, BARE_SDL_WINDOW_BINARY,
                 {"SDL_VIDEODRIVER=wayland", "SDL_FRAMEBUFFER_ACCELERATION=1"}, {"1280", "960"},
                 folder, bare)) {
      std::fprintf(stderr, "a window never showed\n");
      return 1;
    }
  }
  std::filesystem::remove_all(folder);
  using taglines::bench::PrintRatios;
  using taglines::bench::Yardstick;
  PrintRatios("start until the window is mapped", "deskquote", deskquote.mapped_ms,
              {Yardstick{"bare_sdl_window", bare.mapped_ms, kMostRatio}}, "%.1f ms");
  PrintRatios("peak memory with the window shown", "deskquote", deskquote.peak_mib,
              {Yardstick{"bare_sdl_window", bare.peak_mib, kMostRatio}}, "%.1f MiB");
  // The CPU clock counts in ticks of 10 ms, and both are expected to use none: a ratio of
  // nothing to nothing says nothing, so the goal is the yardstick's figure and a tick more.
  const double program_rest = taglines::bench::Median(deskquote.rest_cpu_ms);
  const double bare_rest = taglines::bench::Median(bare.rest_cpu_ms);
  taglines::bench::PrintFigure("CPU over 2 s at rest, bare_sdl_window", bare_rest, "%.0f ms");
  taglines::bench::PrintFigure("CPU over 2 s at rest, deskquote", program_rest, "%.0f ms",
                               "at most the yardstick's and one 10 ms tick",
                               program_rest <= bare_rest + 10);
  return 0;
}
