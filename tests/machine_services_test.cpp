// The machine's services as a program calls them on the sim host: the mouse driver (reset,
// ranges, clamping, buttons, cursor nesting, and a machine without a mouse), the BIOS keyboard
// buffer, the video BIOS's 8x8 font, DAC and graphics-mode colours, DOS files opened in a folder
// that cannot be listed, and the sim host's scripted input, virtual clock, snapshots and how a
// run ends.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/dos.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"

namespace taglines::test {
namespace {

struct MouseStatus {
  int16_t x, y;
  uint16_t buttons;
};

bool operator==(const MouseStatus& a, const MouseStatus& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

std::ostream& operator<<(std::ostream& out, const MouseStatus& s) {
  return out << "(" << s.x << ", " << s.y << ") buttons " << s.buttons;
}

// What MouseGetStatus reports; fields it leaves alone keep the marker -99 / 99.
MouseStatus GetStatus() {
  MouseStatus status{-99, -99, 99};
  MouseGetStatus(status.x, status.y, status.buttons);
  return status;
}

struct Range {
  int16_t min_x, max_x, min_y, max_y;
};

bool operator==(const Range& a, const Range& b) {
  return a.min_x == b.min_x && a.max_x == b.max_x && a.min_y == b.min_y && a.max_y == b.max_y;
}

std::ostream& operator<<(std::ostream& out, const Range& r) {
  return out << r.min_x << ".." << r.max_x << " x " << r.min_y << ".." << r.max_y;
}

Range MouseRange() {
  const machine::Mouse& mouse = machine::TheMachine().mouse;
  return {mouse.min_x, mouse.max_x, mouse.min_y, mouse.max_y};
}

int16_t CursorLevel() {
  return machine::TheMachine().mouse.cursor_level;
}

// --- Mouse driver -------------------------------------------------------------------------

// A machine with a mouse, its driver just reset.
class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t buttons = 0;
    ASSERT_NE(MouseReset(buttons), 0);
    ASSERT_EQ(buttons, 2u);
  }

  sim::SimHost host_{sim::SimSetup{}};
};

TEST_F(MouseDriverTest, ResetCentresThePointerWithFullRangesAndHiddenCursor) {
  EXPECT_EQ(GetStatus(), (MouseStatus{320, 240, 0}));
  EXPECT_EQ(MouseRange(), (Range{0, 639, 0, 479}));
  EXPECT_EQ(CursorLevel(), -1);

  MouseSetHorizontalRange(10, 20);
  MouseSetVerticalRange(30, 40);
  MouseShowCursor();
  uint16_t buttons = 0;
  EXPECT_NE(MouseReset(buttons), 0);
  EXPECT_EQ(buttons, 2u);
  EXPECT_EQ(GetStatus(), (MouseStatus{320, 240, 0}));
  EXPECT_EQ(MouseRange(), (Range{0, 639, 0, 479}));
  EXPECT_EQ(CursorLevel(), -1);
}

TEST_F(MouseDriverTest, ThePointerStaysWithinTheRanges) {
  struct Case {
    int x, y;
    int16_t kept_x, kept_y;
  };
  const Case cases[] = {
      {100, 200, 100, 200}, {0, 0, 0, 0},     {639, 479, 639, 479}, {-1, -1, 0, 0},
      {640, 480, 639, 479}, {700, 5, 639, 5}, {5, -300, 5, 0},      {-32768, 32767, 0, 479},
  };
  for (const Case& c : cases) {
    MouseSetPosition(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
    EXPECT_EQ(GetStatus(), (MouseStatus{c.kept_x, c.kept_y, 0}))
        << "MouseSetPosition(" << c.x << ", " << c.y << ")";
    MouseSetPosition(320, 240);
    machine::MoveMouse(c.x, c.y);
    EXPECT_EQ(GetStatus(), (MouseStatus{c.kept_x, c.kept_y, 0}))
        << "MoveMouse(" << c.x << ", " << c.y << ")";
  }
  machine::MoveMouse(100000, -100000);  // beyond 16 bits: still clamped, not wrapped
  EXPECT_EQ(GetStatus(), (MouseStatus{639, 0, 0}));
}

TEST_F(MouseDriverTest, RangesTakeEitherOrderAndPullThePointerIn) {
  struct Case {
    const char* name;
    bool horizontal;
    int16_t first, second;     // the service's arguments
    int16_t start_x, start_y;  // pointer before the change
    Range range;
    MouseStatus after;
  };
  const Case cases[] = {
      {"FullVertical", false, 0, 479, 100, 400, {0, 639, 0, 479}, {100, 400, 0}},
      {"VerticalSwapped", false, 479, 0, 100, 400, {0, 639, 0, 479}, {100, 400, 0}},
      {"VerticalPullsDown", false, 300, 200, 100, 400, {0, 639, 200, 300}, {100, 300, 0}},
      {"VerticalPullsUp", false, 200, 300, 100, 10, {0, 639, 200, 300}, {100, 200, 0}},
      {"HorizontalSwapped", true, 600, 100, 639, 50, {100, 600, 0, 479}, {600, 50, 0}},
      {"HorizontalPullsRight", true, 100, 600, 5, 50, {100, 600, 0, 479}, {100, 50, 0}},
      {"InsideStays", true, 100, 600, 320, 240, {100, 600, 0, 479}, {320, 240, 0}},
      {"SinglePoint", true, 50, 50, 320, 240, {50, 50, 0, 479}, {50, 240, 0}},
  };
  for (const Case& c : cases) {
    uint16_t buttons = 0;
    MouseReset(buttons);
    MouseSetPosition(c.start_x, c.start_y);
    if (c.horizontal) {
      MouseSetHorizontalRange(c.first, c.second);
    } else {
      MouseSetVerticalRange(c.first, c.second);
    }
    EXPECT_EQ(MouseRange(), c.range) << c.name;
    EXPECT_EQ(GetStatus(), c.after) << c.name;
  }
  // Later moves keep to the new range.
  machine::MoveMouse(0, 0);
  EXPECT_EQ(GetStatus(), (MouseStatus{50, 0, 0}));
  MouseSetPosition(639, 479);
  EXPECT_EQ(GetStatus(), (MouseStatus{50, 479, 0}));
}

TEST_F(MouseDriverTest, StatusReportsTheButtonsExactly) {
  for (const uint16_t mask : std::initializer_list<uint16_t>{1, 2, 3, 4, 7, 0}) {
    machine::SetMouseButtons(mask);
    EXPECT_EQ(GetStatus(), (MouseStatus{320, 240, mask})) << "mask " << mask;
  }
}

TEST_F(MouseDriverTest, ShowAndHideNest) {
  struct Step {
    void (*service)();
    int16_t level;
  };
  const Step steps[] = {
      {MouseShowCursor, 0},  {MouseShowCursor, 0},  // never above 0
      {MouseHideCursor, -1}, {MouseHideCursor, -2}, {MouseShowCursor, -1}, {MouseShowCursor, 0},
  };
  int i = 0;
  for (const Step& s : steps) {
    s.service();
    EXPECT_EQ(CursorLevel(), s.level) << "step " << i++;
  }
}

TEST(MouseDriverAbsentTest, ResetSaysNoneAndTheOtherServicesChangeNothing) {
  sim::SimSetup setup;
  setup.settings.mouse_installed = false;
  sim::SimHost host(setup);
  machine::MoveMouse(100, 100);
  machine::SetMouseButtons(1);

  uint16_t buttons = 2;
  EXPECT_EQ(MouseReset(buttons), 0);
  MouseSetPosition(5, 6);
  MouseSetHorizontalRange(200, 300);
  MouseSetVerticalRange(200, 300);
  MouseShowCursor();
  MouseHideCursor();
  MouseHideCursor();
  EXPECT_EQ(GetStatus(), (MouseStatus{-99, -99, 99}));

  const machine::Mouse& mouse = machine::TheMachine().mouse;
  EXPECT_EQ(mouse.x, 100);
  EXPECT_EQ(mouse.y, 100);
  EXPECT_EQ(mouse.buttons, 1u);
  EXPECT_EQ(MouseRange(), (Range{0, 639, 0, 479}));
  EXPECT_EQ(CursorLevel(), -1);
}

// --- BIOS keyboard ------------------------------------------------------------------------

TEST(KeyboardBiosTest, KeysReadAsTheirCharacterOrAsZeroThenScanCode) {
  struct Case {
    const char* name;
    std::vector<uint16_t> pressed;
    std::vector<uint8_t> reads;
  };
  const Case cases[] = {
      {"Letter", {0x1E61}, {0x61}},
      {"Enter", {0x1C0D}, {0x0D}},
      {"Left", {0x4B00}, {0, 0x4B}},
      {"CtrlF10", {0x6700}, {0, 0x67}},
      {"MixedKeepOrder", {0x1E61, 0x4B00, 0x3062, 0x6700}, {0x61, 0, 0x4B, 0x62, 0, 0x67}},
      {"ZeroWordIsIgnored", {0, 0x1E61}, {0x61}},
  };
  for (const Case& c : cases) {
    sim::SimHost host{sim::SimSetup{}};
    for (const uint16_t word : c.pressed) machine::PressKey(word);
    size_t i = 0;
    for (const uint8_t expected : c.reads) {
      EXPECT_TRUE(BiosKeyAvailable()) << c.name << ", before read " << i;
      EXPECT_EQ(BiosReadKey(), expected) << c.name << ", read " << i;
      ++i;
    }
    EXPECT_FALSE(BiosKeyAvailable()) << c.name;
    EXPECT_EQ(BiosReadKey(), 0) << c.name << ", empty buffer";
    EXPECT_EQ(host.Outcome().beeps, 0u) << c.name;
  }
}

TEST(KeyboardBiosTest, BufferHoldsFifteenKeysAndBeepsAtTheSixteenth) {
  sim::SimHost host{sim::SimSetup{}};
  for (uint16_t i = 0; i < 15; ++i) machine::PressKey(static_cast<uint16_t>(0x1E00 | ('a' + i)));
  EXPECT_EQ(host.Outcome().beeps, 0u);
  machine::PressKey(0x2C7A);  // 'z': dropped
  EXPECT_EQ(host.Outcome().beeps, 1u);

  EXPECT_EQ(BiosReadKey(), 'a');
  machine::PressKey(0x3062);  // room again for one
  EXPECT_EQ(host.Outcome().beeps, 1u);
  for (uint8_t i = 1; i < 15; ++i) EXPECT_EQ(BiosReadKey(), 'a' + i);
  EXPECT_EQ(BiosReadKey(), 'b');
  EXPECT_FALSE(BiosKeyAvailable());
  EXPECT_EQ(BiosReadKey(), 0);
}

// --- Video BIOS ---------------------------------------------------------------------------

TEST(VideoBiosTest, The8x8FontGivesTheAdaptersRowCount) {
  struct Case {
    machine::Adapter adapter;
    uint8_t rows;
  };
  const Case cases[] = {
      {machine::Adapter::Vga, 50},      {machine::Adapter::Mcga, 50},
      {machine::Adapter::Ega, 43},      {machine::Adapter::Ega64, 43},
      {machine::Adapter::EgaMono, 43},  {machine::Adapter::Cga, 25},
      {machine::Adapter::HercMono, 25},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.settings.adapter = c.adapter;
    sim::SimHost host(setup);
    BiosSetVideoMode(machine::kMode80ColumnColourText);
    BiosLoad8x8Font();
    const machine::TextScreen& text = machine::TheMachine().text;
    const int adapter = static_cast<int>(c.adapter);
    EXPECT_EQ(text.rows, c.rows) << "adapter " << adapter;
    EXPECT_EQ(text.columns, 80) << "adapter " << adapter;
    EXPECT_EQ(text.memory.size(), 80u * c.rows * 2) << "adapter " << adapter;
  }
}

TEST(VideoBiosTest, DacRegisterKeepsTheLowSixBitsAndLeavesThePaletteAlone) {
  sim::SimHost host{sim::SimSetup{}};
  const machine::Vga& vga = machine::TheMachine().vga;
  const auto palette = vga.palette;
  const uint32_t generation = vga.generation;
  BiosSetDacRegister(20, 0xFF, 0x40, 0x3F);
  EXPECT_EQ(vga.dac[20].red, 63);
  EXPECT_EQ(vga.dac[20].green, 0);
  EXPECT_EQ(vga.dac[20].blue, 63);
  EXPECT_EQ(vga.palette, palette);
  EXPECT_NE(vga.generation, generation);  // a host must show the change
}

TEST(VideoBiosTest, GraphicsModeClearsThePixelsAndRestoresTheColours) {
  sim::SimHost host{sim::SimSetup{}};
  machine::Vga& vga = machine::TheMachine().vga;
  vga.pixels.fill(9);
  vga.palette.fill(1);
  for (uint16_t i = 0; i < 256; ++i) BiosSetDacRegister(i, 1, 2, 3);

  BiosSetVideoMode(machine::kModeVgaGraphics);
  uint8_t columns = 0;
  EXPECT_EQ(BiosGetVideoMode(columns), machine::kModeVgaGraphics);
  size_t lit = 0;
  for (const uint8_t pixel : vga.pixels) lit += pixel != 0;
  EXPECT_EQ(lit, 0u);
  EXPECT_EQ(vga.palette,
            (std::array<uint8_t, 16>{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}));
  struct Dac {
    unsigned index;
    uint8_t red, green, blue;
  };
  const Dac dacs[] = {{0, 0, 0, 0},     {1, 0, 0, 42},    {7, 42, 42, 42}, {20, 42, 21, 0},
                      {56, 21, 21, 21}, {63, 63, 63, 63}, {64, 0, 0, 0},   {255, 0, 0, 0}};
  for (const Dac& d : dacs) {
    const machine::DacColour colour = vga.dac[d.index];
    EXPECT_EQ(colour.red, d.red) << "register " << d.index;
    EXPECT_EQ(colour.green, d.green) << "register " << d.index;
    EXPECT_EQ(colour.blue, d.blue) << "register " << d.index;
  }
}

// --- DOS files ----------------------------------------------------------------------------

// The DOS error of opening `name` for reading from `folder`, in a child process that makes
// `folder` its current directory and, run as root, becomes the user nobody, so that
// permission bits hold; -1 when that cannot be arranged.
int DosOpenErrorAsNobody(const std::filesystem::path& folder, const char* name) {
  constexpr int kNotArranged = 255;
  const pid_t child = fork();
  if (child == 0) {
    // Entering first: nobody may not pass the scratch folder's parents, only this folder.
    if (chdir(folder.c_str()) != 0) _exit(kNotArranged);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNotArranged);
    uint16_t handle = 0;
    _exit(DosOpenForReading(name, handle));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == kNotArranged) {
    return -1;
  }
  return WEXITSTATUS(status);
}

TEST(DosFilesTest, AFolderThatCannotBeListedStillFindsOrMissesTheExactName) {
  namespace fs = std::filesystem;
  const sim::ScratchDirectory scratch;
  fs::create_directory(scratch.path() / "listed");
  fs::create_directory(scratch.path() / "sealed");
  scratch.Write("listed/TAGS.DAT", "one\r\n");
  scratch.Write("sealed/present.dat", "one\r\n");
  fs::permissions(scratch.path() / "sealed",
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);  // 0711
  fs::permissions(scratch.path() / "sealed/present.dat",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    const char* folder;
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"sealed", "tags.dat", DosErrorFileNotFound},  // not "access denied" from the listing
      {"sealed", "present.dat", DosErrorNone},
      {"listed", "tags.dat", DosErrorNone},  // found under another letter case
      {"listed", "absent.dat", DosErrorFileNotFound},
  };
  std::vector<int> errors;
  for (const Case& c : cases)
    errors.push_back(DosOpenErrorAsNobody(scratch.path() / c.folder, c.name));
  fs::permissions(scratch.path() / "sealed", fs::perms::owner_all);  // for the clean-up

  for (size_t i = 0; i < errors.size(); ++i) {
    if (errors[i] < 0) GTEST_SKIP() << "cannot open files in a folder as an unprivileged user";
    EXPECT_EQ(errors[i], cases[i].error) << cases[i].folder << "/" << cases[i].name;
  }
}

// --- Sim host: scripted input, virtual clock, snapshots, ends -----------------------------

TEST(SimScriptTest, AnInputDueAtAPollTakesEffectAtThatPollAndNotBefore) {
  struct Case {
    const char* name;
    sim::SimInput input;
    bool (*polled_and_seen)();  // polls the host once
  };
  const Case cases[] = {
      {"Key", sim::SimInput::Key(3, 0x1E61), [] { return BiosKeyAvailable(); }},
      {"Mouse", sim::SimInput::MouseAt(3, 10, 20),
       [] {
         return GetStatus() == MouseStatus{10, 20, 0};
       }},
      {"Buttons", sim::SimInput::Buttons(3, 2),
       [] {
         return GetStatus() == MouseStatus{320, 240, 2};
       }},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.script = {c.input};
    sim::SimHost host(setup);
    EXPECT_FALSE(c.polled_and_seen()) << c.name << " at poll 1";
    EXPECT_FALSE(c.polled_and_seen()) << c.name << " at poll 2";
    EXPECT_TRUE(c.polled_and_seen()) << c.name << " at poll 3";
    EXPECT_EQ(host.Outcome().polls, 3u) << c.name;
  }
}

TEST(SimScriptTest, AnInputDueAtATimeArrivesWhenPollsOrDelaysReachIt) {
  sim::SimSetup setup;
  setup.poll_step_us = 1000;
  setup.script = {sim::SimInput::MouseAt(0, 10, 20).AtMilliseconds(50),
                  sim::SimInput::Key(0, 0x1E61).AtMilliseconds(80)};
  sim::SimHost host(setup);
  for (int poll = 1; poll < 50; ++poll) {
    ASSERT_EQ(GetStatus(), (MouseStatus{320, 240, 0})) << "poll " << poll;
  }
  EXPECT_EQ(GetStatus(), (MouseStatus{10, 20, 0})) << "poll 50";
  EXPECT_EQ(host.Outcome().elapsed_us, 50'000u);

  const std::deque<uint16_t>& keys = machine::TheMachine().keyboard.buffer;
  Delay(29);
  EXPECT_TRUE(keys.empty()) << "at 79 ms";
  Delay(1);
  EXPECT_EQ(keys.size(), 1u) << "at 80 ms";
  EXPECT_EQ(host.Outcome().elapsed_us, 80'000u);
  EXPECT_EQ(host.Outcome().polls, 50u);  // a delay is not a poll
}

// The DOS time of day in hundredths of a second since midnight.
int64_t DosCentiseconds() {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  DosGetTime(hours, minutes, seconds, hundredths);
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

TEST(SimScriptTest, DosTimeFollowsTheVirtualClock) {
  constexpr int64_t kHour = 360000;  // hundredths
  struct Case {
    const char* name;
    int64_t start;      // hundredths since midnight
    uint16_t delay_ms;  // after the first reading
    unsigned polls;     // after the delay, 1 ms each
    int64_t expected;   // hundredths since midnight
  };
  const Case cases[] = {
      {"Start", 10 * kHour, 0, 0, 10 * kHour},
      {"DelayMinute", 10 * kHour, 60000, 0, 10 * kHour + 6000},
      {"ThousandPolls", 10 * kHour, 0, 1000, 10 * kHour + 100},
      {"Both", 10 * kHour, 30000, 500, 10 * kHour + 3050},
      {"PastMidnight", 24 * kHour - 100, 2000, 0, 100},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.clock.milliseconds_since_midnight = static_cast<uint32_t>(c.start * 10);
    setup.poll_step_us = 1000;
    sim::SimHost host(setup);
    const int64_t first = DosCentiseconds();
    EXPECT_LE(std::abs(first - c.start), 6) << c.name << ": first reading " << first;
    Delay(c.delay_ms);
    for (unsigned i = 0; i < c.polls; ++i) BiosKeyAvailable();
    // The DOS clock counts timer ticks of about 55 ms, so it may lag by up to one tick.
    const int64_t now = DosCentiseconds();
    EXPECT_LE(c.expected - now, 6) << c.name << ": reading " << now;
    EXPECT_GE(c.expected - now, 0) << c.name << ": reading " << now;
  }
}

uint8_t FirstPixel(const machine::Vga& vga) {
  return vga.pixels[0];
}

TEST(SimRunTest, ASnapshotRecordsTheGraphicsScreenAtItsMoment) {
  sim::SimSetup setup;
  setup.script = {sim::SimInput::SnapshotAt(2), sim::SimInput::SnapshotAt(0).AtMilliseconds(4)};
  const sim::SimOutcome outcome = sim::RunProgram(
      setup, +[] {
        for (uint8_t i = 1; i <= 5; ++i) {
          machine::TheMachine().vga.pixels[0] = i;
          BiosKeyAvailable();
        }
      });
  EXPECT_EQ(outcome.exit_code, 0);
  ASSERT_EQ(outcome.snapshots.size(), 2u);
  EXPECT_EQ(outcome.snapshots[0].poll, 2u);
  EXPECT_EQ(FirstPixel(outcome.snapshots[0].vga), 2);
  EXPECT_EQ(outcome.snapshots[1].poll, 4u);
  EXPECT_EQ(FirstPixel(outcome.snapshots[1].vga), 4);
  EXPECT_EQ(FirstPixel(outcome.vga), 5);
}

TEST(SimRunTest, HowARunEnds) {
  struct Case {
    const char* name;
    void (*program)();
    int exit_code;
    uint64_t polls;
  };
  const Case cases[] = {
      {"Returns", +[] { BiosKeyAvailable(); }, 0, 1},
      {"EndsWithCode", +[] { throw sim::ProgramEnded{7}; }, 7, 0},
      {"DosTerminate", +[] { DosTerminate(3); }, 3, 0},
      {"PollsForever",
       +[] {
         for (;;) BiosKeyAvailable();
       },
       sim::SimOutcome::kStalled, 101},
      {"PollsTheMouseForever",
       +[] {
         for (;;) GetStatus();
       },
       sim::SimOutcome::kStalled, 101},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.max_polls = 100;
    const sim::SimOutcome outcome = sim::RunProgram(setup, c.program);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(outcome.polls, c.polls) << c.name;
  }
}

}  // namespace
}  // namespace taglines::test
