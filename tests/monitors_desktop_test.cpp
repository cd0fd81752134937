// The desktop hosts on a display of two monitors of different sizes, as RandR has them (one
// Xvfb output split by xrandr, which SDL 2.26 does not see): deskquote opens centred on the
// monitor that holds the pointer, at the largest whole scale that fits that monitor.
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come after every header of ours.
#include <X11/Xlib.h>

namespace taglines::test {
namespace {

TEST(DeskquoteOnTwoMonitors, OpensCentredOnThePointersMonitorAtTheScaleThatFitsIt) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  XDisplay display(2624, 1200);
  ASSERT_TRUE(display.running());
  SKIP_UNLESS_INSTALLED(display.Run("command -v xrandr").value_or("") != "", "xrandr");
  // A connection held open: the server forgets the monitors when its last client goes.
  Display* x = XOpenDisplay(display.name().c_str());
  ASSERT_NE(x, nullptr);
  ASSERT_TRUE(display.Run("xrandr --setmonitor Small 1024/270x768/203+0+0 screen"));
  ASSERT_TRUE(display.Run("xrandr --setmonitor Large 1600/423x1200/317+1024+0 none"));
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Wherever you look.\r\n");

  struct Case {
    const char* monitor;
    int pointer_x;
    int x, y, width, height;  // 640 × 480 at scale 1 on the small one, 2 on the large one
  };
  for (const Case& want :
       {Case{"Large", 1500, 1024 + 160, 120, 1280, 960}, Case{"Small", 100, 192, 144, 640, 480}}) {
    ASSERT_TRUE(display.Run("xdotool mousemove " + std::to_string(want.pointer_x) + " 100"));
    XProgram deskquote(display, DESKQUOTE_BINARY, scratch.path().string(), {});
    const std::optional<std::string> window = display.WaitForWindow(deskquote.pid(), 20);
    ASSERT_TRUE(window) << want.monitor << ": no window appeared";
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, std::stoul(*window), &attributes);
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(x, std::stoul(*window), DefaultRootWindow(x), 0, 0, &left, &top, &child);
    EXPECT_EQ(std::pair(left, top), std::pair(want.x, want.y)) << want.monitor;
    EXPECT_EQ(std::pair(attributes.width, attributes.height), std::pair(want.width, want.height))
        << want.monitor;
  }
  XCloseDisplay(x);
}

}  // namespace
}  // namespace taglines::test
