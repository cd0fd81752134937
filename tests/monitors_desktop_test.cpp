// The desktop hosts on a display of two monitors of different sizes, as RandR has them (one
// Xvfb output split by xrandr, which SDL 2.26 does not see): deskquote opens centred on the
// monitor that holds the pointer, at the largest whole scale that fits that monitor, and its
// full screen (Alt+Enter) fills the monitor it is on, not the output.
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come after every header of ours.
#include <X11/Xlib.h>

namespace taglines::test {
namespace {

struct Geometry {
  int x, y, width, height;
  bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

constexpr Geometry kSmall{0, 0, 1024, 768};
constexpr Geometry kLarge{1024, 0, 1600, 1200};

class OnTwoMonitors : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
    display_ = std::make_unique<XDisplay>(2624, 1200);
    ASSERT_TRUE(display_->running());
    SKIP_UNLESS_INSTALLED(display_->Run("command -v xrandr").value_or("") != "", "xrandr");
    // A connection held open: the server forgets the monitors when its last client goes.
    x_ = XOpenDisplay(display_->name().c_str());
    ASSERT_NE(x_, nullptr);
    ASSERT_TRUE(display_->Run("xrandr --setmonitor Small 1024/270x768/203+0+0 screen"));
    ASSERT_TRUE(display_->Run("xrandr --setmonitor Large 1600/423x1200/317+1024+0 none"));
    scratch_.Write("tags.dat", "Wherever you look.\r\n");
  }
  void TearDown() override {
    if (x_ != nullptr) XCloseDisplay(x_);
  }

  // Where `window` is on the screen, and its size.
  Geometry Of(const std::string& window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, std::stoul(window), &attributes);
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(x_, std::stoul(window), DefaultRootWindow(x_), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
  }

  std::unique_ptr<XDisplay> display_;
  Display* x_ = nullptr;
  sim::ScratchDirectory scratch_;
};

TEST_F(OnTwoMonitors, DeskquoteOpensCentredOnThePointersMonitorAtTheScaleThatFitsIt) {
  struct Case {
    const char* monitor;
    int pointer_x;
    Geometry want;  // 640 × 480 at scale 1 on the small one, 2 on the large one
  };
  for (const Case& c : {Case{"Large", 1500, {1024 + 160, 120, 1280, 960}},
                        Case{"Small", 100, {192, 144, 640, 480}}}) {
    ASSERT_TRUE(display_->Run("xdotool mousemove " + std::to_string(c.pointer_x) + " 100"));
    XProgram deskquote(*display_, DESKQUOTE_BINARY, scratch_.path().string(), {});
    const std::optional<std::string> window = display_->WaitForWindow(deskquote.pid(), 20);
    ASSERT_TRUE(window) << c.monitor << ": no window appeared";
    EXPECT_EQ(Of(*window), c.want) << c.monitor;
  }
}

TEST_F(OnTwoMonitors, DeskquotesFullScreenFillsTheMonitorItIsOnAndComesBack) {
  for (const Geometry& monitor : {kLarge, kSmall}) {
    ASSERT_TRUE(display_->Run("xdotool mousemove " + std::to_string(monitor.x + 100) + " 100"));
    XProgram deskquote(*display_, DESKQUOTE_BINARY, scratch_.path().string(), {});
    const std::optional<std::string> window = display_->WaitForWindow(deskquote.pid(), 20);
    ASSERT_TRUE(window) << monitor << ": no window appeared";
    const Geometry opened = Of(*window);
    // Keys go to the window under the pointer: no window manager gives it the focus.
    ASSERT_TRUE(display_->Run("xdotool mousemove " + std::to_string(opened.x + 10) + " " +
                              std::to_string(opened.y + 10)));
    for (const Geometry& want : {monitor, opened}) {
      ASSERT_TRUE(display_->Run("xdotool windowfocus --sync " + *window + " key alt+Return"));
      Geometry now = Of(*window);
      for (int wait = 0; wait < 40 && now != want; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = Of(*window);
      }
      EXPECT_EQ(now, want) << "opened on " << monitor;
    }
  }
}

}  // namespace
}  // namespace taglines::test
