// Window frames and the Close button. A window is a grey face inside two raised edges and a
// groove, with a title bar and, while WindowHasCloseButton, a Close button to its right; the
// date line is drawn at the top of the screen next to the clock. Tracking the Close button
// shows it pressed for as long as the left button is held over it, and also answers Esc and
// the quit key, which close ordinary windows and the desktop's own full-screen one.
#include <array>
#include <string>

#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "programs/toolkit/toolkit.h"

namespace {

constexpr uint16_t Black = 0;
constexpr uint16_t Face = 7;
constexpr uint16_t Shadow = 8;
constexpr uint16_t Highlight = 15;

// The desktop's own window has its right edge and top here. The quit key closes only it; Esc
// is left to any window that shares either of them.
constexpr int16_t DesktopRight = 631;
constexpr int16_t DesktopTop = 23;

constexpr std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

int16_t Offset(int16_t value, int delta) {
  return static_cast<int16_t>(value + delta);
}

void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t top_left,
               uint16_t bottom_right) {
  SetColor(top_left);
  Line(x1, y1, Offset(x2, -1), y1);
  Line(x1, y1, x1, Offset(y2, -1));
  SetColor(bottom_right);
  Line(Offset(x1, 1), y2, x2, y2);
  Line(x2, Offset(y1, 1), x2, y2);
}

const char* DaySuffix(uint8_t day) {
  switch (day) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
      return "nd";
    case 3:
    case 23:
      return "rd";
    default:
      return "th";
  }
}

struct Button {
  int16_t left, top, right, bottom;

  bool HasPointerStrictlyInside() const { return PointerStrictlyInside(left, top, right, bottom); }
};

void DrawPressedButton(const Button& b) {
  SetFillStyle(SolidFill, Face);
  Bar(Offset(b.left, 1), Offset(b.top, 1), Offset(b.right, -1), Offset(b.bottom, -1));
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(Shadow);
  Rectangle(b.left, b.top, b.right, b.bottom);
  // A second dark line inside the top and left edges makes the button look sunk in.
  Line(b.left, Offset(b.top, 1), b.right, Offset(b.top, 1));
  Line(Offset(b.left, 1), Offset(b.top, 1), Offset(b.left, 1), b.bottom);
  PutPixel(b.left, b.bottom, Face);
  PutPixel(b.right, b.top, Face);
  SetTextStyle(DefaultFont, HorizDir, 0);
  // Moved right and down with the face, as a pressed key would be.
  OutTextXY(Offset(b.right, -42), Offset(b.top, 6), "Close");
}

void DrawRaisedButton(const Button& b) {
  SetColor(Face);
  Line(b.left, Offset(b.top, 1), b.right, Offset(b.top, 1));
  Line(Offset(b.left, 1), Offset(b.top, 1), Offset(b.left, 1), b.bottom);
  DrawRaisedBevel(b.left, b.top, b.right, b.bottom);
  Bar(Offset(b.left, 1), Offset(b.top, 1), Offset(b.right, -1), Offset(b.bottom, -1));
  SetColor(Shadow);
  OutTextXY(Offset(b.right, -44), Offset(b.top, 4), "Close");
}

}  // namespace

void DrawSunkenBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawBevel(x1, y1, x2, y2, Shadow, Highlight);
}

void DrawRaisedBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawBevel(x1, y1, x2, y2, Highlight, Shadow);
}

std::string DateLineText(uint8_t weekday, uint8_t day, uint8_t month, uint16_t year) {
  return std::string(DayNames[weekday]) + ", " + std::to_string(day) + DaySuffix(day) + " " +
         MonthNames[static_cast<size_t>(month - 1)] + " " + std::to_string(year) + ". ";
}

void OpenWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view title) {
  HidePointer();
  uint16_t year;
  uint8_t month, day, weekday;
  DosGetDate(year, month, day, weekday);
  const std::string date = DateLineText(weekday, day, month, year);
  SetTextStyle(SmallFont, HorizDir, 4);
  SetColor(Black);
  SetFillStyle(SolidFill, Face);
  if (ClockEnabled) {
    // Right-aligned against the clock, which starts at x 541.
    Bar(320, 10, 540, 20);
    OutTextXY(static_cast<int16_t>(540 - TextWidth(date)), 9, date);
  }
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(SolidFill, Face);
  Bar(Offset(x1, -7), Offset(y1, -21), Offset(x2, 6), Offset(y2, 9));
  DrawRaisedBevel(Offset(x1, -8), Offset(y1, -22), Offset(x2, 7), Offset(y2, 9));
  DrawRaisedBevel(Offset(x1, -7), Offset(y1, -21), Offset(x2, 6), Offset(y2, 8));
  DrawSunkenBevel(Offset(x1, -4), Offset(y1, -18), Offset(x2, 3), Offset(y2, 5));
  const int16_t title_right = WindowHasCloseButton ? Offset(x2, -51) : x2;
  DrawRaisedBevel(Offset(x1, -1), Offset(y1, -15), title_right, Offset(y1, -1));
  SetColor(Shadow);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(Offset(x1, 6), Offset(y1, -11), title);
  if (WindowHasCloseButton) {
    DrawRaisedBevel(Offset(x2, -48), Offset(y1, -15), x2, Offset(y1, -1));
    SetColor(Shadow);
    SetTextStyle(DefaultFont, HorizDir, 0);
    OutTextXY(Offset(x2, -44), Offset(y1, -11), "Close");
  }
  // No real minute, so the next poll draws the clock over the freshly drawn strip.
  ClockMinute = 61;
  ShowPointer();
  PollPointer();
  DrainKeys();
  // Keys pressed before the window was there are not meant for it.
  EscapePressed = false;
  QuitKeyPressed = false;
}

void DrawShadowText(int16_t x, int16_t y, std::string_view text) {
  HidePointer();
  SetTextStyle(DefaultFont, HorizDir, 0);
  SetColor(Shadow);
  OutTextXY(Offset(x, 1), Offset(y, 1), text);
  SetColor(Highlight);
  OutTextXY(x, y, text);
  ShowPointer();
}

void TrackCloseButton(int16_t x2, int16_t y1) {
  const Button button{Offset(x2, -48), Offset(y1, -15), x2, Offset(y1, -1)};
  CloseRequested = false;
  PollPointer();
  bool inside = button.HasPointerStrictlyInside();
  if (inside) {
    ReadButtons();
    CloseRequested = LeftButtonDown;
  }
  if (CloseRequested) {
    TextSettingsType saved;
    GetTextSettings(saved);
    HidePointer();
    DrawPressedButton(button);
    ShowPointer();
    // Sliding off the button lets it go without closing, even with the button still held.
    for (;;) {
      PollPointer();
      inside = button.HasPointerStrictlyInside();
      if (!inside) break;
      ReadButtons();
      if (!LeftButtonDown) break;
    }
    // Without a mouse the press lasts a single read; the pause lets the pressed look show.
    if (!MousePresent) Delay(150);
    HidePointer();
    DrawRaisedButton(button);
    ShowPointer();
    if (!inside) CloseRequested = false;
    SetTextJustify(saved.Horiz, saved.Vert);
    SetTextStyle(saved.Font, saved.Direction, saved.CharSize);
  }
  const bool desktop = x2 == DesktopRight && y1 == DesktopTop;
  if (EscapePressed && x2 != DesktopRight && y1 != DesktopTop) {
    EscapePressed = false;
    CloseRequested = true;
  }
  if (QuitKeyPressed && desktop) {
    CloseRequested = true;
  } else {
    QuitKeyPressed = false;
  }
}
