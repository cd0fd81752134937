// The graphics demonstration in a real X server: its window shows, pixel for pixel, what the
// sim host draws for the same program, scaled by the window's scale, and a key ends it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/host/sim/screen_image.h"
#include "platform/host/sim/sim_host.h"
#include "programs/demo/graphics_demo.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

TEST(GraphicsDemoOnTheDesktop, WindowMatchesTheSimPictureAndAKeyEndsIt) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);

  sim::SimSetup setup;
  setup.script = {sim::SimInput::SnapshotAt(1), sim::SimInput::Key(2, 0x3920)};
  const sim::SimOutcome sim_run = sim::RunProgram(setup, GraphicsDemoMain);
  ASSERT_EQ(sim_run.exit_code, 0);
  ASSERT_EQ(sim_run.snapshots.size(), 1u);
  const png::RgbImage expected = sim::ScreenImage(sim_run.snapshots[0], 2);

  XDisplay display(1600, 1200);
  ASSERT_TRUE(display.running());
  XProgram demo(display, GRAPHICS_DEMO_BINARY, "/", {"TAGLINES_SCALE=2"});
  const std::optional<std::string> window = display.WaitForWindow(demo.pid(), 20);
  ASSERT_TRUE(window) << "no window appeared";

  std::string difference = "no screenshot";
  for (int attempt = 0; attempt < 50 && !difference.empty(); ++attempt) {
    if (const auto shot = display.Screenshot(*window))
      difference = ImageDifference(*shot, expected);
    if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(difference, "");

  // The demonstration ends at the key's press, so xdotool may find the window gone when it
  // sends the release: only the exit code tells.
  display.Run("xdotool mousemove --window " + *window + " 20 20 key --window " + *window +
              " space 2>/dev/null");
  EXPECT_EQ(demo.WaitForExit(5), 0);
}

// The host gives X's input method an empty Compose table: keys still reach the program,
// letters, Alt+letters, function keys and the keypad among them (each ends the demonstration).
TEST(GraphicsDemoOnTheDesktop, EveryKindOfKeyStillReachesTheProgram) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  XDisplay display(800, 600);
  ASSERT_TRUE(display.running());
  // Alt+x last: xdotool cannot release Alt on a window that its press has ended, and a held
  // Alt makes keypad digits the PC's Alt+number entry.
  for (const char* key : {"KP_4", "KP_Enter", "Escape", "a", "F1", "alt+x"}) {
    XProgram demo(display, GRAPHICS_DEMO_BINARY, "/", {"TAGLINES_SCALE=1", "LANG=C.UTF-8"});
    const std::optional<std::string> window = display.WaitForWindow(demo.pid(), 20);
    ASSERT_TRUE(window) << "no window appeared";
    display.Run("xdotool mousemove --window " + *window + " 20 20 key --window " + *window + " " +
                key + " 2>/dev/null");
    EXPECT_EQ(demo.WaitForExit(5), 0) << key;
  }
}

TEST(GraphicsDemoOnTheDesktop, WithoutADisplayGraphicsDoNotStartAndTheHostSaysWhy) {
  sim::ScratchDirectory scratch;
  const std::filesystem::path errors = scratch.path() / "errors.txt";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY setsid ") +
                              GRAPHICS_DEMO_BINARY + " 2>" + errors.string();
  const CommandRun run = RunCommand(command);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output, "The graphics screen could not be started.\r\n");
  EXPECT_EQ(ReadFile(errors),
            "graphics_demo: no display to show graphics on: neither DISPLAY nor WAYLAND_DISPLAY "
            "is set\n");
}

}  // namespace
}  // namespace taglines::test
