// The mouse driver's own pointer in the frame a host shows: over the screen while the driver
// shows it, in its own white and black whatever the palette, cut off at the screen's edges;
// and in the sim host's pictures of the toolkit's pointer exactly when GUI.INI asks for it.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/host/sim/screen_image.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "platform/mouse/driver_pointer.h"
#include "programs/deskquote/deskquote.h"
#include "programs/toolkit/toolkit.h"

namespace taglines::test {
namespace {

using sim::SimInput;

std::string Show(machine::Rgb colour) {
  std::ostringstream text;
  text << int{colour.red} << "," << int{colour.green} << "," << int{colour.blue};
  return text.str();
}

bool Same(machine::Rgb a, machine::Rgb b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

machine::Mouse PointerAt(int16_t x, int16_t y, int16_t cursor_level = 0) {
  machine::Mouse mouse;
  mouse.x = x;
  mouse.y = y;
  mouse.cursor_level = cursor_level;
  return mouse;
}

// Pixels of the arrow by their offset from its tip: rim, inside, and beside it.
constexpr int kRim[][2] = {{0, 0}, {0, 9}, {9, 9}, {6, 15}};
constexpr int kInside[][2] = {{1, 2}, {3, 6}, {7, 8}};
constexpr int kBeside[][2] = {{9, 0}, {3, 13}};
constexpr machine::Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

TEST(ComposeFrame, WithThePointerHiddenTheFrameShowsWhatTheVgaShows) {
  machine::Vga vga;
  machine::ResetVgaColours(vga);
  vga.palette[3] = 40;
  vga.dac[40] = {1, 2, 3};
  for (size_t i = 0; i < vga.pixels.size(); ++i) vga.pixels[i] = static_cast<uint8_t>(i * 7);
  for (const int16_t level : {int16_t{-1}, int16_t{-2}}) {
    const auto frame = std::make_unique<machine::Frame>();
    machine::ComposeFrame(vga, PointerAt(100, 100, level), *frame);
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        ASSERT_TRUE(Same(frame->At(x, y), machine::ShownColour(vga, x, y)))
            << x << "," << y << " level " << level << ": " << Show(frame->At(x, y));
      }
    }
  }
}

TEST(ComposeFrame, ThePointerIsWhiteAndBlackWhateverThePaletteHolds) {
  machine::Vga vga;
  machine::ResetVgaColours(vga);
  vga.dac.fill({10, 20, 30});  // no palette entry shows white or black
  const auto frame = std::make_unique<machine::Frame>();
  machine::ComposeFrame(vga, PointerAt(200, 100), *frame);
  for (const auto& [dx, dy] : kRim) {
    EXPECT_EQ(Show(frame->At(200 + dx, 100 + dy)), Show(kBlack)) << dx << "," << dy;
  }
  for (const auto& [dx, dy] : kInside) {
    EXPECT_EQ(Show(frame->At(200 + dx, 100 + dy)), Show(kWhite)) << dx << "," << dy;
  }
  for (const auto& [dx, dy] : kBeside) {
    EXPECT_EQ(Show(frame->At(200 + dx, 100 + dy)), "40,81,121") << dx << "," << dy;
  }
}

TEST(ComposeFrame, ThePointerIsCutOffAtTheScreensEdges) {
  machine::Vga vga;
  vga.pixels.fill(3);
  const auto whole = std::make_unique<machine::Frame>();
  machine::ComposeFrame(vga, PointerAt(100, 100), *whole);
  struct Case {
    const char* name;
    int16_t x, y;
  };
  const Case cases[] = {
      {"RightEdge", 635, 200},     {"BottomEdge", 300, 470}, {"BottomRightCorner", 639, 479},
      {"LeftAndTopEdges", -3, -5}, {"TopLeftCorner", 0, 0},
  };
  for (const Case& c : cases) {
    const auto frame = std::make_unique<machine::Frame>();
    machine::ComposeFrame(vga, PointerAt(c.x, c.y), *frame);
    // Each pixel shows the arrow's pixel at its offset from the tip, or the screen: nothing
    // of the arrow wraps round to the other side or lands off the screen.
    size_t wrong = 0;
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        const int dx = x - c.x, dy = y - c.y;
        const bool on_arrow = dx >= 0 && dx < 10 && dy >= 0 && dy < 16;
        const size_t at = static_cast<size_t>(y * machine::kScreenWidth + x);
        const uint8_t expected =
            on_arrow
                ? whole->indices[static_cast<size_t>((100 + dy) * machine::kScreenWidth + 100 + dx)]
                : uint8_t{3};
        if (frame->indices[at] != expected && wrong++ < 5) {
          ADD_FAILURE() << c.name << ": " << x << "," << y << " expected " << int{expected}
                        << ", is " << int{frame->indices[at]};
        }
      }
    }
    EXPECT_EQ(wrong, 0u) << c.name;
  }
}

// A GUI.INI the desktop shell could have written, with `pointer` as line 23: only the lines
// the settings reader looks at are filled in.
std::string SettingsFile(const std::string& pointer) {
  std::vector<std::string> lines(29);
  lines[0] = "[The Vamel Desktop]";
  lines[1] = "Version: 2.00";
  lines[4] = "Red=10";
  lines[5] = "Green=20";
  lines[6] = "Blue=30";
  lines[9] = "ScreenSave=300";
  lines[10] = "Wallpaper=2";
  lines[13] = "KeyRate=5";
  lines[17] = "Theme=2";
  lines[22] = pointer;
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

// The toolkit's pointer with the settings read after the mouse query, the order in which
// their choice of the driver's pointer holds, over a screen of the window face (colour 7).
[[noreturn]] void PointerAfterTheSettings() {
  RegisterBGIdriver(&EGAVGADriver);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  InitPointer();
  ReadDesktopSettings();
  SetFillStyle(SolidFill, 7);
  Bar(0, 0, 639, 479);
  ShowPointer();
  for (;;) PollPointer();
}

// Both places lie on deskquote's window face in the text area, clear of the saying "Hi".
constexpr int16_t kPlaces[2][2] = {{170, 215}, {400, 250}};

// `program` with GUI.INI's line 23 `pointer_line` and the mouse first at one place, then at
// the other, with a snapshot at each.
sim::SimOutcome RunWithMouseAtBothPlaces(void (*program)(), const std::string& pointer_line) {
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Hi\r\n");
  scratch.Write("GUI.INI", SettingsFile(pointer_line));
  sim::SimSetup setup;
  setup.directory = scratch.path();
  setup.max_polls = 1000;
  setup.script = {
      SimInput::MouseAt(1, kPlaces[0][0], kPlaces[0][1]),
      SimInput::SnapshotAt(300),
      SimInput::MouseAt(310, kPlaces[1][0], kPlaces[1][1]),
      SimInput::SnapshotAt(400),
  };
  return sim::RunProgram(setup, program);
}

machine::Rgb ImageAt(const png::RgbImage& image, int x, int y) {
  const uint8_t* rgb = image.At(x, y);
  return {rgb[0], rgb[1], rgb[2]};
}

TEST(DriverPointerInPictures, ShowsWhereTheMouseWasAtEachSnapshotWhenGuiIniAsksForIt) {
  const sim::SimOutcome out = RunWithMouseAtBothPlaces(PointerAfterTheSettings, "Pointer drawn=D");
  ASSERT_EQ(out.exit_code, sim::SimOutcome::kStalled);
  ASSERT_EQ(out.snapshots.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const sim::VgaPicture& snapshot = out.snapshots[i];
    const int x = kPlaces[i][0], y = kPlaces[i][1];
    EXPECT_GE(snapshot.mouse.cursor_level, 0) << i;
    // The screen holds only the face there: what the picture shows over it is the driver's.
    for (int dy = 0; dy < 16; ++dy) {
      for (int dx = 0; dx < 10; ++dx) {
        ASSERT_EQ(machine::ShownColour(snapshot.vga, x + dx, y + dy).blue, 121)
            << "snapshot " << i << " at " << x + dx << "," << y + dy;
      }
    }
    const png::RgbImage image = sim::ScreenImage(snapshot);
    for (const auto& [dx, dy] : kRim) {
      EXPECT_EQ(Show(ImageAt(image, x + dx, y + dy)), Show(kBlack))
          << "snapshot " << i << " at " << x + dx << "," << y + dy;
    }
    for (const auto& [dx, dy] : kInside) {
      EXPECT_EQ(Show(ImageAt(image, x + dx, y + dy)), Show(kWhite))
          << "snapshot " << i << " at " << x + dx << "," << y + dy;
    }
    for (const auto& [dx, dy] : kBeside) {
      EXPECT_EQ(Show(ImageAt(image, x + dx, y + dy)), "40,81,121")
          << "snapshot " << i << " at " << x + dx << "," << y + dy;
    }
    // Where the mouse was at the other snapshot, only the face shows.
    const int other_x = kPlaces[1 - i][0], other_y = kPlaces[1 - i][1];
    EXPECT_EQ(Show(ImageAt(image, other_x, other_y)), "40,81,121") << "snapshot " << i;
  }
}

// The pictures equal the screen alone, and the mouse driver was never asked to show its
// pointer.
::testing::AssertionResult NoDriverPointer(const sim::SimOutcome& out) {
  if (out.snapshots.size() != 2)
    return ::testing::AssertionFailure() << out.snapshots.size() << " snapshots";
  for (const sim::VgaPicture& snapshot : out.snapshots) {
    if (snapshot.mouse.cursor_level >= 0)
      return ::testing::AssertionFailure() << "shown at poll " << snapshot.poll;
    if (sim::ScreenImage(snapshot).rgb != sim::ScreenImage(snapshot.vga, machine::Mouse{}).rgb)
      return ::testing::AssertionFailure() << "pictured at poll " << snapshot.poll;
  }
  return ::testing::AssertionSuccess();
}

TEST(DriverPointerInPictures, NoneWhenGuiIniAsksForTheToolkitsOwn) {
  for (const char* line : {"Pointer drawn=T", "Pointer drawn=d"}) {
    const sim::SimOutcome out = RunWithMouseAtBothPlaces(PointerAfterTheSettings, line);
    EXPECT_EQ(out.exit_code, sim::SimOutcome::kStalled) << line;
    EXPECT_TRUE(NoDriverPointer(out)) << line;
    // The toolkit draws its own white arrow into the screen instead, tip one pixel in.
    ASSERT_EQ(out.snapshots.size(), 2u) << line;
    EXPECT_EQ(out.snapshots[1].vga.pixels[static_cast<size_t>(
                  (kPlaces[1][1] + 1) * machine::kScreenWidth + kPlaces[1][0] + 1)],
              15)
        << line;
  }
}

// deskquote reads GUI.INI before its mouse query, which then clears the choice: its pictures
// never show the driver's pointer, whatever the file asks for.
TEST(DriverPointerInPictures, NoneInDeskquoteWhoseStartClearsTheChoice) {
  for (const char* line : {"Pointer drawn=D", "Pointer drawn=T"}) {
    const sim::SimOutcome out = RunWithMouseAtBothPlaces(DeskquoteMain, line);
    EXPECT_EQ(out.exit_code, sim::SimOutcome::kStalled) << line;
    EXPECT_TRUE(NoDriverPointer(out)) << line;
  }
}

}  // namespace
}  // namespace taglines::test
