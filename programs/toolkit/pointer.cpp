// The pointer, keyboard and clock. The toolkit draws its own white arrow with OrPut and keeps
// what lay under it; with a mouse the arrow follows the driver's position, without one the
// cursor keys move it and Space and Enter stand for the buttons. One poll reads at most one
// key and redraws only what changed: the arrow when it moved, the clock when the minute did.
#include <cstdio>
#include <vector>

#include "platform/bios/keyboard_bios.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/mouse/mouse_driver.h"
#include "programs/toolkit/toolkit.h"

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr uint8_t QuitScanCode = 103;  // Ctrl+F10
constexpr uint8_t SpaceKey = 32;
constexpr uint8_t EnterKey = 13;
constexpr int16_t MinKeyStep = 8;
constexpr int16_t MaxKeyStep = 80;
constexpr int16_t ArrowRight = 10;
constexpr int16_t ArrowBottom = 16;

// Taken from the heap once by InitPointer and kept until the program ends.
std::vector<uint8_t> ArrowImage;
std::vector<uint8_t> PointerBackground;

void SaveBackgroundAndDrawArrow(int16_t x, int16_t y) {
  GetImage(x, y, static_cast<int16_t>(x + ArrowRight), static_cast<int16_t>(y + ArrowBottom),
           PointerBackground.data());
  PutImage(x, y, ArrowImage.data(), OrPut);
}

void RestoreBackground(int16_t x, int16_t y) {
  PutImage(x, y, PointerBackground.data(), NormalPut);
}

// Applies the keyboard-mode table to `key`, every matching row in order.
void MoveByKey(uint8_t key) {
  switch (key) {
    case 75:  // Left arrow, K
    case 52:  // 4
      PointerX = static_cast<int16_t>(PointerX - KeyStep);
      break;
    case 77:  // Right arrow, M
    case 54:  // 6
      PointerX = static_cast<int16_t>(PointerX + KeyStep);
      break;
    case 72:  // Up arrow, H
    case 56:  // 8
      PointerY = static_cast<int16_t>(PointerY - KeyStep);
      break;
    case 80:  // Down arrow, P
    case 50:  // 2
      PointerY = static_cast<int16_t>(PointerY + KeyStep);
      break;
    case 45:  // -
      KeyStep = static_cast<int16_t>(KeyStep - 4);
      if (KeyStep < MinKeyStep) KeyStep = MinKeyStep;
      break;
    case 43:  // +
      KeyStep = static_cast<int16_t>(KeyStep + 4);
      if (KeyStep > MaxKeyStep) KeyStep = MaxKeyStep;
      break;
    case QuitScanCode:  // Ctrl+F10, g
      QuitKeyPressed = true;
      break;
    default:
      break;
  }
}

int16_t Clamp(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

void PollMouse() {
  int16_t x = PointerX, y = PointerY;
  uint16_t buttons = 0;
  MouseGetStatus(x, y, buttons);
  PointerX = x;
  PointerY = y;
  if (!BiosKeyAvailable()) return;
  const uint8_t key = BiosReadKey();
  if (key == EscapeKey) EscapePressed = true;
  if (key == 0 && BiosReadKey() == QuitScanCode) QuitKeyPressed = true;
}

void PollKeyboard() {
  if (!PointerShown || !BiosKeyAvailable()) return;
  uint8_t key = BiosReadKey();
  if (key == EscapeKey) EscapePressed = true;
  if (key == 0) key = BiosReadKey();
  MoveByKey(key);
  SpacePressed = key == SpaceKey;
  EnterPressed = key == EnterKey;
  PointerX = Clamp(PointerX, 0, 639);
  PointerY = Clamp(PointerY, 0, 479);
}

void RedrawClock(uint8_t hours, uint8_t minutes) {
  ClockMinute = minutes;
  if (PointerShown) {
    if (UseDriverCursor) {
      MouseHideCursor();
    } else {
      RestoreBackground(PrevPointerX, PrevPointerY);
    }
  }
  SetFillStyle(SolidFill, 7);
  Bar(541, 10, 573, 20);
  TextSettingsType saved;
  GetTextSettings(saved);
  SetTextStyle(SmallFont, HorizDir, 4);
  const uint16_t saved_colour = GetColor();
  SetColor(0);
  char text[8];
  std::snprintf(text, sizeof text, "%02u:%02u", unsigned{hours} % 100, unsigned{minutes} % 100);
  OutTextXY(545, 9, text);
  SetColor(saved_colour);
  SetTextJustify(saved.Horiz, saved.Vert);
  SetTextStyle(saved.Font, saved.Direction, saved.CharSize);
  if (PointerShown) {
    if (UseDriverCursor) {
      MouseShowCursor();
    } else {
      SaveBackgroundAndDrawArrow(PrevPointerX, PrevPointerY);
    }
  }
}

}  // namespace

void InitPointer() {
  QuitKeyPressed = false;
  EscapePressed = false;
  KeyStep = MinKeyStep;
  uint16_t buttons = 0;
  MousePresent = MouseReset(buttons) != 0;
  UseDriverCursor = false;
  const uint16_t size = ImageSize(0, 0, ArrowRight, ArrowBottom);
  ArrowImage.assign(size, 0);
  PointerBackground.assign(size, 0);
  // Colour 15 shows black while the arrow is drawn in the screen's corner and taken up again.
  SetPalette(15, 0);
  SetColor(15);
  static constexpr int16_t Strokes[][3] = {{1, 1, 11}, {2, 2, 10}, {3, 3, 9},   {4, 4, 10},
                                           {5, 5, 12}, {6, 6, 8},  {6, 11, 14}, {7, 7, 8},
                                           {8, 8, 8},  {7, 13, 14}};
  for (const auto& stroke : Strokes) Line(stroke[0], stroke[1], stroke[0], stroke[2]);
  GetImage(0, 0, ArrowRight, ArrowBottom, ArrowImage.data());
  PutImage(0, 0, ArrowImage.data(), XORPut);
  PointerX = 320;
  PointerY = 240;
  if (MousePresent) {
    MouseSetVerticalRange(0, 479);
    MouseSetPosition(320, 240);
  }
  SetPalette(15, 63);
  DrainKeys();
  PointerShown = false;
}

void PollPointer() {
  PrevPointerX = PointerX;
  PrevPointerY = PointerY;
  if (MousePresent) {
    PollMouse();
  } else {
    PollKeyboard();
  }
  uint8_t hours, minutes, seconds, hundredths;
  DosGetTime(hours, minutes, seconds, hundredths);
  if (ClockEnabled && minutes != ClockMinute) RedrawClock(hours, minutes);
  if (PointerShown) RedrawPointer();
}

void ReadButtons() {
  if (MousePresent) {
    int16_t x = 0, y = 0;
    uint16_t buttons = 0;
    MouseGetStatus(x, y, buttons);
    LeftButtonDown = buttons == 1;
    RightButtonDown = buttons == 2;
    return;
  }
  LeftButtonDown = SpacePressed;
  RightButtonDown = EnterPressed;
  EnterPressed = false;
  SpacePressed = false;
}

void HidePointer() {
  if (!PointerShown) return;
  PointerShown = false;
  if (UseDriverCursor) {
    MouseHideCursor();
  } else {
    RestoreBackground(PointerX, PointerY);
  }
}

void ShowPointer() {
  PollPointer();
  if (PointerShown) return;
  PointerShown = true;
  PrevPointerX = PointerX;
  PrevPointerY = PointerY;
  if (UseDriverCursor) {
    MouseShowCursor();
  } else {
    SaveBackgroundAndDrawArrow(PointerX, PointerY);
  }
  PollPointer();
}

void RedrawPointer() {
  if (UseDriverCursor && MousePresent) return;
  if (PointerX == PrevPointerX && PointerY == PrevPointerY) return;
  RestoreBackground(PrevPointerX, PrevPointerY);
  SaveBackgroundAndDrawArrow(PointerX, PointerY);
}

void DrainKeys() {
  while (BiosKeyAvailable()) {
    const uint8_t key = BiosReadKey();
    if (key == EscapeKey) EscapePressed = true;
    if (key == 0) BiosReadKey();
  }
}

bool PointerStrictlyInside(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return x1 < PointerX && PointerX < x2 && y1 < PointerY && PointerY < y2;
}

bool ClickedInside(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  bool result = false;
  PollPointer();
  // Without a mouse, reading the buttons uses up a waiting Enter as well; only a Space is
  // this test's to take.
  if (PointerStrictlyInside(x1, y1, x2, y2) && (MousePresent || SpacePressed)) {
    ReadButtons();
    result = LeftButtonDown;
    while (LeftButtonDown && PointerStrictlyInside(x1, y1, x2, y2)) {
      PollPointer();
      ReadButtons();
    }
  }
  if (LeftButtonDown) result = false;
  return result;
}
