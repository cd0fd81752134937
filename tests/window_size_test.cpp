// The graphics screen in a window of any size: a window resized behind the program's back
// (by a tool or a window manager that ignores its fixed size) keeps the program running and
// shows the screen at the largest whole scale that fits, centred, clipped to its centre when
// even scale 1 does not fit.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/host/sim/screen_image.h"
#include "platform/host/sim/sim_host.h"
#include "programs/demo/graphics_demo.h"
#include "tests/gtest_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

// The demonstration's screen as the sim host draws it, at `scale`.
png::RgbImage DemoPicture(int scale) {
  sim::SimSetup setup;
  setup.script = {sim::SimInput::SnapshotAt(1), sim::SimInput::Key(2, 0x3920)};
  const sim::SimOutcome run = sim::RunProgram(setup, GraphicsDemoMain);
  EXPECT_EQ(run.exit_code, 0);
  if (run.snapshots.size() != 1u) return {};
  return sim::ScreenImage(run.snapshots[0], scale);
}

// A `width` × `height` black window with `picture`'s pixel (0, 0) at (left, top), clipped.
png::RgbImage WindowShowing(const png::RgbImage& picture, int width, int height, int left,
                            int top) {
  png::RgbImage window{width, height, std::vector<uint8_t>(size_t(width * height * 3), 0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int px = x - left, py = y - top;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      const uint8_t* from = picture.At(px, py);
      uint8_t* to = &window.rgb[size_t((y * width + x) * 3)];
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
  }
  return window;
}

// What the window shows, retried for up to five seconds until it is `expected`; the last
// difference, empty when it matched.
std::string WaitForPicture(const XDisplay& display, const std::string& window,
                           const png::RgbImage& expected) {
  std::string difference = "no screenshot";
  for (int attempt = 0; attempt < 50 && !difference.empty(); ++attempt) {
    if (const auto shot = display.Screenshot(window)) difference = ImageDifference(*shot, expected);
    if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return difference;
}

TEST(WindowSize, AnySizeKeepsTheProgramRunningWithThePictureScaledAndCentred) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const png::RgbImage picture = DemoPicture(1), doubled = DemoPicture(2);
  ASSERT_EQ(picture.width, 640);

  XDisplay display(1600, 1200);
  ASSERT_TRUE(display.running());
  XProgram demo(display, GRAPHICS_DEMO_BINARY, "/", {"TAGLINES_SCALE=1"});
  const std::optional<std::string> window = display.WaitForWindow(demo.pid(), 20);
  ASSERT_TRUE(window) << "no window appeared";
  // In the display's corner, so that the largest size is on the display for its screenshot.
  ASSERT_TRUE(display.Run("xdotool windowmove " + *window + " 0 0"));

  struct Case {
    int width, height;
    int scale, left, top;  // where the screen's pixel (0, 0) is to show
  };
  const Case cases[] = {
      {300, 200, 1, -170, -140},  // smaller both ways: the centre, clipped
      {639, 479, 1, 0, 0},        // a pixel short: clipped, not shifted by half a pixel
      {640, 480, 1, 0, 0},
      {1000, 700, 1, 180, 110},  // larger, short of scale 2: centred with black around
      {1283, 961, 2, 1, 0},      // scale 2 with odd pixels to spare
      {200, 900, 1, -220, 210},  // narrow and tall: clipped one way, centred the other
      {640, 480, 1, 0, 0},       // and back again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(display.Run("xdotool windowsize " + *window + " " + std::to_string(c.width) + " " +
                            std::to_string(c.height)));
    const std::optional<int> ended = demo.WaitForExit(0.5);
    ASSERT_NE(demo.pid(), -1) << "the program ended on the resize, "
                              << (ended ? "exit code " + std::to_string(*ended) : "killed");
    EXPECT_EQ(WaitForPicture(display, *window,
                             WindowShowing(c.scale == 2 ? doubled : picture, c.width, c.height,
                                           c.left, c.top)),
              "");
  }

  display.Run("xdotool key --window " + *window + " space 2>/dev/null");
  EXPECT_EQ(demo.WaitForExit(5), 0);
}

// Full screen on a display smaller than the screen: only a window manager makes a window full
// screen, so this one runs under openbox (a skip without it, a failure under CI).
TEST(WindowSize, FullScreenOnASmallDisplayShowsTheScreensCentre) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const png::RgbImage picture = DemoPicture(1);
  ASSERT_EQ(picture.width, 640);

  XDisplay display(600, 400);
  ASSERT_TRUE(display.running());
  std::string openbox = display.Run("command -v openbox").value_or("");
  while (!openbox.empty() && openbox.back() == '\n') openbox.pop_back();
  SKIP_UNLESS_INSTALLED(!openbox.empty(), "openbox");
  XProgram window_manager(display, openbox, "/", {});
  std::this_thread::sleep_for(std::chrono::seconds(1));  // for it to manage the next window
  XProgram demo(display, GRAPHICS_DEMO_BINARY, "/", {"TAGLINES_SCALE=1"});
  const std::optional<std::string> window = display.WaitForWindow(demo.pid(), 20);
  ASSERT_TRUE(window) << "no window appeared";

  ASSERT_TRUE(display.Run("xdotool windowactivate --sync " + *window + " key alt+Return"));
  EXPECT_EQ(WaitForPicture(display, *window, WindowShowing(picture, 600, 400, -20, -40)), "");
  ASSERT_NE(demo.pid(), -1) << "the program ended on going full screen";

  display.Run("xdotool key --window " + *window + " space 2>/dev/null");
  EXPECT_EQ(demo.WaitForExit(5), 0);
}

}  // namespace
}  // namespace taglines::test
