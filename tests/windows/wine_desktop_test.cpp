// The Windows desktop programs under Wine in a private X server, driven by xdotool: deskquote's
// window shows what the sim host draws, a right click shows another saying, and Esc and the
// window's close end it with exit code 0. A native program of the Windows build's own
// (tests/windows), told where Wine's runner and the programs are by TAGLINES_WINE_RUN and
// TAGLINES_WINDOWS_BIN. One X server for all of them: Wine's desktop process stays on the
// display the first program of the prefix opened.
#include <chrono>
#include <cstdlib>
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

TEST_F(DeskquoteUnderWine, ShowsWhatTheSimHostDrawsAndEscEndsIt) {
  const std::string collection = "The same saying on both machines.\r\n";
  const std::optional<png::RgbImage> expected = DeskquotePictureOnTheSimHost(collection, kScale);
  ASSERT_TRUE(expected) << "deskquote showed no picture on the sim host";
  ASSERT_NO_FATAL_FAILURE(Start(collection));
  EXPECT_EQ(WaitForPicture(*expected), "");
  MoveTo(300, 240);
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

}  // namespace
}  // namespace taglines::test
