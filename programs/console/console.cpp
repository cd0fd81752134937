// The console module of the DOS programs. It writes cells itself rather than through the BIOS
// teletype service: it is faster and keeps the program's own attribute. BEL, BS, LF and CR have
// their usual meanings; every other byte is drawn as the glyph of its code. The wrap after the last
// column happens at once.
#include "programs/console/console.h"

#include <initializer_list>
#include <span>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/dos.h"
#include "platform/machine/control_bytes.h"

namespace {

constexpr uint8_t CtrlBreakExitCode = 255;
constexpr uint8_t ColourTextMode = 3;  // 80 x 25 colour text
constexpr uint8_t MonochromeTextMode = 7;

constexpr uint8_t LightGrayOnBlack = 0x07;

uint8_t TextAttr;
uint16_t CurrentMode;
uint8_t WindowRight;   // last column of the output window
uint8_t WindowBottom;  // last row of the output window
uint8_t ScreenColumns;
uint16_t ScreenSegment;

// Writes one byte at (row, column) and moves the cursor on, scrolling when it leaves the
// bottom of the window.
void PutByte(uint8_t c, uint8_t& row, uint8_t& column) {
  switch (c) {
    case Bell:
      BiosBeep();
      return;
    case Backspace:
      if (column > 0) --column;
      return;
    case CarriageReturn:
      column = 0;
      return;
    case LineFeed:
      break;
    default: {
      uint8_t* memory = TextVideoMemory(ScreenSegment);
      uint8_t* cell = memory + (size_t{row} * ScreenColumns + column) * 2;
      cell[0] = c;
      cell[1] = TextAttr;
      if (column < WindowRight) {
        ++column;
        return;
      }
      column = 0;
      break;
    }
  }
  if (row < WindowBottom) {
    ++row;
  } else {
    BiosScrollUp(1, TextAttr, 0, 0, WindowBottom, WindowRight);
  }
}

// Writes the bytes of every part in turn at the BIOS cursor, then moves the cursor.
void Write(std::initializer_list<std::span<const uint8_t>> parts) {
  uint8_t row, column;
  BiosGetCursor(0, row, column);
  for (std::span<const uint8_t> part : parts) {
    for (uint8_t c : part) PutByte(c, row, column);
  }
  BiosSetCursor(0, row, column);
}

constexpr uint8_t LineEnd[] = {CarriageReturn, LineFeed};

void CheckCtrlBreak() {
  if (!BiosTakeCtrlBreak()) return;
  while (BiosKeyAvailable()) BiosReadKey();
  static constexpr uint8_t CaretC[] = {'^', 'C'};
  Write({CaretC, LineEnd});
  DosTerminate(CtrlBreakExitCode);
}

// Takes the size of the screen in `mode` from the video BIOS: the row count that an EGA or
// VGA BIOS reports, else 25; the column count of the mode.
void TakeScreenSize(uint8_t mode, uint8_t columns) {
  uint8_t last_row = 24;
  BiosQueryLastRow(last_row);
  ScreenColumns = columns;
  WindowRight = static_cast<uint8_t>(columns - 1);
  WindowBottom = last_row;
  ScreenSegment = mode == MonochromeTextMode ? MonochromeTextSegment : ColourTextSegment;
  CurrentMode = last_row > 24 ? uint16_t{mode} | Font8x8 : mode;
}

}  // namespace

void ConsoleStartUp() {
  uint8_t columns;
  uint8_t mode = BiosGetVideoMode(columns);
  if (mode > ColourTextMode && mode != MonochromeTextMode) {
    mode = ColourTextMode;
    BiosSetVideoMode(mode);
    BiosGetVideoMode(columns);
  }
  TakeScreenSize(mode, columns);
  TextAttr = static_cast<uint8_t>((BiosReadCharacterAndAttribute(0) >> 8) & 0x7F);
}

void TextMode(uint16_t mode) {
  BiosSetVideoMode(static_cast<uint8_t>(mode & 0xFF));
  if (mode & Font8x8) BiosLoad8x8Font();
  uint8_t columns;
  const uint8_t in_effect = BiosGetVideoMode(columns);
  TakeScreenSize(in_effect, columns);
  TextAttr = LightGrayOnBlack;
}

uint16_t LastMode() {
  return CurrentMode;
}

void ClrScr() {
  BiosScrollUp(0, TextAttr, 0, 0, WindowBottom, WindowRight);
  BiosSetCursor(0, 0, 0);
}

void TextColor(uint8_t colour) {
  TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | (colour & 0x0F));
}

void WriteLine(const uint8_t* characters, uint8_t length) {
  Write({{characters, length}, LineEnd});
  CheckCtrlBreak();
}
