// The toolkit's pointer, keyboard and clock, in whole runs on the sim host: the arrow's pixels
// and the screen under it, the keyboard mode's table, mouse-mode keys, the button masks, the
// click test and the minute clock. Each run starts with the toolkit state at its start values;
// a run reports the state it ends with on standard output.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "programs/toolkit/toolkit.h"
#include "tests/graphics_start.h"
#include "tests/gtest_support.h"
#include "tests/vga_probes.h"

namespace taglines::test {
namespace {

using sim::SimInput;

// Writes the toolkit state that the tests look at to standard output.
void ReportState() {
  // The tests compare prefixes and fragments of this line, so the order of the fields and the
  // single spaces between them are part of what they expect.
  char line[160];
  std::snprintf(line, sizeof line,
                "x=%d y=%d step=%d esc=%d quit=%d space=%d enter=%d left=%d right=%d\n", PointerX,
                PointerY, KeyStep, EscapePressed, QuitKeyPressed, SpacePressed, EnterPressed,
                LeftButtonDown, RightButtonDown);
  // Going through a string_view makes the length stop before the terminating zero, which is not
  // written.
  DosWrite(DosStandardOutput, reinterpret_cast<const uint8_t*>(line),
           static_cast<uint16_t>(std::string_view(line).size()));
}

// The arrow's white pixels, relative to its top-left corner.
std::set<std::pair<int, int>> ArrowPixels() {
  // The outer index is the row and the numbers are columns. Row 0 is empty and column 0 is not
  // used, so the tip lies at (1, 1), not at the pointer position itself; the lowest row is 14 and
  // the widest, row 8, reaches column 8.
  const std::vector<std::vector<int>> rows = {{},
                                              {1},
                                              {1, 2},
                                              {1, 2, 3},
                                              {1, 2, 3, 4},
                                              {1, 2, 3, 4, 5},
                                              {1, 2, 3, 4, 5, 6},
                                              {1, 2, 3, 4, 5, 6, 7},
                                              {1, 2, 3, 4, 5, 6, 7, 8},
                                              {1, 2, 3, 4, 5},
                                              {1, 2, 4, 5},
                                              {1, 5, 6},
                                              {5, 6},
                                              {6, 7},
                                              {6, 7}};
  std::set<std::pair<int, int>> pixels;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (int x : rows[y]) pixels.insert({x, static_cast<int>(y)});
  }
  return pixels;
}

TEST(Pointer, ArrowIsDrawnWithOrPutAtThePointerAndNothingElseChanges) {
  sim::SimSetup setup;
  setup.script = {SimInput::SnapshotAt(1000)};
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    SetFillStyle(SolidFill, 2);
    // The bar surrounds the whole arrow, which covers x 321 to 328 and y 241 to 254, so the arrow
    // is drawn on colour 2 throughout.
    Bar(300, 230, 340, 260);
    ShowPointer();
  });
  ASSERT_EQ(out.exit_code, 0);
  EXPECT_EQ(out.vga.palette[15], 63);
  const std::set<std::pair<int, int>> arrow = ArrowPixels();
  std::vector<Probe> screen;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool in_bar = x >= 300 && x <= 340 && y >= 230 && y <= 260;
      // The set holds offsets from the pointer position: pixel (321, 241) is looked up as (1, 1),
      // the tip.
      const bool in_arrow = arrow.count({x - 320, y - 240}) > 0;
      screen.push_back({x, y, in_arrow ? (2 | 15) : in_bar ? 2 : 0});
    }
  }
  EXPECT_TRUE(PixelsAre(out.vga, screen));
}

// A background with every pixel set, so that anything left behind by the arrow shows.
int PatternAt(int x, int y) {
  // The remainder is 0 to 14 and never 15, the arrow's colour, so a 15 on the screen can only come
  // from the arrow. At (320, 240) it is 2960 % 15 = 5.
  return (x * 7 + y * 3) % 15;
}
void PaintPattern() {
  for (int16_t y = 0; y < 480; ++y) {
    for (int16_t x = 0; x < 640; ++x) PutPixel(x, y, static_cast<uint16_t>(PatternAt(x, y)));
  }
}

TEST(Pointer, MovingItLeavesTheScreenAsItWasAlsoAtTheEdges) {
  sim::SimSetup setup;
  // The order matters: the checks below pick snapshots by their index in this list, so a new point
  // belongs at the end or the indexes must be changed.
  const int16_t path[][2] = {{320, 240}, {330, 250}, {629, 100}, {630, 100}, {635, 470}, {639, 479},
                             {629, 464}, {0, 0},     {5, 479},   {638, 300}, {300, 470}};
  // The moves fall on polls 10, 20, ... 110, and each snapshot is taken two polls after its move,
  // when the arrow has been drawn in its new place.
  uint64_t poll = 10;
  for (const auto& p : path) {
    setup.script.push_back(SimInput::MouseAt(poll, p[0], p[1]));
    setup.script.push_back(SimInput::SnapshotAt(poll + 2));
    poll += 10;
  }
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    // Painted before the pointer is shown, so that what the arrow covers, and what must come back
    // when it leaves, is the pattern.
    PaintPattern();
    ShowPointer();
    // The last snapshot is due at poll 112, so 120 calls get past it; a shorter loop would lose
    // snapshots when points are added.
    for (int i = 0; i < 120; ++i) PollPointer();
    HidePointer();
  });
  ASSERT_EQ(out.exit_code, 0);
  std::vector<Probe> pattern;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) pattern.push_back({x, y, PatternAt(x, y)});
  }
  EXPECT_TRUE(PixelsAre(out.vga, pattern)) << "with the arrow hidden again, the pattern is whole";
  // Where the arrow would cross the right edge it is not drawn; at 629 it shows, and below
  // row 463 it is cut at the bottom.
  ASSERT_EQ(out.snapshots.size(), std::size(path));
  // Looks one pixel right and down of the pointer position, since the arrow's row 0 and column 0
  // are empty. The pattern has no 15, so this is true only where the arrow was drawn.
  auto shows_arrow_tip = [&](size_t snapshot, int x, int y) {
    return PixelAt(out.snapshots[snapshot].vga, x + 1, y + 1) == 15;
  };
  EXPECT_TRUE(shows_arrow_tip(2, 629, 100));
  EXPECT_FALSE(shows_arrow_tip(3, 630, 100));
  EXPECT_FALSE(shows_arrow_tip(4, 635, 470));
  EXPECT_TRUE(shows_arrow_tip(6, 629, 464));
  EXPECT_EQ(PixelAt(out.snapshots[6].vga, 630, 475), 15);   // arrow row 11, column 1
  EXPECT_EQ(PixelAt(out.snapshots[6].vga, 635, 478), 15);   // arrow row 14, column 6
  // With the pointer at row 470, arrow row 9 falls on 479, the last line, and rows 10 to 14 would
  // fall on 480 to 484.
  EXPECT_EQ(PixelAt(out.snapshots[10].vga, 305, 479), 15);  // row 9 shows, the rest is cut
}

struct KeyCase {
  const char* name;
  int16_t start_x, start_y;
  std::vector<uint16_t> keys;  // BIOS words, one poll each
  std::string state;           // ReportState afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failed
// case instead of the raw value.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

// In keyboard mode every key is read by one poll of a shown pointer.
const KeyCase kKeyboardCases[] = {
    {"LeftArrow", 320, 240, {0x4B00}, "x=312 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"RightArrow", 320, 240, {0x4D00}, "x=328 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"UpArrow", 320, 240, {0x4800}, "x=320 y=232 step=8 esc=0 quit=0 space=0 enter=0"},
    {"DownArrow", 320, 240, {0x5000}, "x=320 y=248 step=8 esc=0 quit=0 space=0 enter=0"},
    {"CapitalKMovesLeft", 320, 240, {0x254B}, "x=312 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"KeypadDigits",
     320,
     240,
     {0x4B34, 0x4B34, 0x4838, 0x5032, 0x4D36},
     "x=312 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"AltMIsScan50SoDown", 320, 240, {0x3200}, "x=320 y=248 step=8 esc=0 quit=0 space=0 enter=0"},
    {"MinusStaysAt8", 320, 240, {0x0C2D}, "x=320 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"PlusTwiceThenLeft",
     320,
     240,
     {0x0D2B, 0x0D2B, 0x4B00},
     "x=304 y=240 step=16 esc=0 quit=0 space=0 enter=0"},
    {"EighteenPlusesReach80", 320, 240, std::vector<uint16_t>(19, 0x0D2B),
     "x=320 y=240 step=80 esc=0 quit=0 space=0 enter=0"},
    {"ClampLeft", 3, 240, {0x4B00}, "x=0 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"ClampRight", 635, 240, {0x4D00}, "x=639 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
    {"ClampTopAndBottom", 320, 475, {0x5000}, "x=320 y=479 step=8 esc=0 quit=0 space=0 enter=0"},
    {"SmallGQuits", 320, 240, {0x2267}, "x=320 y=240 step=8 esc=0 quit=1 space=0 enter=0"},
    {"CtrlF10Quits", 320, 240, {0x6700}, "x=320 y=240 step=8 esc=0 quit=1 space=0 enter=0"},
    {"Space", 320, 240, {0x3920}, "x=320 y=240 step=8 esc=0 quit=0 space=1 enter=0"},
    {"Enter", 320, 240, {0x1C0D}, "x=320 y=240 step=8 esc=0 quit=0 space=0 enter=1"},
    {"AltDActsAsSpace", 320, 240, {0x2000}, "x=320 y=240 step=8 esc=0 quit=0 space=1 enter=0"},
    {"EscClearsSpaceAndEnter",
     320,
     240,
     {0x3920, 0x011B},
     "x=320 y=240 step=8 esc=1 quit=0 space=0 enter=0"},
    {"F1OnlyClears", 320, 240, {0x1C0D, 0x3B00}, "x=320 y=240 step=8 esc=0 quit=0 space=0 enter=0"},
};

// The cases show one table serving both halves of a BIOS word: the low byte, the character, is
// looked up, or the high byte, the scan code, when the character is 0. So 0x67 quits both as the
// letter g (0x2267) and as Ctrl+F10 (0x6700), and 0x4B moves left both as capital K (0x254B) and
// as the left arrow (0x4B00).
class KeyboardMode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardMode, KeysMoveThePointerAndSetFlags) {
  // Static because the program body is a lambda without captures, which can reach static variables
  // but not the test's locals.
  static KeyCase current;
  current = GetParam();
  sim::SimSetup setup;
  // Without a mouse the toolkit takes its keyboard mode, where keys move the pointer.
  setup.settings.mouse_installed = false;
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    // Set after the start, which puts the pointer at (320, 240), and before ShowPointer, which
    // already polls and draws at this position.
    PointerX = current.start_x;
    PointerY = current.start_y;
    ShowPointer();
    // One poll follows each key, so the effects add up in order. For the keypad digits x goes 320,
    // 312, 304 and, after the 6, 312, while the 8 and the 2 cancel out in y. The step grows by 4
    // with each plus: two take it from 8 to 16, eighteen to 80, and a nineteenth leaves it there.
    for (uint16_t key : current.keys) {
      machine::PressKey(key);
      PollPointer();
    }
    ReportState();
  });
  ASSERT_EQ(out.exit_code, 0);
  // Only the start of the line is compared; the states end at enter=, so the buttons play no part.
  EXPECT_EQ(out.standard_output.substr(0, current.state.size()), current.state);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, KeyboardMode, ::testing::ValuesIn(kKeyboardCases), CaseName());

TEST(Pointer, KeyboardModeReadsNoKeyWhileThePointerIsHidden) {
  sim::SimSetup setup;
  setup.settings.mouse_installed = false;
  const sim::SimOutcome out = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    // The key stays waiting through the poll below, because the pointer has not been shown yet.
    machine::PressKey(0x4B00);
    PollPointer();
    ReportState();
    ShowPointer();  // polls twice: the key is read now
    ReportState();
  });
  // Ten characters are enough to show that the pointer has not moved from x=320.
  EXPECT_EQ(out.standard_output.substr(0, 10), "x=320 y=24");
  // The line break in front ties the match to the second report, as nothing precedes the first.
  EXPECT_NE(out.standard_output.find("\nx=312 y=240"), std::string::npos) << out.standard_output;
}

TEST(Pointer, MouseModeKeys) {
  struct Case {
    uint16_t key;
    const char* state;
  };
  // Here the two halves of the word are told apart: 0x67 quits as the scan code of Ctrl+F10 but
  // not as the letter g, and space and Enter set no flag.
  static const Case cases[] = {{0x2267, "esc=0 quit=0 space=0 enter=0"},
                               {0x3920, "esc=0 quit=0 space=0 enter=0"},
                               {0x1C0D, "esc=0 quit=0 space=0 enter=0"},
                               {0x6700, "esc=0 quit=1 space=0 enter=0"},
                               {0x011B, "esc=1 quit=0 space=0 enter=0"}};
  // Static for the lambda without captures below, and set before each run starts.
  static uint16_t key;
  for (const Case& c : cases) {
    key = c.key;
    const sim::SimOutcome out = sim::RunProgram({}, [] {
      StartGraphicsAndPointer();
      machine::PressKey(key);
      PollPointer();
      ReportState();
    });
    EXPECT_NE(out.standard_output.find(c.state), std::string::npos)
        << std::hex << c.key << ": " << out.standard_output;
  }
}

TEST(Pointer, ReadButtonsTakesExactMasks) {
  // The mask is compared as a whole, not bit by bit: 3, both buttons down, must report neither
  // left nor right, and so must 4.
  for (const uint16_t mask : std::vector<uint16_t>{0, 1, 2, 3, 4}) {
    sim::SimSetup setup;
    setup.script = {SimInput::Buttons(1, mask)};
    const sim::SimOutcome out = sim::RunProgram(setup, [] {
      StartGraphicsAndPointer();
      ReadButtons();
      ReportState();
    });
    const std::string expected =
        std::string("left=") + (mask == 1 ? "1" : "0") + " right=" + (mask == 2 ? "1" : "0");
    EXPECT_NE(out.standard_output.find(expected), std::string::npos)
        << "mask " << mask << ": " << out.standard_output;
  }
}

struct ClickCase {
  const char* name;
  std::vector<SimInput> script;  // the setup takes 5 polls; the click test starts at poll 6
  uint16_t key;                  // pressed in keyboard mode before the test
  bool result;
};

TEST(Pointer, ClickedInside) {
  // The rectangle tested is (150, 210) to (488, 270). A press at x=150 gives false, so the edge
  // itself is outside. A click counts once the button is released inside; (300, 300) lies below
  // the rectangle and ends the test with false while the button is still held.
  static const std::vector<ClickCase> cases = {
      {"OnTheEdgeWithTheButtonDown",
       {SimInput::MouseAt(1, 150, 240), SimInput::Buttons(1, 1)},
       0,
       false},
      {"PressedAndReleasedInside",
       {SimInput::MouseAt(1, 300, 240), SimInput::Buttons(1, 1), SimInput::MouseAt(12, 300, 241),
        SimInput::Buttons(15, 0)},
       0,
       true},
      {"LeavingWithTheButtonHeld",
       {SimInput::MouseAt(1, 300, 240), SimInput::Buttons(1, 1), SimInput::MouseAt(12, 300, 300)},
       0,
       false},
      {"ButtonUp", {SimInput::MouseAt(1, 300, 240)}, 0, false},
      {"SpaceInKeyboardMode", {}, 0x3920, true},
  };
  static size_t index;
  for (index = 0; index < cases.size(); ++index) {
    const ClickCase& c = cases[index];
    sim::SimSetup setup;
    // A key of 0 stands for a run with a mouse; any other key takes the mouse away, so that the
    // toolkit reads the keyboard.
    setup.settings.mouse_installed = c.key == 0;
    setup.script = c.script;
    setup.max_polls = 1000;
    const sim::SimOutcome out = sim::RunProgram(setup, [] {
      StartGraphicsAndPointer();
      ShowPointer();
      if (cases[index].key != 0) {
        machine::PressKey(cases[index].key);
        // This poll reads the key, so the space is already noted when the click test begins.
        PollPointer();
      }
      // The result leaves the run as its exit code, 1 for a click and 0 for none.
      throw sim::ProgramEnded{ClickedInside(150, 210, 488, 270) ? 1 : 0};
    });
    EXPECT_EQ(out.exit_code, c.result ? 1 : 0) << c.name;
    if (std::string(c.name) == "LeavingWithTheButtonHeld") {
      // The pointer leaves at poll 12, which allows the return a few polls; waiting for a release
      // would go on longer, as the script has none.
      EXPECT_LT(out.polls, 16u) << "returns as soon as the pointer leaves";
    }
  }
}

// Colour-0 pixels of the clock strip (541, 10)..(573, 20).
std::string ClockPixels(const machine::Vga& vga) {
  std::string picture;
  for (int y = 10; y <= 20; ++y) {
    // On the grey strip the digits come out as '#' and the rest as '.'. A screen never drawn on is
    // colour 0 and so all '#', which is why the check of the disabled clock looks for '.'.
    for (int x = 541; x <= 573; ++x) picture += PixelAt(vga, x, y) == 0 ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

TEST(Pointer, ClockShowsHoursAndMinutesAndRedrawsWhenTheMinuteChanges) {
  // The clock as the small font draws "07:03" at (545, 9) on the grey strip.
  const sim::SimOutcome reference = sim::RunProgram({}, [] {
    StartGraphicsAndPointer();
    SetFillStyle(SolidFill, 7);
    Bar(541, 10, 573, 20);
    SetTextStyle(SmallFont, HorizDir, 4);
    SetColor(0);
    OutTextXY(545, 9, "07:03");
  });
  sim::SimSetup setup;
  // 07:03:20, or 25,400,000 ms: the minute has 40 seconds left to run.
  setup.clock.milliseconds_since_midnight = (7 * 3600 + 3 * 60 + 20) * 1000;
  const sim::SimOutcome clock = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    ClockEnabled = true;
    // No real minute is 61, so the first poll sees a change and draws the clock.
    ClockMinute = 61;
    PollPointer();
  });
  EXPECT_EQ(ClockPixels(clock.vga), ClockPixels(reference.vga));
  // Guards against two pictures that are equal only because neither has any digits.
  EXPECT_NE(ClockPixels(clock.vga).find('#'), std::string::npos);

  const sim::SimOutcome disabled = sim::RunProgram(setup, [] {
    StartGraphicsAndPointer();
    ClockMinute = 61;
    PollPointer();
    // Carries the minute out of the run: still 61 when the poll has left it alone.
    throw sim::ProgramEnded{ClockMinute};
  });
  EXPECT_EQ(disabled.exit_code, 61);
  EXPECT_EQ(ClockPixels(disabled.vga).find('.'), std::string::npos);  // nothing drawn

  // Once drawn, the clock is drawn again only when the minute changes: a bar painted over it
  // stays until then.
  sim::SimSetup running = setup;
  running.poll_step_us = 1'000'000;  // a second a poll
  const sim::SimOutcome later = sim::RunProgram(running, [] {
    StartGraphicsAndPointer();
    ClockEnabled = true;
    ClockMinute = 61;
    PollPointer();
    SetFillStyle(SolidFill, 4);
    Bar(541, 10, 573, 20);
    for (int i = 0; i < 10; ++i) PollPointer();  // 20 s later: the same minute
    // The corner of the strip shows who painted last: 4 while the bar is untouched, 7 once the
    // clock has drawn its grey strip again.
    const int same_minute = PixelAt(machine::TheMachine().vga, 541, 10);
    // At the same pace these calls take 40 s more: from 07:03:20 the clock passes 07:03:40 and
    // reaches at least 07:04:20.
    for (int i = 0; i < 20; ++i) PollPointer();  // into the next minute
    // Packs both readings into one exit code; colours are below 16, so the two cannot overlap and
    // the sum stays within a byte. The expected 4 * 16 + 7 is 71.
    throw sim::ProgramEnded{same_minute * 16 + PixelAt(machine::TheMachine().vga, 541, 10)};
  });
  EXPECT_EQ(later.exit_code, 4 * 16 + 7);
}

}  // namespace
}  // namespace taglines::test
