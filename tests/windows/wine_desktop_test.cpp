// The Windows desktop programs under Wine in a private X server, driven by xdotool: deskquote's
// window shows what the sim host draws, Alt+Enter makes it full screen and back, a right click
// shows another saying, and Esc and the window's close end it with exit code 0; saylet's dialog is
// centred and on top, laid out as on the sim host (its font is Windows' own, so its glyphs differ),
// ends by itself, a right click restarts its count, and Windows' own message box tells an old
// Windows version. A native program of the Windows build's own
// (tests/windows), told where Wine's runner and the programs are by TAGLINES_WINE_RUN and
// TAGLINES_WINDOWS_BIN. One X server for all of them: Wine's desktop process stays on the
// display the first program of the prefix opened.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/scratch_directory.h"
#include "tests/gtest_support.h"
#include "tests/sim_pictures.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

constexpr int kScale = 2;
constexpr double kWineStartSeconds = 60;  // a prefix's first program starts its services too

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

XDisplay& TheDisplay() {
  static XDisplay display(1600, 1200);
  return display;
}

// Where a window is and how big, as the X server has it.
struct Geometry {
  int x = -1, y = -1, width = 0, height = 0;
};

Geometry GeometryOf(const std::string& window) {
  Geometry geometry;
  const std::optional<std::string> info = TheDisplay().Run("xwininfo -id " + window);
  if (!info) return geometry;
  const auto value = [&](const std::string& label) {
    const size_t at = info->find(label);
    return at == std::string::npos ? -1 : std::atoi(info->c_str() + at + label.size());
  };
  return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
          value("Height:")};
}

class DeskquoteUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
    ASSERT_FALSE(wine_run_.empty() || windows_bin_.empty())
        << "TAGLINES_WINE_RUN and TAGLINES_WINDOWS_BIN name Wine's runner and the programs";
    ASSERT_TRUE(TheDisplay().running());
  }

  void Start(const std::string& collection) {
    scratch_.Write("tags.dat", collection);
    TheDisplay().Run("xdotool mousemove 1599 1199");  // where the last run's arrow was
    program_ = std::make_unique<XProgram>(
        TheDisplay(), wine_run_, scratch_.path().string(),
        std::vector<std::string>{"TAGLINES_SCALE=" + std::to_string(kScale)}, Output(),
        std::vector<std::string>{windows_bin_ + "/deskquote.exe"});
    const auto window = TheDisplay().WaitForWindow(program_->pid(), kWineStartSeconds);
    ASSERT_TRUE(window) << "no window appeared; the program wrote: " << Written();
    window_ = *window;
  }

  std::string Output() const { return (scratch_.path() / "out.txt").string(); }
  std::string Written() const {
    return ReadFile(scratch_.path() / "out.txt") + ReadFile(scratch_.path() / "out.txt.err");
  }

  png::RgbImage Shot() {
    auto shot = TheDisplay().Screenshot(window_);
    return shot ? *shot : png::RgbImage{};
  }

  // Waits until the window shows `expected`; the difference left, if it never does.
  std::string WaitForPicture(const png::RgbImage& expected) {
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 100 && !difference.empty(); ++attempt) {
      difference = ImageDifference(Shot(), expected);
      if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return difference;
  }

  void MoveTo(int x, int y) {  // screen pixels of the applet
    TheDisplay().Run("xdotool mousemove --window " + window_ + " " + std::to_string(x * kScale) +
                     " " + std::to_string(y * kScale));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }

  const std::string wine_run_ = FromEnvironment("TAGLINES_WINE_RUN");
  const std::string windows_bin_ = FromEnvironment("TAGLINES_WINDOWS_BIN");
  sim::ScratchDirectory scratch_;
  std::unique_ptr<XProgram> program_;
  std::string window_;
};

TEST_F(DeskquoteUnderWine, ShowsWhatTheSimHostDrawsGoesFullScreenAndEscEndsIt) {
  const std::string collection = "The same saying on both machines.\r\n";
  const std::optional<png::RgbImage> expected = DeskquotePictureOnTheSimHost(collection, kScale);
  ASSERT_TRUE(expected) << "deskquote showed no picture on the sim host";
  ASSERT_NO_FATAL_FAILURE(Start(collection));
  EXPECT_EQ(WaitForPicture(*expected), "");
  MoveTo(300, 240);
  // Alt+Enter: the whole monitor, and back to the window it was.
  const Geometry windowed = GeometryOf(window_);
  TheDisplay().Run("xdotool key alt+Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const Geometry full = GeometryOf(window_);
  EXPECT_TRUE(full.x == 0 && full.y == 0 && full.width == 1600 && full.height == 1200)
      << full.x << "," << full.y << " " << full.width << "x" << full.height;
  TheDisplay().Run("xdotool key alt+Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const Geometry back = GeometryOf(window_);
  EXPECT_TRUE(back.x == windowed.x && back.y == windowed.y && back.width == windowed.width &&
              back.height == windowed.height);
  TheDisplay().Run("xdotool key Escape 2>/dev/null");
  EXPECT_EQ(program_->WaitForExit(10), 0) << Written();
}

TEST_F(DeskquoteUnderWine, RightClickShowsAnotherSayingAndTheWindowsCloseEndsIt) {
  std::string collection;
  for (int i = 1; i <= 700; ++i) collection += "Saying number " + std::to_string(i) + "\r\n";
  ASSERT_NO_FATAL_FAILURE(Start(collection));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  MoveTo(300, 250);
  const png::RgbImage before = Shot();
  bool changed = false;
  for (int click = 0; click < 5 && !changed; ++click) {
    TheDisplay().Run("xdotool click 3");
    for (int wait = 0; wait < 20 && !changed; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      changed = !ImageDifference(Shot(), before).empty();
    }
  }
  EXPECT_TRUE(changed);
  ASSERT_TRUE(TheDisplay().RequestClose(window_));
  EXPECT_EQ(program_->WaitForExit(10), 0) << Written();
}

// The smallest box around the pixels of `image` darker than mid-grey (the dialog's text), as
// x, y, width, height; all -1 when there are none.
Geometry InkedBox(const png::RgbImage& image, int margin) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = margin; y < image.height - margin; ++y) {
    for (int x = margin; x < image.width - margin; ++x) {
      if (image.At(x, y)[0] >= 0x40) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

class SayletUnderWine : public DeskquoteUnderWine {
 protected:
  void StartSaylet(const std::string& collection, const std::string& seconds,
                   const std::vector<std::string>& environment = {}) {
    scratch_.Write("tags.dat", collection);
    TheDisplay().Run("xdotool mousemove 800 600");
    program_ = std::make_unique<XProgram>(
        TheDisplay(), wine_run_, scratch_.path().string(), environment, Output(),
        std::vector<std::string>{windows_bin_ + "/saylet.exe", seconds});
    const auto window = TheDisplay().WaitForWindow(program_->pid(), kWineStartSeconds);
    ASSERT_TRUE(window) << "no window appeared; the program wrote: " << Written();
    window_ = *window;
    shown_ = std::chrono::steady_clock::now();
  }
  bool Running() { return !program_->WaitForExit(0).has_value(); }
  double SecondsShown() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - shown_).count();
  }

  std::chrono::steady_clock::time_point shown_;
};

TEST_F(SayletUnderWine, IsCentredOnTopAndLaidOutAsOnTheSimHost) {
  const std::string collection = "A saying laid out on both machines alike.\r\n";
  const std::optional<SimDialog> sim = SayletDialogOnTheSimHost(collection, 1600, 1200);
  ASSERT_TRUE(sim) << "saylet showed no dialog on the sim host";
  ASSERT_NO_FATAL_FAILURE(StartSaylet(collection, "30"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The dialog's height follows its font, which is Windows' own here.
  const Geometry where = GeometryOf(window_);
  const int sim_height = sim->frame.bottom - sim->frame.top;
  EXPECT_EQ(where.width, sim->frame.right - sim->frame.left);
  EXPECT_NEAR(where.height, sim_height, sim_height / 8);
  EXPECT_NEAR(where.x, (1600 - where.width) / 2, 1);
  EXPECT_NEAR(where.y, (1200 - where.height) / 2, 1);
  const std::optional<std::string> state =
      TheDisplay().Run("xprop -id " + window_ + " _NET_WM_STATE");
  EXPECT_NE(state.value_or("").find("_NET_WM_STATE_ABOVE"), std::string::npos) << *state;

  // The frame as the sim host draws it, each edge against the same edge; the text centred
  // where it is there, give or take what another font's glyphs make of it.
  const png::RgbImage shot = Shot();
  const png::RgbImage& drawn = sim->picture;
  ASSERT_EQ(shot.width, drawn.width);
  constexpr int kFrame = 4;
  const int rows = std::min(shot.height, drawn.height);
  for (int edge = 0; edge < kFrame; ++edge) {
    for (int x = 0; x < shot.width; ++x) {
      ASSERT_EQ(std::memcmp(shot.At(x, edge), drawn.At(x, edge), 3), 0) << "top " << x;
      ASSERT_EQ(
          std::memcmp(shot.At(x, shot.height - 1 - edge), drawn.At(x, drawn.height - 1 - edge), 3),
          0)
          << "bottom " << x;
    }
    for (int y = kFrame; y < rows / 2; ++y) {
      ASSERT_EQ(std::memcmp(shot.At(edge, y), drawn.At(edge, y), 3), 0) << "left " << y;
      ASSERT_EQ(
          std::memcmp(shot.At(shot.width - 1 - edge, y), drawn.At(drawn.width - 1 - edge, y), 3), 0)
          << "right " << y;
    }
  }
  const Geometry text = InkedBox(shot, kFrame * 2);
  const Geometry sim_text = InkedBox(drawn, kFrame * 2);
  ASSERT_GT(text.width, 0) << "no text in the dialog";
  EXPECT_NEAR(text.x + text.width / 2, sim_text.x + sim_text.width / 2, 3);
  EXPECT_NEAR((text.y + text.height / 2.0) / shot.height,
              (sim_text.y + sim_text.height / 2.0) / drawn.height, 0.1);
  EXPECT_NEAR(text.width, sim_text.width, sim_text.width / 4);

  ASSERT_TRUE(TheDisplay().RequestClose(window_));
  EXPECT_EQ(program_->WaitForExit(10), 0) << Written();
}

TEST_F(SayletUnderWine, EndsByItselfAfterTheSecondsAskedForAndARightClickRestartsTheCount) {
  // The bounds are generous; the exact time is the benchmarks' business.
  ASSERT_NO_FATAL_FAILURE(StartSaylet("Soon gone.\r\n", "2"));
  std::this_thread::sleep_until(shown_ + std::chrono::milliseconds(1000));
  EXPECT_TRUE(Running()) << "gone within a second";
  EXPECT_EQ(program_->WaitForExit(4.5 - SecondsShown()), 0) << Written();

  ASSERT_NO_FATAL_FAILURE(StartSaylet("Soon gone.\r\nOr later.\r\n", "2"));
  const Geometry where = GeometryOf(window_);
  TheDisplay().Run("xdotool mousemove " + std::to_string(where.x + where.width / 2) + " " +
                   std::to_string(where.y + where.height / 2));
  std::this_thread::sleep_until(shown_ + std::chrono::milliseconds(1300));
  TheDisplay().Run("xdotool click 3");
  std::this_thread::sleep_until(shown_ + std::chrono::milliseconds(2700));
  EXPECT_TRUE(Running()) << "the right click did not restart the count";
  EXPECT_EQ(program_->WaitForExit(6 - SecondsShown()), 0) << Written();
}

TEST_F(SayletUnderWine, AnOldWindowsVersionIsToldInWindowsOwnMessageBoxThatEnterDismisses) {
  ASSERT_NO_FATAL_FAILURE(StartSaylet("A saying.\r\n", "5", {"TAGLINES_WINVER=3.0"}));
  EXPECT_NE(TheDisplay().Run("xprop -id " + window_ + " WM_NAME").value_or("").find("Saylet"),
            std::string::npos)
      << "the first window is not the message box";
  EXPECT_TRUE(Running());
  TheDisplay().Run("xdotool windowactivate " + window_ + " 2>/dev/null");
  TheDisplay().Run("xdotool key Return");
  EXPECT_EQ(program_->WaitForExit(5), 0) << Written();
}

}  // namespace
}  // namespace taglines::test
