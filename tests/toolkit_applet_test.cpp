// Starting and ending an applet on the sim host: the messages and exit codes of the video
// check and of a failed graphics start, the state after a good start, and the end state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "programs/toolkit/toolkit.h"

namespace taglines::test {
namespace {

// Runs StartApplet and EndApplet as whole programs on the sim host and checks what each run leaves
// behind: exit code, text screen, VGA state and mouse. Row and Rows turn the text cells into
// strings, so that messages are compared line by line. A body can end its run by throwing
// sim::ProgramEnded, whose number becomes the exit code; this is how a verdict on the toolkit's
// globals, taken inside the run, reaches the checks outside it.
std::string Row(const machine::TextScreen& screen, unsigned row) {
  std::string text;
  for (unsigned c = 0; c < screen.columns; ++c) {
    // A cell is two bytes, the character and then its attribute; only the character is taken.
    text += static_cast<char>(screen.memory[machine::CellOffset(screen, row, c)]);
  }
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// `count` is not held against screen.rows; the callers ask for 3 and 13 rows, within even the
// 25-row mode.
std::vector<std::string> Rows(const machine::TextScreen& screen, unsigned count) {
  std::vector<std::string> rows;
  for (unsigned r = 0; r < count; ++r) rows.push_back(Row(screen, r));
  return rows;
}

const char kNeedsVga[] = "Sorry - this program requires VGA 640x480 16 Colour Graphics.";

TEST(StartApplet, AdaptersBelowVgaGetTwoLinesAndExitCode2) {
  struct Case {
    machine::Adapter adapter;
    const char* second_line;
    uint8_t rows;  // of the text mode the message is written in
  };
  // The row counts follow from 8-line characters where they are in use: 350 / 8 gives 43 whole
  // rows and 400 / 8 gives 50.
  const Case cases[] = {
      {machine::Adapter::Cga, "        Maximum Resolution on this PC: CGA 640x200 2 Colour.", 25},
      {machine::Adapter::Mcga, "        Maximum Resolution on this PC: MCGA 640x480 2 Colour.", 50},
      {machine::Adapter::Ega, "        Maximum Resolution on this PC: EGA 640x350 16 Colour.", 43},
      {machine::Adapter::Ega64, "        Maximum Resolution on this PC: EGA 640x350 4 Colour.", 43},
      {machine::Adapter::EgaMono, "        Maximum Resolution on this PC: EGA 640x350 2 Colour.",
       43},
      {machine::Adapter::HercMono,
       "        Maximum Resolution on this PC: Hercules 720x348 2 Colour.", 25},
      {machine::Adapter::Att400,
       "        Maximum Resolution on this PC: AT&T/Toshiba 640x400 2 Colour.", 25},
      {machine::Adapter::Pc3270, "        Maximum Resolution on this PC: PC3270 720x350 2 Colour.",
       25},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.settings.adapter = c.adapter;
    const sim::SimOutcome out = sim::RunProgram(setup, StartApplet);
    EXPECT_EQ(out.exit_code, 2) << c.second_line;
    // The third, empty row makes the check fail if anything is written below the two lines.
    EXPECT_EQ(Rows(out.text, 3), (std::vector<std::string>{kNeedsVga, c.second_line, ""}));
    EXPECT_EQ(out.text.mode, machine::kMode80ColumnColourText);
    EXPECT_EQ(out.text.rows, c.rows) << c.second_line;
    EXPECT_FALSE(out.graphics_screen_open);
    // Byte 1 is the attribute of the top left cell, whose character is the first letter of the
    // message.
    EXPECT_EQ(out.text.memory[1], 0x07) << "in the screen's normal text colour";
  }
}

TEST(StartApplet, FailedGraphicsStartGivesTheAdviceAndExitCode1) {
  // The empty strings are blank rows as Row returns them. The last one is row 12, which must stay
  // empty after the advice, so the 13 read below has to match the number of entries here.
  const std::vector<std::string> advice = {
      "Error occurred entering VGA mode",
      "",
      "Please Check the following:",
      "",
      "1: Do you have VGA? Check the socket where the video cable",
      "   is connected.  If it's got less then 15 pins, it's",
      "   probably NOT VGA.  Most SUPER VGA cards are VGA compatible.",
      "2: Check you have enough free memory to run? Check you have",
      "   400k or more free.",
      "3: Try typing MODE CO80 before running the program.",
      "4: If after trying the above you are unable to run the software",
      "   please contact author.",
      "",
  };
  struct Case {
    const char* name;
    machine::Adapter adapter;
    bool display;
    uint8_t rows;  // the text mode recorded at the start: with the 8×8 font where it loads
  };
  // These three pass the adapter check, which would give exit code 2, and fail only when graphics
  // are started.
  for (const Case& c : {Case{"VgaWithoutDisplay", machine::Adapter::Vga, false, 50},
                        Case{"Ibm8514", machine::Adapter::Ibm8514, true, 25},
                        Case{"NoAdapter", machine::Adapter::None, true, 25}}) {
    sim::SimSetup setup;
    setup.settings.adapter = c.adapter;
    setup.display = c.display;
    const sim::SimOutcome out = sim::RunProgram(setup, StartApplet);
    EXPECT_EQ(out.exit_code, 1) << c.name;
    EXPECT_EQ(Rows(out.text, 13), advice) << c.name;
    EXPECT_EQ(out.text.rows, c.rows) << c.name;
  }
}

TEST(StartApplet, LeavesGraphicsOnThePointerHiddenAndTheClockOn) {
  const sim::SimOutcome out = sim::RunProgram({}, [] {
    StartApplet();
    // Evaluated inside the run, because the outcome returned to the test carries the machine's
    // state but not these globals.
    const bool state = PointerX == 320 && PointerY == 240 && !PointerShown && KeyStep == 8 &&
                       ClockEnabled && !SpacePressed && MousePresent && !UseDriverCursor;
    SetTextStyle(SmallFont, HorizDir, 4);  // the small font is registered
    // 10 means that both checks held, 15 that only the font failed, 20 that only the state was
    // wrong and 25 that both failed.
    throw sim::ProgramEnded{(state ? 10 : 20) + (GraphResult() == grOk ? 0 : 5)};
  });
  EXPECT_EQ(out.exit_code, 10);
  EXPECT_EQ(out.text.mode, machine::kModeVgaGraphics);
  // Entries 4, 6 and 7 differ from the usual 16-colour start values 4, 20 and 7; entry 15 keeps
  // its usual 63.
  EXPECT_EQ(out.vga.palette[4], 12);
  EXPECT_EQ(out.vga.palette[6], 6);
  EXPECT_EQ(out.vga.palette[7], 15);  // no GUI.INI
  EXPECT_EQ(out.vga.palette[15], 63);
  // ASSERT stops at the first wrong pixel, where EXPECT would report each one. A visible arrow
  // would fail here too.
  for (uint8_t pixel : out.vga.pixels) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(out.mouse.x, 320);
  EXPECT_EQ(out.mouse.max_y, 479);
}

TEST(EndApplet, LeavesAClearedColourTextScreenAndExitCode0) {
  const sim::SimOutcome out = sim::RunProgram({}, [] {
    StartApplet();
    // Fills the screen and shows the arrow, so that EndApplet has something to clear away.
    SetFillStyle(SolidFill, 3);
    Bar(0, 0, 639, 479);
    ShowPointer();
    EndApplet();
  });
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_FALSE(out.graphics_screen_open);
  EXPECT_EQ(out.text.mode, machine::kMode80ColumnColourText);
  EXPECT_EQ(out.text.columns, 80);
  EXPECT_EQ(out.text.rows, 25);
  // Steps through the memory by whole cells: the even byte is the character, the odd one its
  // attribute.
  for (size_t i = 0; i < out.text.memory.size(); i += 2) {
    ASSERT_EQ(out.text.memory[i], ' ');
    ASSERT_EQ(out.text.memory[i + 1], 0x07);
  }
  EXPECT_EQ(out.text.cursor_row, 0);
  EXPECT_EQ(out.text.cursor_column, 0);
}

}  // namespace
}  // namespace taglines::test
