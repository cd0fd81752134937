// The real programs on a Wayland compositor with no X server at all (headless sway, without
// Xwayland): SDL's Wayland driver shows deskquote's and the graphics demonstration's screens
// and saylet's dialog pixel for pixel as the sim host draws them, windows carry the program's
// name as their app id, the mouse and keys work, the compositor's close request ends them with
// success, a
// DISPLAY with no server behind it falls back to Wayland with a line that says so, and a
// window with no surface or a compositor that goes away ends every program with one line and
// exit code 1. deskquote, sized for the first output before it can know its own, takes the
// scale that fits the output sway shows it on.
#include <cstdint>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sim/screen_image.h"
#include "platform/host/sim/sim_host.h"
#include "programs/demo/graphics_demo.h"
#include "tests/gtest_support.h"
#include "tests/sim_pictures.h"
#include "tests/test_support.h"
#include "tests/wayland_compositor.h"
#include "tests/wayland_pointer.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

constexpr int kScale = 2;
// The setting that shows a program at kScale.
const std::string kAtScale = "TAGLINES_SCALE=" + std::to_string(kScale);

// A program started on the compositor in a scratch folder of its own user's.
struct WaylandRun {
  sim::ScratchDirectory scratch;
  pid_t pid = -1;
  std::string Wrote() const {
    return ReadFile(scratch.path() / "out.txt") + ReadFile(scratch.path() / "out.txt.err");
  }
};

// One compositor for a whole suite: its start is most of a case's time.
template <Desktop kDesktop>
class OnACompositor : public ::testing::Test {
 protected:
  static bool Installed() {
    return WaylandToolsInstalled() && (kDesktop == Desktop::OneOutput || XwaylandInstalled());
  }
  static void SetUpTestSuite() {
    if (Installed()) compositor_ = std::make_unique<WaylandCompositor>(kDesktop);
  }
  static void TearDownTestSuite() { compositor_.reset(); }

  void SetUp() override {
    SKIP_UNLESS_INSTALLED(WaylandToolsInstalled(), kWaylandTools);
    SKIP_UNLESS_INSTALLED(Installed(), "Xwayland");
    ASSERT_TRUE(compositor_ && compositor_->running()) << "sway did not start";
  }

  static std::unique_ptr<WaylandRun> Launch(const std::string& binary,
                                            const std::string& collection,
                                            const std::vector<std::string>& environment = {}) {
    auto run = std::make_unique<WaylandRun>();
    run->scratch.Write("tags.dat", collection);
    compositor_->GiveToUser(run->scratch.path().string());
    run->pid = compositor_->Start(binary, run->scratch.path().string(), environment,
                                  (run->scratch.path() / "out.txt").string());
    return run;
  }

  // Waits until the layout shows `expected` at (`x`, `y`) on an output of `output_scale`
  // pixels a point; the difference left, if never.
  static std::string WaitForPicture(const png::RgbImage& expected, int x = 0, int y = 0,
                                    int output_scale = 1) {
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 50 && !difference.empty(); ++attempt) {
      if (const auto shot = compositor_->Screenshot(x, y, expected.width / output_scale,
                                                    expected.height / output_scale)) {
        difference = ImageDifference(*shot, expected);
      }
      if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return difference;
  }

  inline static std::unique_ptr<WaylandCompositor> compositor_;
};
using OnWayland = OnACompositor<Desktop::OneOutput>;

TEST_F(OnWayland, DeskquoteShowsWhatTheSimHostDrawsUnderItsNameAndEscEndsIt) {
  const std::string collection = "The same saying on both machines.\r\n";
  const std::optional<png::RgbImage> expected = DeskquotePictureOnTheSimHost(collection, kScale);
  ASSERT_TRUE(expected) << "deskquote showed no picture on the sim host";

  const auto run = Launch(DESKQUOTE_BINARY, collection, {kAtScale});
  const auto window = compositor_->WaitForWindow(run->pid, 20);
  ASSERT_TRUE(window) << "no window appeared; the program wrote: " << run->Wrote();
  EXPECT_NE(window->find("\"app_id\": \"deskquote\""), std::string::npos) << *window;
  EXPECT_EQ(WaitForPicture(*expected), "");
  compositor_->Press("Escape");
  EXPECT_EQ(WaitForExit(run->pid, 5), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

// The seat has a pointer only while the test's virtual one lives: made before deskquote
// starts, it is there when the window binds the seat's devices.
TEST_F(OnWayland, DeskquoteTakesTheMouseARightClickShowsAnotherSayingAndCloseEndsIt) {
  std::string collection;
  for (int i = 1; i <= 50; ++i) collection += "Saying number " + std::to_string(i) + "\r\n";
  VirtualPointer pointer(compositor_->SocketPath(), kOutputWidth, kOutputHeight);
  ASSERT_TRUE(pointer.ready()) << "sway took no virtual pointer";
  const auto run = Launch(DESKQUOTE_BINARY, collection, {kAtScale});
  ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << run->Wrote();
  // In the applet's pixels, which the window shows at kScale from the output's corner.
  const auto move_to = [&](int x, int y) { return pointer.MoveTo(x * kScale + 1, y * kScale + 1); };
  ASSERT_TRUE(move_to(300, 250));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto before = compositor_->Screenshot(0, 0, 640 * kScale, 480 * kScale);
  ASSERT_TRUE(before);
  // A random pick may be the saying shown: a few clicks make another all but certain.
  bool changed = false;
  for (int click = 0; click < 5 && !changed; ++click) {
    ASSERT_TRUE(pointer.Click(VirtualPointer::Button::Right));
    for (int wait = 0; wait < 20 && !changed; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const auto now = compositor_->Screenshot(0, 0, 640 * kScale, 480 * kScale);
      changed = now && !ImageDifference(*now, *before).empty();
    }
  }
  EXPECT_TRUE(changed) << "a right click showed no other saying";
  ASSERT_TRUE(move_to(464, 202));  // the Close button
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(pointer.Click(VirtualPointer::Button::Left));
  EXPECT_EQ(WaitForExit(run->pid, 5), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

TEST_F(OnWayland, TheGraphicsDemoShowsWhatTheSimHostDrawsAndAKeyEndsIt) {
  sim::SimSetup setup;
  setup.script = {sim::SimInput::SnapshotAt(1), sim::SimInput::Key(2, 0x3920)};
  const sim::SimOutcome sim_run = sim::RunProgram(setup, GraphicsDemoMain);
  ASSERT_EQ(sim_run.snapshots.size(), 1u);

  const auto run = Launch(GRAPHICS_DEMO_BINARY, "", {kAtScale});
  ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << run->Wrote();
  EXPECT_EQ(WaitForPicture(sim::ScreenImage(sim_run.snapshots[0], kScale)), "");
  compositor_->Press("space");
  EXPECT_EQ(WaitForExit(run->pid, 5), 0) << run->Wrote();
}

TEST_F(OnWayland, TheCompositorsCloseRequestEndsEachProgramWithSuccess) {
  for (const char* binary : {DESKQUOTE_BINARY, SAYLET_BINARY}) {
    const auto run = Launch(binary, "A saying\r\n");
    ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << binary << ": " << run->Wrote();
    // The window's first picture shows before the close request is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(compositor_->Run("swaymsg '[pid=" + std::to_string(run->pid) + "]' kill"));
    EXPECT_EQ(WaitForExit(run->pid, 5), 0) << binary << ": " << run->Wrote();
    EXPECT_EQ(run->Wrote(), "") << binary;
  }
}

// sway floats a window of one size as a dialog, centred at that size, where it tiles any
// other: the dialog shows whole in the middle of the output, not at the corner of a tile.
TEST_F(OnWayland, SayletFloatsCentredAtItsSizeShowingWhatTheSimHostDrawsAndEscEndsIt) {
  const std::string collection = "Well begun is half done.\r\n";
  const std::optional<SimDialog> dialog =
      SayletDialogOnTheSimHost(collection, kOutputWidth, kOutputHeight);
  ASSERT_TRUE(dialog) << "saylet showed no dialog on the sim host";
  const png::RgbImage& expected = dialog->picture;
  // At the scale of a plain output, the sim host's.
  const auto run = Launch(SAYLET_BINARY, collection);
  const auto window = compositor_->WaitForWindow(run->pid, 20);
  ASSERT_TRUE(window) << "no window appeared; the program wrote: " << run->Wrote();
  EXPECT_NE(window->find("\"app_id\": \"saylet\""), std::string::npos) << *window;
  EXPECT_EQ(WaitForPicture(expected, (kOutputWidth - expected.width) / 2,
                           (kOutputHeight - expected.height) / 2),
            "");
  compositor_->Press("Escape");
  EXPECT_EQ(WaitForExit(run->pid, 5), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

// On an output of scale 2 every point of a window is 2 × 2 of the output's pixels: saylet's
// dialog and deskquote's screen show the sim host's pixels doubled, their text twice the
// height, crisp. GDK_SCALE, X's setting, is not multiplied in; deskquote's scale of 1 fills
// the output's 800 × 600 points best.
TEST_F(OnWayland, OnAnOutputOfScaleTwoEachProgramShowsItsPictureInDoubledPixels) {
  ASSERT_TRUE(compositor_->Run("swaymsg output HEADLESS-1 scale 2"));
  const std::unique_ptr<void, void (*)(void*)> plain_again(
      nullptr, [](void*) { compositor_->Run("swaymsg output HEADLESS-1 scale 1"); });
  const std::string collection = "Twice the size, as sharp.\r\n";
  const std::optional<SimDialog> dialog =
      SayletDialogOnTheSimHost(collection, kOutputWidth / 2, kOutputHeight / 2);
  ASSERT_TRUE(dialog) << "saylet showed no dialog on the sim host";
  const std::optional<png::RgbImage> screen = DeskquotePictureOnTheSimHost(collection, 1);
  ASSERT_TRUE(screen) << "deskquote showed no picture on the sim host";
  struct Case {
    const char* binary;
    const png::RgbImage& picture;
  };
  for (const Case& c : {Case{SAYLET_BINARY, dialog->picture}, Case{DESKQUOTE_BINARY, *screen}}) {
    const auto run = Launch(c.binary, collection, {"GDK_SCALE=2"});
    ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << c.binary << ": " << run->Wrote();
    std::optional<WindowPlace> place;
    for (int wait = 0; wait < 20 && (!place || place->width == 0); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      place = compositor_->PlaceOf(run->pid);
    }
    ASSERT_TRUE(place) << c.binary;
    // Its points are the plain picture's pixels.
    EXPECT_EQ(std::pair(place->width, place->height), std::pair(c.picture.width, c.picture.height))
        << c.binary;
    EXPECT_EQ(WaitForPicture(Scaled(c.picture, 2), place->x, place->y, 2), "") << c.binary;
    compositor_->Press("Escape");
    EXPECT_EQ(WaitForExit(run->pid, 5), 0) << c.binary << ": " << run->Wrote();
    EXPECT_EQ(run->Wrote(), "") << c.binary;
  }
}

TEST_F(OnWayland, ADisplayWithNoServerBehindItFallsBackToWaylandSayingSo) {
  const auto run = Launch(DESKQUOTE_BINARY, "A saying\r\n", {"DISPLAY=:97"});
  ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << run->Wrote();
  compositor_->Press("Escape");
  EXPECT_EQ(WaitForExit(run->pid, 5), 0) << run->Wrote();
  EXPECT_EQ(ReadFile(run->scratch.path() / "out.txt.err"),
            "deskquote: DISPLAY=:97: no X server answers there; showing on Wayland instead\n");
}

// SDL_FRAMEBUFFER_ACCELERATION=0, the user's, wins over the host's setting and leaves SDL's
// Wayland driver no way to give a window a surface.
TEST_F(OnWayland, AWindowWithNoSurfaceToShowItOnEndsTheProgramWithOneLineAndExitOne) {
  // deskquote's host then stops the video, and SDL unloads the Wayland libraries it loaded:
  // what they kept is left with no library to name it, which tests/lsan.supp would pass
  // over, so a sanitizer build looks for no leaks here.
  const char* leak_settings = std::getenv("LSAN_OPTIONS");
  const std::string no_leak_check =
      std::string("LSAN_OPTIONS=") + (leak_settings ? leak_settings : "") + ":detect_leaks=0";
  for (const char* binary : {DESKQUOTE_BINARY, SAYLET_BINARY}) {
    const auto run =
        Launch(binary, "A saying\r\n", {"SDL_FRAMEBUFFER_ACCELERATION=0", no_leak_check});
    EXPECT_EQ(WaitForExit(run->pid, 10), 1) << binary << ": " << run->Wrote();
    const std::string name = std::filesystem::path(binary).filename().string();
    EXPECT_EQ(ReadFile(run->scratch.path() / "out.txt.err"),
              name + (name == "saylet" ? ": cannot show a window" : ": cannot open a window") +
                  ": the display gives it no surface to draw on\n");
  }
}

using OnTwoOutputs = OnACompositor<Desktop::TwoOutputsWithXwayland>;

// Two outputs side by side, and a pointer moved onto one or the other before saylet starts.
// The X client, under Xwayland, finds the pointer's monitor through RandR and opens centred
// on it (sway, which places a dialog itself, centres it there too); the Wayland client
// cannot choose, and sway centres it on the output it puts it on. Xwayland does not move a
// visible pointer for a client, so the pointer's jump to the dialog's corner is not asked
// for here.
TEST_F(OnTwoOutputs, SayletOpensCentredOnThePointersOutputUnderXwaylandAndCentredOnWayland) {
  VirtualPointer pointer(compositor_->SocketPath(), kOutputWidth + kSecondOutputWidth,
                         kOutputHeight);
  ASSERT_TRUE(pointer.ready()) << "sway took no virtual pointer";
  const std::optional<std::string> x_display = compositor_->XDisplayName();
  ASSERT_TRUE(x_display) << "sway gave no DISPLAY for Xwayland";
  struct Output {
    const char* name;
    int x, width, height;
  };
  const Output first{"HEADLESS-1", 0, kOutputWidth, kOutputHeight};
  const Output second{"HEADLESS-2", kOutputWidth, kSecondOutputWidth, kSecondOutputHeight};
  struct Case {
    const char* name;
    Output pointer_on;
    bool x;
  };
  for (const Case& c : {Case{"XOnTheSecond", second, true}, Case{"XOnTheFirst", first, true},
                        Case{"WaylandOnTheSecond", second, false}}) {
    ASSERT_TRUE(pointer.MoveTo(c.pointer_on.x + 100, 100));
    std::vector<std::string> environment = {"TAGLINES_SCALE=1"};
    if (c.x) environment.push_back("DISPLAY=" + *x_display);
    const auto run = Launch(SAYLET_BINARY, "A saying\r\n", environment);
    ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << c.name << ": " << run->Wrote();
    // Read once the window has been placed and has its size.
    std::optional<WindowPlace> place;
    for (int wait = 0; wait < 20 && (!place || place->width == 0); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      place = compositor_->PlaceOf(run->pid);
    }
    ASSERT_TRUE(place) << c.name;
    const Output& on = c.x ? c.pointer_on : place->output == first.name ? first : second;
    EXPECT_EQ(place->output, on.name) << c.name;
    EXPECT_EQ(std::pair(place->x, place->y),
              std::pair(on.x + (on.width - place->width) / 2, (on.height - place->height) / 2))
        << c.name << " on " << place->output << ", " << place->width << "×" << place->height;
    compositor_->Press("Escape");
    EXPECT_EQ(WaitForExit(run->pid, 5), 0) << c.name << ": " << run->Wrote();
    EXPECT_EQ(run->Wrote(), "") << c.name;
  }
}

// sway shows a new window on the output it chooses; the window, made for the first output,
// learns which once it shows. On the second, smaller one deskquote takes the scale that fits
// it, placed anew by sway at that size (the suite's rule puts it at its output's corner).
TEST_F(OnTwoOutputs, DeskquoteOnTheSecondOutputTakesTheScaleThatFitsThatOutput) {
  ASSERT_TRUE(compositor_->Run("swaymsg focus output HEADLESS-2"));
  const std::unique_ptr<void, void (*)(void*)> first_again(
      nullptr, [](void*) { compositor_->Run("swaymsg focus output HEADLESS-1"); });
  const std::string collection = "Wherever it lands.\r\n";
  const std::optional<png::RgbImage> expected = DeskquotePictureOnTheSimHost(collection, 1);
  ASSERT_TRUE(expected) << "deskquote showed no picture on the sim host";
  const auto run = Launch(DESKQUOTE_BINARY, collection);
  ASSERT_TRUE(compositor_->WaitForWindow(run->pid, 20)) << run->Wrote();
  EXPECT_EQ(WaitForPicture(*expected, kOutputWidth, 0), "");
  const std::optional<WindowPlace> place = compositor_->PlaceOf(run->pid);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->output, "HEADLESS-2");
  EXPECT_EQ(std::pair(place->width, place->height), std::pair(640, 480));
  compositor_->Press("Escape");
  EXPECT_EQ(WaitForExit(run->pid, 5), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

// The decision itself, in the compositor's points: a window made at scale 2 or 1 for the first
// output, shown on the output of `usable`, takes the scale that fits there, unless the
// compositor has sized it already (tiled it).
TEST(SizeOnDisplayShownOn, IsTheScaleThatFitsThereUnlessTheWindowWasSizedSince) {
  struct Case {
    const char* name;
    SDL_Point opened, now;
    SDL_Rect usable;
    std::optional<std::pair<int, int>> size;
  };
  const SDL_Point two{1280, 960}, one{640, 480};
  for (const Case& c : {
           Case{"OntoASmallerOutput", two, two, {1600, 0, 1280, 1024}, std::pair(640, 480)},
           Case{"OntoALargerOutput", one, one, {0, 0, 1920, 1200}, std::pair(1280, 960)},
           Case{"OntoTheOutputItWasMadeFor", two, two, {0, 0, 1600, 1200}, std::nullopt},
           Case{"OntoOneTooSmallForScaleOne", two, two, {0, 0, 800, 500}, std::pair(640, 480)},
           Case{"TiledByTheCompositor", two, {956, 513}, {0, 0, 960, 540}, std::nullopt},
       }) {
    const std::optional<SDL_Point> size = sdl::SizeOnDisplayShownOn(c.opened, c.now, c.usable);
    EXPECT_EQ(size ? std::optional(std::pair(size->x, size->y)) : std::nullopt, c.size) << c.name;
  }
}

// Its own compositor, which it ends under both programs at once.
TEST(OnALostWaylandCompositor, EveryProgramEndsWithOneLineAndExitOne) {
  SKIP_UNLESS_INSTALLED(WaylandToolsInstalled(), kWaylandTools);
  WaylandCompositor compositor;
  ASSERT_TRUE(compositor.running()) << "sway did not start";
  struct Shown {
    std::string name;
    std::unique_ptr<WaylandRun> run = std::make_unique<WaylandRun>();
  };
  std::vector<Shown> shown;
  for (const char* binary : {DESKQUOTE_BINARY, SAYLET_BINARY}) {
    Shown& one = shown.emplace_back(Shown{std::filesystem::path(binary).filename().string()});
    one.run->scratch.Write("tags.dat", "A saying\r\n");
    compositor.GiveToUser(one.run->scratch.path().string());
    one.run->pid = compositor.Start(binary, one.run->scratch.path().string(), {},
                                    (one.run->scratch.path() / "out.txt").string());
    ASSERT_TRUE(compositor.WaitForWindow(one.run->pid, 20)) << binary << one.run->Wrote();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  compositor.Kill();
  for (const Shown& one : shown) {
    EXPECT_EQ(WaitForExit(one.run->pid, 5), 1) << one.name << ": " << one.run->Wrote();
    EXPECT_EQ(ReadFile(one.run->scratch.path() / "out.txt.err"),
              one.name + ": the connection to the display was lost\n");
  }
}

}  // namespace
}  // namespace taglines::test
