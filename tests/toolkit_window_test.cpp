// The toolkit's window frame, date line, shadowed text and Close button, in whole runs on the
// sim host. Frames are probed edge by edge; text is compared with the same text drawn alone on
// a black screen; tracking runs script the mouse by input polls and report the flags they end
// with in the exit code. Pixel probes name x, y, expected and actual.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "programs/toolkit/toolkit.h"
#include "tests/graphics_start.h"
#include "tests/vga_probes.h"

namespace taglines::test {
namespace {

using sim::SimInput;

constexpr const char* kTitle = "Quote for the day";

// The window of deskquote, with or without its Close button.
void OpenExampleWindow(bool close_button) {
  WindowHasCloseButton = close_button;
  OpenWindow(150, 210, 488, 270, kTitle);
}

int Flags() {
  return (CloseRequested ? 1 : 0) | (EscapePressed ? 2 : 0) | (QuitKeyPressed ? 4 : 0);
}

struct Rect {
  int x1, y1, x2, y2;
};

// Every pixel of a bevel's four edges, and its two undrawn corners (x1, y2) and (x2, y1).
std::vector<Probe> BevelProbes(Rect r, int top_left, int bottom_right, int corners) {
  std::vector<Probe> probes;
  for (int x = r.x1; x < r.x2; ++x) probes.push_back({x, r.y1, top_left});
  for (int y = r.y1; y < r.y2; ++y) probes.push_back({r.x1, y, top_left});
  for (int x = r.x1 + 1; x <= r.x2; ++x) probes.push_back({x, r.y2, bottom_right});
  for (int y = r.y1 + 1; y <= r.y2; ++y) probes.push_back({r.x2, y, bottom_right});
  probes.push_back({r.x1, r.y2, corners});
  probes.push_back({r.x2, r.y1, corners});
  return probes;
}

// A text drawn in colour 15 on a black screen; with `ends_at_x` its advance ends at x.
struct TextDraw {
  int x, y;
  std::string text;
  uint16_t font = DefaultFont;
  uint16_t size = 1;
  bool ends_at_x = false;
};

machine::Vga TextPicture(const TextDraw& draw) {
  static TextDraw current;
  current = draw;
  const sim::SimOutcome out = sim::RunProgram({}, [] {
    StartGraphics();
    SetTextStyle(current.font, HorizDir, current.size);
    SetColor(15);
    const int x = current.ends_at_x ? current.x - TextWidth(current.text) : current.x;
    OutTextXY(static_cast<int16_t>(x), static_cast<int16_t>(current.y), current.text);
  });
  return out.vga;
}

// Probes for `area` of a screen where the text of `picture` is `ink` on `paper`.
std::vector<Probe> TextProbes(const machine::Vga& picture, Rect area, int ink, int paper) {
  std::vector<Probe> probes;
  int inked = 0;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      const bool is_ink = PixelAt(picture, x, y) != 0;
      inked += is_ink ? 1 : 0;
      probes.push_back({x, y, is_ink ? ink : paper});
    }
  }
  EXPECT_GT(inked, 0) << "the reference text lies outside the probed area";
  return probes;
}

std::vector<Probe> Join(std::vector<std::vector<Probe>> lists) {
  std::vector<Probe> all;
  for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

// The Close button of the example window, (440, 195)..(488, 209), as it looks raised.
std::vector<Probe> RaisedCloseButton() {
  const machine::Vga label = TextPicture({444, 199, "Close"});
  return Join(
      {BevelProbes({440, 195, 488, 209}, 15, 8, 7), TextProbes(label, {441, 196, 487, 208}, 8, 7)});
}

// The same button pressed: a dark outline doubled at the top and left, grey corners at the
// bottom left and top right, and the label two pixels right and down.
std::vector<Probe> PressedCloseButton() {
  std::vector<Probe> probes;
  for (int x = 440; x <= 488; ++x) {
    probes.push_back({x, 195, x == 488 ? 7 : 8});
    probes.push_back({x, 196, 8});
    probes.push_back({x, 209, x == 440 ? 7 : 8});
  }
  for (int y = 197; y <= 208; ++y) {
    probes.push_back({440, y, 8});
    probes.push_back({441, y, 8});
    probes.push_back({488, y, 8});
  }
  const machine::Vga label = TextPicture({446, 201, "Close"});
  return Join({probes, TextProbes(label, {442, 197, 487, 208}, 8, 7)});
}

TEST(Window, FrameTitleBarAndCloseButton) {
  static bool close_button;
  for (const bool with_button : {true, false}) {
    close_button = with_button;
    const sim::SimOutcome out = sim::RunProgram({}, [] {
      StartGraphicsAndPointer();
      // Leftovers of earlier drawing that the window must not take on.
      SetLineStyle(DottedLn, 0, ThickWidth);
      SetTextStyle(SmallFont, HorizDir, 7);
      OpenExampleWindow(close_button);
      HidePointer();
    });
    ASSERT_EQ(out.exit_code, 0);
    SCOPED_TRACE(with_button ? "with the Close button" : "without the Close button");
    const struct {
      const char* name;
      std::vector<Probe> probes;
    } pieces[] = {
        {"outer edge", BevelProbes({142, 188, 495, 279}, 15, 8, 0)},
        {"second edge", BevelProbes({143, 189, 494, 278}, 15, 8, 7)},
        {"groove", BevelProbes({146, 192, 491, 275}, 8, 15, 7)},
        {"face",
         {{144, 190, 7},
          {145, 191, 7},
          {492, 276, 7},
          {493, 277, 7},
          {147, 193, 7},
          {148, 270, 7},
          {150, 210, 7},
          {488, 270, 7},
          {490, 274, 7}}},
        {"outside", {{141, 188, 0}, {496, 279, 0}, {142, 187, 0}, {495, 280, 0}}},
    };
    for (const auto& piece : pieces) EXPECT_TRUE(PixelsAre(out.vga, piece.probes)) << piece.name;

    const int title_right = with_button ? 437 : 488;
    EXPECT_TRUE(PixelsAre(out.vga, BevelProbes({149, 195, title_right, 209}, 15, 8, 7)))
        << "title bar";
    const machine::Vga title = TextPicture({156, 199, kTitle});
    EXPECT_TRUE(PixelsAre(out.vga, TextProbes(title, {150, 196, title_right - 1, 208}, 8, 7)))
        << "title";
    if (with_button) {
      EXPECT_TRUE(PixelsAre(out.vga, {{438, 195, 7}, {439, 202, 7}, {438, 209, 7}})) << "gap";
      EXPECT_TRUE(PixelsAre(out.vga, RaisedCloseButton())) << "Close button";
    }
  }
}

TEST(Window, DateLineText) {
  const struct {
    uint8_t day;
    const char* text;
  } days[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
              {12, "12th"}, {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"},
              {23, "23rd"}, {24, "24th"}, {30, "30th"}, {31, "31st"}};
  for (const auto& d : days) {
    EXPECT_EQ(DateLineText(0, d.day, 1, 1980),
              std::string("Sunday, ") + d.text + " January 1980. ");
  }
  EXPECT_EQ(DateLineText(3, 21, 12, 1994), "Wednesday, 21st December 1994. ");
  EXPECT_EQ(DateLineText(6, 9, 5, 2001), "Saturday, 9th May 2001. ");
}

TEST(Window, DateLineIsDrawnOnlyWhileTheClockIsOn) {
  static bool clock;
  sim::SimSetup setup;
  setup.clock.year = 1994;
  setup.clock.month = 12;
  setup.clock.day = 21;
  setup.clock.weekday = 3;
  const machine::Vga date =
      TextPicture({540, 9, "Wednesday, 21st December 1994. ", SmallFont, 4, true});
  for (const bool enabled : {true, false}) {
    clock = enabled;
    const sim::SimOutcome out = sim::RunProgram(setup, [] {
      StartGraphicsAndPointer();
      ClockEnabled = clock;
      OpenExampleWindow(true);
    });
    ASSERT_EQ(out.exit_code, 0);
    const Rect strip{320, 10, 540, 20};
    if (enabled) {
      EXPECT_TRUE(PixelsAre(out.vga, TextProbes(date, strip, 0, 7)));
      // At midnight the clock's minute is 0, as it is at the start: only the reset minute
      // makes the window's first poll draw the clock.
      EXPECT_TRUE(PixelsAre(out.vga, {{541, 10, 7}, {573, 20, 7}})) << "clock";
    } else {
      EXPECT_TRUE(PixelsAre(out.vga, TextProbes(date, strip, 0, 0)));
      EXPECT_TRUE(PixelsAre(out.vga, {{541, 10, 0}}));
    }
  }
}

TEST(Window, ShadowTextIsWhiteOverAShadowOneRightAndDown) {
  sim::SimSetup setup;
  setup.script = {SimInput::MouseAt(1, 102, 101)};  // the arrow over the text
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    ShowPointer();
    DrawShadowText(100, 100, "Shadow");
    HidePointer();
  });
  ASSERT_EQ(out.exit_code, 0);
  const machine::Vga text = TextPicture({100, 100, "Shadow"});
  std::vector<Probe> probes;
  for (int y = 99; y <= 110; ++y) {
    for (int x = 99; x <= 150; ++x) {
      const int colour = PixelAt(text, x, y) != 0 ? 15 : PixelAt(text, x - 1, y - 1) != 0 ? 8 : 0;
      probes.push_back({x, y, colour});
    }
  }
  EXPECT_TRUE(PixelsAre(out.vga, probes));
}

// The example window freshly opened, with the pointer hidden again.
machine::Vga FreshWindow() {
  return sim::RunProgram({},
                         [] {
                           StartGraphicsAndPointer();
                           OpenExampleWindow(true);
                           HidePointer();
                         })
      .vga;
}

// The setup takes 8 polls; tracking starts at poll 9 and holds the button down from poll 11.
std::vector<SimInput> PressAndReleaseAt(int16_t x, int16_t y) {
  return {SimInput::MouseAt(1, x, y), SimInput::Buttons(1, 1), SimInput::Buttons(40, 0)};
}

TEST(CloseButton, MousePresses) {
  struct Case {
    const char* name;
    std::vector<SimInput> script;
    bool closed;
    uint64_t returns_by_poll;  // 0: no bound
  };
  static const std::vector<Case> cases = {
      {"ReleasedInside", PressAndReleaseAt(460, 202), true, 0},
      {"JustInsideTopLeft", PressAndReleaseAt(441, 196), true, 0},
      {"JustInsideBottomRight", PressAndReleaseAt(487, 208), true, 0},
      {"OnTheLeftEdge", PressAndReleaseAt(440, 202), false, 0},
      {"OnTheRightEdge", PressAndReleaseAt(488, 202), false, 0},
      {"OnTheTopEdge", PressAndReleaseAt(460, 195), false, 0},
      {"OnTheBottomEdge", PressAndReleaseAt(460, 209), false, 0},
      {"ButtonUp", {SimInput::MouseAt(1, 460, 202)}, false, 0},
      {"ReleasedOnTheEdge",
       {SimInput::MouseAt(1, 460, 202), SimInput::Buttons(1, 1), SimInput::MouseAt(30, 488, 202),
        SimInput::Buttons(40, 0)},
       false,
       0},
      {"LeavesWithTheButtonHeld",
       {SimInput::MouseAt(1, 460, 202), SimInput::Buttons(1, 1), SimInput::MouseAt(30, 300, 300)},
       false,
       40},
  };
  const machine::Vga fresh = FreshWindow();
  static size_t index;
  for (index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    sim::SimSetup setup;
    setup.script = c.script;
    setup.max_polls = 1000;
    const sim::SimOutcome out = sim::RunProgram(setup, [] {
      StartGraphicsAndPointer();
      OpenExampleWindow(true);
      TrackCloseButton(488, 210);
      HidePointer();
      throw sim::ProgramEnded{Flags()};
    });
    EXPECT_EQ(out.exit_code, c.closed ? 1 : 0) << c.name;
    if (c.returns_by_poll != 0) {
      EXPECT_LE(out.polls, c.returns_by_poll) << c.name;
    }
    EXPECT_EQ(out.elapsed_us, out.polls * setup.poll_step_us) << c.name << ": no wait with a mouse";
    // Raised again and the arrow taken off: the screen is as the window was opened.
    EXPECT_TRUE(out.vga.pixels == fresh.pixels) << c.name;
  }
}

TEST(CloseButton, LooksPressedWhileHeldAndRaisedAfter) {
  sim::SimSetup setup;
  setup.script = PressAndReleaseAt(460, 202);
  setup.script.push_back(SimInput::SnapshotAt(30));
  setup.max_polls = 1000;
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    UseDriverCursor = true;  // the driver draws the arrow: the screen shows only the button
    OpenExampleWindow(true);
    // The caller's text style, which the pressed label must not disturb.
    SetTextStyle(SmallFont, HorizDir, 4);
    TrackCloseButton(488, 210);
    TextSettingsType after;
    GetTextSettings(after);
    const bool kept = after.Font == SmallFont && after.CharSize == 4;
    throw sim::ProgramEnded{Flags() | (kept ? 8 : 0)};
  });
  ASSERT_EQ(out.exit_code, 1 | 8);
  ASSERT_EQ(out.snapshots.size(), 1u);
  EXPECT_TRUE(PixelsAre(out.snapshots[0].vga, PressedCloseButton()));
  EXPECT_TRUE(PixelsAre(out.vga, RaisedCloseButton()));
}

TEST(CloseButton, EscAndTheQuitKey) {
  struct Case {
    const char* name;
    int16_t x2, y1;
    uint16_t key;
    bool before_open;  // pressed before the window is opened instead of while it is tracked
    int flags;         // Flags() afterwards
  };
  static const Case cases[] = {
      {"EscClosesAWindow", 488, 210, 0x011B, false, 1},
      {"QuitKeyIsDiscardedByAWindow", 488, 210, 0x6700, false, 0},
      {"EscLeavesTheDesktopOpen", 631, 23, 0x011B, false, 2},
      {"QuitKeyClosesTheDesktop", 631, 23, 0x6700, false, 1 | 4},
      {"EscIgnoredAtTheDesktopsRightEdge", 631, 210, 0x011B, false, 2},
      {"EscBeforeOpening", 488, 210, 0x011B, true, 0},
      {"QuitKeyBeforeOpening", 631, 23, 0x6700, true, 0},
  };
  static Case current;
  for (const Case& c : cases) {
    current = c;
    sim::SimSetup setup;
    setup.max_polls = 1000;
    const sim::SimOutcome out = sim::RunProgram(setup, [] {
      StartGraphicsAndPointer();
      if (current.before_open) {
        machine::PressKey(current.key);
        PollPointer();
      }
      WindowHasCloseButton = true;
      OpenWindow(static_cast<int16_t>(current.x2 - 338), current.y1, current.x2,
                 static_cast<int16_t>(current.y1 + 60), "Window");
      if (!current.before_open) machine::PressKey(current.key);
      TrackCloseButton(current.x2, current.y1);
      throw sim::ProgramEnded{Flags()};
    });
    EXPECT_EQ(out.exit_code, c.flags) << c.name;
  }
}

TEST(CloseButton, SpaceInKeyboardModeClosesAfterAPause) {
  sim::SimSetup setup;
  setup.settings.mouse_installed = false;
  setup.max_polls = 1000;
  // Due only once the pause has moved the clock on: the button as the pause shows it.
  setup.script = {SimInput::SnapshotAt(0).AtMilliseconds(100)};
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    PointerX = 460;
    PointerY = 202;
    OpenExampleWindow(true);
    machine::PressKey(0x3920);
    TrackCloseButton(488, 210);
    HidePointer();
    throw sim::ProgramEnded{Flags()};
  });
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_GE(out.elapsed_us - out.polls * setup.poll_step_us, 150'000u);
  ASSERT_EQ(out.snapshots.size(), 1u);
  EXPECT_LT(out.snapshots[0].poll, out.polls);
  // The arrow at (460, 202) stays on top of the pressed button: its left column is white.
  EXPECT_TRUE(PixelsAre(out.snapshots[0].vga, {{441, 200, 8}, {470, 196, 8}, {461, 204, 15}}))
      << "pressed during the pause";
  EXPECT_TRUE(PixelsAre(out.vga, RaisedCloseButton()));
}

}  // namespace
}  // namespace taglines::test
