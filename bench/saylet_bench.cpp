// saylet as a whole process in a private Xvfb, each figure beside its yardstick from the same
// run: the time from start to its dialog finished on the screen against a bare SDL2 + SDL2_ttf
// + fontconfig dialog of the same size and font (the two take turns; medians), how often it
// wakes and how many system calls it makes while it counts against the bare dialog waiting
// beside it with a timeout of the same second, its peak memory, and how far
// from N seconds after the dialog appeared it closes by itself. The dialog's appearing and
// going are seen as X map and unmap events on the root window, so that no polling tool adds a
// delay of its own.
//
// Usage: saylet_bench [TURNS]   (15 by default)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/desktop_runs.h"
#include "bench/figures.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come last, after every header of ours.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using taglines::bench::Clock;
constexpr int kTimeoutSeconds = 3;
constexpr int kCloseRuns = 5;
constexpr int kCountMs = 1000;  // saylet's count goes down once a second
// The dialog font saylet's resources ask for (FONT 10, "MS SANS SERIF").
constexpr char kDialogFamily[] = "MS SANS SERIF";
constexpr char kDialogPoints[] = "10";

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

// How far from `kTimeoutSeconds` after its dialog appeared saylet closed it, in each of
// `kCloseRuns` runs; nullopt when a dialog did not appear and close.
std::optional<std::vector<double>> TimeCloses(const taglines::test::XDisplay& display, Display* x,
                                              const std::string& directory) {
  using namespace std::chrono_literals;
  std::vector<double> misses_ms;
  for (int run = 0; run < kCloseRuns; ++run) {
    XSync(x, True);  // events of earlier runs are not this run's
    taglines::test::XProgram saylet(display, SAYLET_BINARY, directory, {}, {},
                                    {std::to_string(kTimeoutSeconds)});
    const auto shown = WaitForMapping(x, true, 10s);
    const auto gone = shown ? WaitForMapping(x, false, 10s) : std::nullopt;
    if (!gone) {
      std::fprintf(stderr, "run %d: the dialog did not appear and close\n", run);
      return std::nullopt;
    }
    misses_ms.push_back(std::chrono::duration<double, std::milli>(*gone - *shown).count() -
                        1000.0 * kTimeoutSeconds);
    saylet.WaitForExit(5);
  }
  return misses_ms;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  using namespace taglines::bench;
  Stage stage(argc, argv, 1024, 768, "Thought");
  if (!stage.ready()) return stage.exit_code;
  const taglines::test::XDisplay& display = stage.display();
  PictureWatch& watch = stage.watch();

  // "0" seconds: saylet counts without ever closing by itself.
  const Launch saylet{SAYLET_BINARY, stage.scratch().path().string(), {}, {"0"}};
  const std::optional<SettledPicture> probe = TimeFirstPicture(display, watch, saylet);
  if (!probe) return 1;
  const std::string width = std::to_string(probe->width), height = std::to_string(probe->height);
  const Launch bare{BARE_TEXT_DIALOG_BINARY,
                    "/",
                    YardstickEnvironment(),
                    {kDialogFamily, kDialogPoints, width, height}};
  const std::optional<FirstPictures> times = TimeAgainstYardstick(stage, saylet, bare);
  if (!times) return 1;

  Display* x = XOpenDisplay(display.name().c_str());
  if (x == nullptr) return 1;
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  const std::optional<std::vector<double>> misses_ms = TimeCloses(display, x, saylet.directory);
  if (!misses_ms) return 1;

  // One saylet counting, with the bare dialog waiting in the screen's corner, clear of it,
  // woken each second as saylet is by its count.
  watch.Forget();
  taglines::test::XProgram counting(display, saylet.binary, saylet.directory, {}, {},
                                    saylet.arguments);
  if (!watch.WaitForSettledPicture(Clock::now(), 300ms, 10s)) return 1;
  watch.Forget();
  taglines::test::XProgram waiting(
      display, bare.binary, "/", bare.environment, {},
      {kDialogFamily, kDialogPoints, width, height, "0", "0", std::to_string(kCountMs)});
  if (!watch.WaitForSettledPicture(Clock::now(), 300ms, 10s)) return 1;
  std::this_thread::sleep_for(1s);
  const std::vector<Rest> rests = MeasureRest({counting.pid(), waiting.pid()}, 10s);
  const std::optional<std::vector<double>> calls =
      CountSystemCalls({counting.pid(), waiting.pid()}, 10s);
  if (!calls) return 1;
  // The pointer is on the dialog (the program put it there): a left click ends it.
  XTestFakeButtonEvent(x, 1, True, 0);
  XTestFakeButtonEvent(x, 1, False, 0);
  XSync(x, False);
  const std::optional<int> exit_code = counting.WaitForExit(5);
  XCloseDisplay(x);

  PrintAgainstYardstick("start to dialog finished on the screen", "saylet",
                        "bare SDL2_ttf dialog (yardstick)", *times);
  double worst = 0;
  for (const double miss : *misses_ms) worst = std::max(worst, std::fabs(miss));
  PrintFigure("close after " + std::to_string(kTimeoutSeconds) + " s, worst of " +
                  std::to_string(kCloseRuns) + " runs",
              worst, "%.1f ms late or early", "within 5 ms", worst <= 5.0);
  PrintFigure("  median", Median(*misses_ms), "%+.1f ms");
  std::printf("counting (saylet) and waiting (bare dialog), 10 s side by side:\n");
  PrintRest("saylet", rests[0], 1.1, 15.0);
  PrintRest("bare SDL2_ttf dialog (yardstick)", rests[1]);
  const double calls_ratio = (*calls)[0] / std::max((*calls)[1], 0.1);
  std::printf("system calls while counting (saylet) and waiting (bare dialog), 10 s:\n");
  PrintFigure("  saylet", (*calls)[0], "%.1f calls/s");
  PrintFigure("  bare dialog, 1 s timeout (yardstick)", (*calls)[1], "%.1f calls/s");
  PrintFigure("  ratio", calls_ratio, "%.2f", "at most 1.2", calls_ratio <= 1.2);
  if (exit_code != 0) {
    std::fprintf(stderr, "a left click did not end the dialog\n");
    return 1;
  }
}
