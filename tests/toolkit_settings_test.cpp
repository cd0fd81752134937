// The desktop settings reader on the sim host: which "GUI.INI" files colour the windows and
// which end the applet with the settings message, the missing-file default, the pointer
// choice and input/output errors; and the trimming and file test it is built from. Each
// settings run is a whole program in a child process, so the toolkit starts fresh every time.
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "platform/runtime/text_file.h"
#include "programs/toolkit/toolkit.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

const std::string kMessage = "Please restart Desktop to correct GUI.INI";

// A file the shell could have written: window colour 10, 20, 30 and the toolkit's pointer.
// Every field that is tested sits on the line the reader looks at, so that replacing one
// line shows that line's rule alone.
const std::array<std::string, 29> kGoodLines = {
    "[The Vamel Desktop]",  // 1
    "Version: 2.00",
    "[Colours]",
    "Window",
    "Red=10",  // 5
    "Green=20",
    "Blue=30",
    "[Screen]",
    "",
    "ScreenSave=300",  // 10
    "Wallpaper=2",
    "[Keyboard]",
    "Repeat",
    "KeyRate=5",
    "[Look]",  // 15
    "Font=System",
    "Icons=Large",
    "Theme=2",
    "[Mouse]",
    "Speed=3",  // 20
    "Swap=No",
    "DoubleClick=400",
    "Pointer drawn=T",
    "[Sound]",
    "Beep=Yes",  // 25
    "Volume=7",
    "[Clock]",
    "Show=Yes",
    "Format=24",
};

// The good lines with line `number` (from 1) replaced by `text`, each ended by `ending`.
std::string SettingsFile(int number = 0, const std::string& text = "",
                         const std::string& ending = "\r\n") {
  std::string file;
  for (size_t i = 0; i < kGoodLines.size(); ++i) {
    file += (static_cast<int>(i) + 1 == number ? text : kGoodLines[i]) + ending;
  }
  return file;
}

// The first `count` good lines.
std::string FirstLines(size_t count) {
  std::string file;
  for (size_t i = 0; i < count; ++i) file += kGoodLines[i] + "\r\n";
  return file;
}

std::string RowText(const machine::TextScreen& screen, unsigned row) {
  std::string text;
  for (unsigned c = 0; c < screen.columns; ++c)
    text += static_cast<char>(screen.memory[machine::CellOffset(screen, row, c)]);
  return text;
}

std::string Rgb(const machine::DacColour& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// The window colour was applied: the program went on, DAC 7 holds `colour`, and palette
// entry 7 still points at it.
::testing::AssertionResult Applied(const sim::SimOutcome& out, const machine::DacColour& colour) {
  if (out.exit_code != 0) return ::testing::AssertionFailure() << "exit code " << out.exit_code;
  if (Rgb(out.vga.dac[7]) != Rgb(colour))
    return ::testing::AssertionFailure() << "DAC 7 " << Rgb(out.vga.dac[7]);
  if (out.vga.palette[7] != 7)
    return ::testing::AssertionFailure() << "palette 7 " << int{out.vga.palette[7]};
  if (out.text.mode != machine::kModeVgaGraphics)
    return ::testing::AssertionFailure() << "left graphics mode";
  return ::testing::AssertionSuccess();
}

// The file was refused: 80×25 colour text with the message on top and exit code 1.
::testing::AssertionResult Rejected(const sim::SimOutcome& out) {
  if (out.exit_code != 1) return ::testing::AssertionFailure() << "exit code " << out.exit_code;
  if (out.text.mode != machine::kMode80ColumnColourText || out.text.columns != 80 ||
      out.text.rows != 25)
    return ::testing::AssertionFailure() << "not 80x25 colour text";
  if (RowText(out.text, 0) != kMessage + std::string(80 - kMessage.size(), ' '))
    return ::testing::AssertionFailure() << "row 0 '" << RowText(out.text, 0) << "'";
  if (out.text.cursor_row != 1 || out.text.cursor_column != 0)
    return ::testing::AssertionFailure() << "the message line was not ended";
  if (!out.standard_output.empty())
    return ::testing::AssertionFailure() << "standard output '" << out.standard_output << "'";
  return ::testing::AssertionSuccess();
}

// No settings: the program went on with palette entry 7 on bright white and DAC 7 untouched.
::testing::AssertionResult Defaulted(const sim::SimOutcome& out) {
  if (out.exit_code != 0) return ::testing::AssertionFailure() << "exit code " << out.exit_code;
  if (out.vga.palette[7] != 15)
    return ::testing::AssertionFailure() << "palette 7 " << int{out.vga.palette[7]};
  if (Rgb(out.vga.dac[7]) != "42,42,42")
    return ::testing::AssertionFailure() << "DAC 7 " << Rgb(out.vga.dac[7]);
  return ::testing::AssertionSuccess();
}

// What the child sets up before the reader runs.
bool mouse_present_in_child = false;

// Exit codes the pointer runs end with, to carry UseDriverCursor out of the child.
constexpr int kDriverPointer = 20;
constexpr int kOwnPointer = 21;

// An applet's start as far as the settings: graphics first, since the settings colour them.
void StartGraphicsAndRead() {
  MousePresent = mouse_present_in_child;
  RegisterBGIdriver(&EGAVGADriver);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  ReadDesktopSettings();
}

class DesktopSettingsTest : public ::testing::Test {
 protected:
  // Runs the reader with `file` as "GUI.INI".
  sim::SimOutcome Run(const std::string& file, sim::SimSetup setup = {}) {
    scratch_.Write("GUI.INI", file);
    return RunHere(setup);
  }
  // Runs the reader on whatever the scratch folder holds.
  sim::SimOutcome RunHere(sim::SimSetup setup = {}) {
    setup.directory = scratch_.path();
    return sim::RunProgram(setup, StartGraphicsAndRead);
  }

  sim::ScratchDirectory scratch_;
};

TEST_F(DesktopSettingsTest, FilesThatColourTheWindows) {
  struct Case {
    const char* name;
    std::string file;
    machine::DacColour colour;
  };
  const std::string tail_of_700 = [] {
    std::string tail;
    for (int i = 0; i < 700; ++i) tail += "garbage \x01\xFF line " + std::to_string(i) + "\r\n";
    return tail;
  }();
  const Case cases[] = {
      {"Good", SettingsFile(), {10, 20, 30}},
      {"TrailingSpacesOnTheHeader", SettingsFile(1, "[The Vamel Desktop]   "), {10, 20, 30}},
      {"TrailingSpacesOnTheVersion", SettingsFile(2, "Version: 2.00  "), {10, 20, 30}},
      {"FieldNameIsNotRead", SettingsFile(5, "Rot:11"), {11, 20, 30}},
      {"LeadingSpaces", SettingsFile(5, "Red=  63"), {63, 20, 30}},
      {"PlusSign", SettingsFile(5, "Red=+63"), {63, 20, 30}},
      {"Hexadecimal", SettingsFile(5, "Red=$3F"), {63, 20, 30}},
      {"TrailingSpacesAfterTheNumber", SettingsFile(6, "Green=44   "), {10, 44, 30}},
      {"OnlyTheLowBitsReachTheDac", SettingsFile(6, "Green=100"), {10, 36, 30}},
      {"NegativeIsItsLowByte", SettingsFile(7, "Blue=-1"), {10, 20, 63}},
      {"Choice1", SettingsFile(18, "Theme=1"), {10, 20, 30}},
      {"Choice4AndMore", SettingsFile(18, "Theme=4 and more"), {10, 20, 30}},
      {"UnreadLinesMayHoldAnything", SettingsFile(3, "\x01\xFE garbage"), {10, 20, 30}},
      {"OverlongLineDoesNotSpillIntoTheNext", SettingsFile(4, std::string(600, 'w')), {10, 20, 30}},
      // Character 256 and on are dropped, so the number ends where the line is cut.
      {"LineCutAfter255Characters",
       SettingsFile(5, "Red=" + std::string(249, ' ') + "12x"),
       {12, 20, 30}},
      {"LinesAfter29AreNotRead", SettingsFile() + tail_of_700, {10, 20, 30}},
      {"CtrlZAfterLine29", SettingsFile() + "\x1A" + "anything", {10, 20, 30}},
      {"CarriageReturnOnly", SettingsFile(0, "", "\r"), {10, 20, 30}},
      {"EndsAfterLine18", FirstLines(18), {10, 20, 30}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Applied(Run(c.file), c.colour)) << c.name;
}

TEST_F(DesktopSettingsTest, FaultyFilesEndTheProgramWithTheMessage) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"Empty", ""},
      {"LeadingSpaceOnTheHeader", SettingsFile(1, " [The Vamel Desktop]")},
      {"HeaderInOtherCase", SettingsFile(1, "[THE VAMEL DESKTOP]")},
      {"OtherVersion", SettingsFile(2, "Version: 2.01")},
      {"InnerSpace", SettingsFile(5, "Red=6 3")},
      {"TrailingLetter", SettingsFile(5, "Red=63x")},
      {"NotANumber", SettingsFile(6, "Green=x")},
      {"NoNumber", SettingsFile(7, "Blue=")},
      {"OnlySpacesAfterTheName", SettingsFile(7, "Blue=    ")},
      {"LineShorterThanTheName", SettingsFile(7, "Blu")},
      {"Line10", SettingsFile(10, "ScreenSave=")},
      {"Line10Beyond32Bits", SettingsFile(10, "ScreenSave=4294967296")},
      {"Line11", SettingsFile(11, "Wallpaper=two")},
      {"Line14", SettingsFile(14, "KeyRate=1.5")},
      {"Choice0", SettingsFile(18, "Theme=0")},
      {"Choice5", SettingsFile(18, "Theme=5")},
      {"ChoiceLetter", SettingsFile(18, "Theme=a")},
      {"ChoiceMissing", SettingsFile(18, "Theme=")},
      {"EndsAfterLine17", FirstLines(17)},
      {"CtrlZBeforeLine18", FirstLines(17) + "\x1A" + "Theme=2\r\n"},
      // A lone LF is an ordinary character: the whole file is one long first line.
      {"LineFeedOnly", SettingsFile(0, "", "\n")},
  };
  for (const Case& c : cases) EXPECT_TRUE(Rejected(Run(c.file))) << c.name;
}

TEST_F(DesktopSettingsTest, WithoutAUsableFileThePaletteDefaults) {
  EXPECT_TRUE(Defaulted(RunHere())) << "no file";

  std::filesystem::create_directory(scratch_.path() / "GUI.INI");
  EXPECT_TRUE(Defaulted(RunHere())) << "a folder of that name";
  std::filesystem::remove(scratch_.path() / "GUI.INI");

  // A read-only file is not taken, even though it could be read, and even for root.
  scratch_.Write("GUI.INI", SettingsFile());
  ASSERT_EQ(chmod((scratch_.path() / "GUI.INI").c_str(), 0444), 0);
  EXPECT_TRUE(Defaulted(RunHere())) << "read-only";
}

TEST_F(DesktopSettingsTest, AReadErrorIsARunTimeError) {
  sim::SimSetup setup;
  setup.read_fault = {DosErrorDiskRead, 0};
  const sim::SimOutcome out = Run(SettingsFile(), setup);
  EXPECT_EQ(out.exit_code, 100);
  EXPECT_EQ(out.standard_output.rfind("Runtime error 100 at ", 0), 0u) << out.standard_output;
  EXPECT_EQ(RowText(out.text, 0).find(kMessage), std::string::npos);
  EXPECT_EQ(out.vga.palette[7], 7);
  EXPECT_EQ(Rgb(out.vga.dac[7]), "42,42,42");
}

// The file is read a buffer at a time; a fault on the second read matters only when that
// read is still needed for the 29 lines.
TEST_F(DesktopSettingsTest, AReadErrorCountsUpToLine29) {
  const size_t block = sizeof(TextFile{}.Buffer);
  const size_t padding = block - SettingsFile().size();
  sim::SimSetup setup;
  setup.read_fault = {DosErrorDiskRead, 1};
  const std::string tail = "more\r\n";
  const std::string filling_the_block = SettingsFile(3, std::string(padding + 9, 'x')) + tail;
  EXPECT_TRUE(Applied(Run(filling_the_block, setup), {10, 20, 30}));
  const std::string one_byte_over = SettingsFile(3, std::string(padding + 10, 'x')) + tail;
  EXPECT_EQ(Run(one_byte_over, setup).exit_code, 100);
}

TEST_F(DesktopSettingsTest, DriverPointerOnlyWhenAskedForAndThereIsAMouse) {
  struct Case {
    std::string line_23;
    bool mouse;
    int pointer;
  };
  const Case cases[] = {
      {"Pointer drawn=D", true, kDriverPointer}, {"Pointer drawn=D   ", true, kDriverPointer},
      {"Pointer drawn=D", false, kOwnPointer},   {"Pointer drawn=d", true, kOwnPointer},
      {"Pointer drawn=T", true, kOwnPointer},    {"Pointer drawn=", true, kOwnPointer},
      {"Pointer drawnD", true, kOwnPointer},
  };
  for (const Case& c : cases) {
    scratch_.Write("GUI.INI", SettingsFile(23, c.line_23));
    mouse_present_in_child = c.mouse;
    sim::SimSetup setup;
    setup.directory = scratch_.path();
    const sim::SimOutcome out = sim::RunProgram(setup, [] {
      StartGraphicsAndRead();
      throw sim::ProgramEnded{UseDriverCursor ? kDriverPointer : kOwnPointer};
    });
    EXPECT_EQ(out.exit_code, c.pointer) << "'" << c.line_23 << "' mouse " << c.mouse;
  }
  mouse_present_in_child = false;
}

TEST(TrimRight, DropsTrailingSpacesButKeepsTheFirstCharacter) {
  struct Case {
    std::string text, trimmed;
  };
  const Case cases[] = {
      {"", ""},       {" ", " "},     {"    ", " "},      {"ab  ", "ab"}, {"a b", "a b"},
      {"  a", "  a"}, {"a\t", "a\t"}, {"a \t  ", "a \t"}, {"abc", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimRight(c.text), c.trimmed) << "'" << c.text << "'";
}

TEST(FileExists, OnlyFilesThatMayBeWritten) {
  InScratchDirectory here;
  sim::SimHost host{sim::SimSetup{}};
  here.scratch().Write("WRITABLE.TXT", "x");
  here.scratch().Write("LOCKED.TXT", "x");
  ASSERT_EQ(chmod((here.scratch().path() / "LOCKED.TXT").c_str(), 0444), 0);
  std::filesystem::create_directory(here.scratch().path() / "FOLDER");

  EXPECT_TRUE(FileExists("WRITABLE.TXT"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("MISSING.TXT"));
  EXPECT_FALSE(FileExists("FOLDER"));
  EXPECT_FALSE(FileExists("LOCKED.TXT"));
  // Only as many files as DOS has handles for can be open at once.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(FileExists("WRITABLE.TXT")) << "left open: " << i;
}

}  // namespace
}  // namespace taglines::test
