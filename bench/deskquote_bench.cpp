// deskquote as a whole process in a private Xvfb: the time from start to the first visible
// frame, from a right click to the new quotation on the screen, the CPU it uses while it waits
// for 10 s, and its peak memory. The window is watched through Xlib, a pixel at a time, and
// clicked through the XTest extension, so that the tools add no delay of their own.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_stats.h"
#include "platform/host/sim/sim_host.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come last, after every header of ours.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kScale = 2;

// The text area of the window (applet pixels 151..487 × 230..249) as one string of pixels.
std::string TextArea(Display* x, Window window) {
  XImage* image = XGetImage(x, window, 151 * kScale, 230 * kScale, 337 * kScale, 20 * kScale,
                            AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line * image->height));
  XDestroyImage(image);
  return pixels;
}

unsigned long PixelOf(Display* x, Window window, int applet_x, int applet_y) {
  XImage* image =
      XGetImage(x, window, applet_x * kScale, applet_y * kScale, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  using namespace std::chrono_literals;
  const auto started = taglines::test::StartBenchmarkDisplay(1600, 1200);
  if (!started) return 1;
  const taglines::test::XDisplay& display = *started;
  Display* x = XOpenDisplay(display.name().c_str());
  taglines::sim::ScratchDirectory scratch;
  std::string collection;
  for (int i = 1; i <= 700; ++i) collection += "Saying number " + std::to_string(i) + "\r\n";
  scratch.Write("tags.dat", collection);

  const auto start = Clock::now();
  taglines::test::XProgram deskquote(display, DESKQUOTE_BINARY, scratch.path().string(),
                                     {"TAGLINES_SCALE=2"});
  std::optional<std::string> found;
  while (!(found = display.WaitForWindow(deskquote.pid(), 0.001)) && Clock::now() - start < 10s) {
  }
  if (!found) {
    std::fprintf(stderr, "no window appeared\n");
    return 1;
  }
  const Window window = std::stoul(*found);
  // The window's outer edge is white once the finished screen shows.
  const unsigned long white = WhitePixel(x, DefaultScreen(x));
  while (PixelOf(x, window, 142, 188) != white && Clock::now() - start < 10s) {
  }
  const double first_frame_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  // Right clicks in the text area, each timed until the text area changes.
  XWarpPointer(x, None, window, 0, 0, 0, 0, 300 * kScale, 250 * kScale);
  XSync(x, False);
  std::this_thread::sleep_for(300ms);
  std::vector<double> click_ms;
  for (int click = 0; click < 30; ++click) {
    const std::string before = TextArea(x, window);
    const auto pressed = Clock::now();
    XTestFakeButtonEvent(x, 3, True, 0);
    XSync(x, False);
    bool changed = false;
    while (!changed && Clock::now() - pressed < 1s) changed = TextArea(x, window) != before;
    if (changed)
      click_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
    else
      std::fprintf(stderr, "click %d showed no change\n", click);
    XTestFakeButtonEvent(x, 3, False, 0);
    XSync(x, False);
    std::this_thread::sleep_for(100ms);
  }

  // Waiting: no input for 10 s.
  XWarpPointer(x, None, window, 0, 0, 0, 0, 20 * kScale, 20 * kScale);
  XSync(x, False);
  std::this_thread::sleep_for(1s);
  const double cpu_before = taglines::bench::ProcessCpuSeconds(deskquote.pid());
  const auto idle_start = Clock::now();
  std::this_thread::sleep_for(10s);
  const double idle_seconds = std::chrono::duration<double>(Clock::now() - idle_start).count();
  const double idle_cpu = taglines::bench::ProcessCpuSeconds(deskquote.pid()) - cpu_before;
  const long peak = taglines::bench::ProcessPeakKilobytes(deskquote.pid());
  display.Run("xdotool key --window " + *found + " Escape 2>/dev/null");
  deskquote.WaitForExit(5);
  XCloseDisplay(x);

  std::printf("start to first visible frame      %.0f ms\n", first_frame_ms);
  std::printf(
      "right click to new quotation      %.1f ms median of %zu (goal: within a 60 Hz frame, 16.7 "
      "ms)\n",
      click_ms.empty() ? -1.0 : Median(click_ms), click_ms.size());
  std::printf("CPU while waiting %.0f s           %.2f%% of one core (goal: at most 0.5%%)\n",
              idle_seconds, 100.0 * idle_cpu / idle_seconds);
  std::printf("peak memory                       %.1f MiB (goal: at most 20 MiB)\n",
              static_cast<double>(peak) / 1024.0);
}
