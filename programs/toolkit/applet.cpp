// The start and end of an applet: the video check with its messages, graphics, the desktop
// settings, the pointer; and the way back to a clean text screen. Every message is written in
// text mode, never on the graphics screen.
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "programs/console/console.h"
#include "programs/toolkit/toolkit.h"

namespace {

// SettingsError ends the program with code 1 too, so this code alone does not tell a graphics
// failure from a faulty settings file.
constexpr uint8_t NoGraphicsExitCode = 1;
constexpr uint8_t BelowVgaExitCode = 2;

constexpr std::string_view NeedsVga =
    "Sorry - this program requires VGA 640x480 16 Colour Graphics.";

// The second line for an adapter below VGA; empty for the others.
std::string_view MaximumResolution(int16_t adapter) {
  switch (adapter) {
    case CGA:
      return "        Maximum Resolution on this PC: CGA 640x200 2 Colour.";
    case MCGA:
      return "        Maximum Resolution on this PC: MCGA 640x480 2 Colour.";
    case EGA:
      return "        Maximum Resolution on this PC: EGA 640x350 16 Colour.";
    case EGA64:
      return "        Maximum Resolution on this PC: EGA 640x350 4 Colour.";
    case EGAMono:
      return "        Maximum Resolution on this PC: EGA 640x350 2 Colour.";
    case HercMono:
      return "        Maximum Resolution on this PC: Hercules 720x348 2 Colour.";
    case ATT400:
      return "        Maximum Resolution on this PC: AT&T/Toshiba 640x400 2 Colour.";
    case PC3270:
      return "        Maximum Resolution on this PC: PC3270 720x350 2 Colour.";
    // VGA lands here along with every adapter not named above; the empty text is what lets
    // StartGraphics go on to InitGraph.
    default:
      return {};
  }
}

constexpr std::string_view Advice[] = {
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
};

// The length is passed as one byte, so a line may hold at most 255 characters; one of 256 would be
// written as length 0.
void WriteMessageLine(std::string_view line) {
  WriteLine(reinterpret_cast<const uint8_t*>(line.data()), static_cast<uint8_t>(line.size()));
}

}  // namespace

void StartApplet() {
  // The driver has to be registered before StartGraphics calls InitGraph, which is given an empty
  // driver path.
  RegisterBGIdriver(&EGAVGADriver);
  StartGraphics();
  RegisterBGIfont(&LittFont);
  // InitPointer draws and captures the arrow on the graphics screen, so it can only follow
  // StartGraphics.
  InitPointer();
  HidePointer();
  SpacePressed = false;
  ClockEnabled = true;
}

void StartGraphics() {
  TextMode(CO80 + Font8x8);
  // Read after the switch above, so both failure paths return to the 8x8 font text mode.
  const uint16_t recorded_mode = LastMode();
  int16_t adapter = Detect, mode = 0;
  DetectGraph(adapter, mode);
  const std::string_view resolution = MaximumResolution(adapter);
  if (!resolution.empty()) {
    TextMode(recorded_mode);
    WriteMessageLine(NeedsVga);
    WriteMessageLine(resolution);
    DosTerminate(BelowVgaExitCode);
  }
  InitGraph(adapter, mode, "");
  // Negative results are errors. GraphResult clears the stored code when read, so it is called
  // once.
  if (GraphResult() < 0) {
    TextMode(recorded_mode);
    for (std::string_view line : Advice) WriteMessageLine(line);
    DosTerminate(NoGraphicsExitCode);
  }
  // This comes after InitGraph because it changes the graphics palette.
  ReadDesktopSettings();
  SetPalette(4, 12);
  SetPalette(6, 6);
}

void EndApplet() {
  // Hiding a drawn arrow puts the saved background back with PutImage, which needs graphics still
  // open.
  HidePointer();
  CloseGraph();
  TextMode(CO80);
  ClrScr();
  DosTerminate(0);
}
