// deskquote as a whole process in a private Xvfb, each figure beside its yardstick from the
// same run: the time from start to its finished first picture at scale 2 against a bare SDL2
// window of the same size (the two take turns; medians), with the pointer away from the
// window and over it, how often it wakes while it waits
// with nothing to do against the bare window waiting beside it, its peak memory, and the time
// from a right click to the new quotation on the screen. The window is read through Xlib and
// clicked through the XTest extension, so that no tool adds a delay of its own.
//
// Usage: deskquote_bench [TURNS]   (15 by default)

#include <chrono>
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
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using taglines::bench::Clock;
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

// Right clicks in the text area of deskquote's `window`, each timed until the text area
// changes; the times in milliseconds.
std::vector<double> TimeRightClicks(Display* x, Window window, int clicks) {
  using namespace std::chrono_literals;
  XWarpPointer(x, None, window, 0, 0, 0, 0, 300 * kScale, 250 * kScale);
  XSync(x, False);
  std::this_thread::sleep_for(300ms);
  std::vector<double> click_ms;
  for (int click = 0; click < clicks; ++click) {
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
  return click_ms;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  using namespace taglines::bench;
  Stage stage(argc, argv, 1600, 1200, "Saying");
  if (!stage.ready()) return stage.exit_code;
  const taglines::test::XDisplay& display = stage.display();
  PictureWatch& watch = stage.watch();

  const Launch deskquote{
      DESKQUOTE_BINARY, stage.scratch().path().string(), {"TAGLINES_SCALE=2"}, {}};
  const Launch bare{BARE_SDL_WINDOW_BINARY,
                    "/",
                    YardstickEnvironment(),
                    {std::to_string(640 * kScale), std::to_string(480 * kScale)}};
  // Xvfb draws the pointer into the screen itself: a window that maps under it with a
  // pointer of its own (deskquote hides the desktop's) has the server draw the pointer anew
  // into it, and the watch read the window again, as a desktop's hardware pointer never
  // makes it. So the start is timed with the pointer in the screen's corner, then over the
  // window, where it is when the program starts from the desktop's menu; there the yardstick
  // hides the pointer as deskquote must.
  Launch bare_hiding = bare;
  bare_hiding.arguments.insert(bare_hiding.arguments.begin(), "--hide-pointer");
  if (!display.Run("xdotool mousemove 0 0")) return 1;
  const std::optional<FirstPictures> times = TimeAgainstYardstick(stage, deskquote, bare);
  if (!display.Run("xdotool mousemove 800 600")) return 1;
  const std::optional<FirstPictures> times_under_pointer =
      TimeAgainstYardstick(stage, deskquote, bare_hiding);
  if (!times || !times_under_pointer) return 1;

  // One deskquote for the clicks and the rest, with a small bare window waiting beside it,
  // clear of it and of the pointer.
  watch.Forget();
  const auto start = Clock::now();
  taglines::test::XProgram program(display, deskquote.binary, deskquote.directory,
                                   deskquote.environment);
  const std::optional<SettledPicture> shown = watch.WaitForSettledPicture(start, 300ms, 10s);
  if (!shown) return 1;
  Display* x = XOpenDisplay(display.name().c_str());
  if (x == nullptr) return 1;
  const std::vector<double> click_ms = TimeRightClicks(x, shown->window, 30);
  watch.Forget();
  taglines::test::XProgram waiting(display, bare.binary, "/", bare.environment, {},
                                   {"100", "100", "0", "0"});
  if (!watch.WaitForSettledPicture(Clock::now(), 300ms, 10s)) return 1;
  XWarpPointer(x, None, shown->window, 0, 0, 0, 0, 20 * kScale, 20 * kScale);
  XSync(x, False);
  std::this_thread::sleep_for(1s);
  const std::vector<Rest> rests = MeasureRest({program.pid(), waiting.pid()}, 10s);
  XCloseDisplay(x);

  PrintAgainstYardstick("start to finished first picture at scale 2, the pointer away", "deskquote",
                        "bare SDL2 window (yardstick)", *times);
  PrintAgainstYardstick("the same with the pointer over the window, drawn by Xvfb", "deskquote",
                        "bare SDL2 window hiding it (yardstick)", *times_under_pointer);
  const double click = Median(click_ms);
  PrintFigure("right click to new quotation, median of " + std::to_string(click_ms.size()), click,
              "%.1f ms", "at most 2 ms", !click_ms.empty() && click <= 2.0);
  std::printf("waiting with nothing to do, 10 s side by side:\n");
  PrintRest("deskquote", rests[0], 1.0, 16.0);
  PrintRest("bare SDL2 window (yardstick)", rests[1]);
}
