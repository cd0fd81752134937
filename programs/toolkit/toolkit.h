// The applet toolkit that deskquote is written against: the pointer, keyboard and clock with
// the toolkit's shared state; the desktop shell's settings file; window frames, shadowed text
// and the Close button; the start and end of an applet. Operations take plain values and
// leave their outcome in the state below, which callers read right after the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Toolkit state: all 0 or false at program start.
extern int16_t PointerX;
extern int16_t PointerY;
extern int16_t PrevPointerX;
extern int16_t PrevPointerY;
extern bool MousePresent;
extern bool UseDriverCursor;
extern bool PointerShown;
extern bool LeftButtonDown;
extern bool RightButtonDown;
extern bool SpacePressed;
extern bool EnterPressed;
extern int16_t KeyStep;
extern bool EscapePressed;
extern bool QuitKeyPressed;
extern bool ClockEnabled;
extern int16_t ClockMinute;
extern bool CloseRequested;
extern bool WindowHasCloseButton;

// Pointer, keyboard and clock.

// Finds the mouse, builds the arrow image, puts the pointer at (320, 240) and leaves it hidden.
void InitPointer();
// Reads the mouse position or one key, runs the clock, and redraws the arrow if it moved.
void PollPointer();
// Sets LeftButtonDown and RightButtonDown from the mouse, or from Space and Enter.
void ReadButtons();
// Takes the arrow off the screen if it is shown.
void HidePointer();
// Draws the arrow if it is hidden; polls in any case.
void ShowPointer();
// Moves the drawn arrow from the previous position to the current one.
void RedrawPointer();
// Empties the keyboard buffer, noting Esc.
void DrainKeys();
// True when the pointer is strictly inside (x1, y1)..(x2, y2): edge pixels count as outside.
bool PointerStrictlyInside(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// True when the left button is pressed and released with the pointer strictly inside
// (x1, y1)..(x2, y2).
bool ClickedInside(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The desktop settings file.

// Reads "GUI.INI" and applies its window colour, or ends the program when it is faulty.
void ReadDesktopSettings();
// True when a file called `name` can be opened for reading and writing, and closed again.
bool FileExists(std::string_view name);
// `text` without its trailing spaces; the first character always stays.
std::string_view TrimRight(std::string_view text);
// Ends the program: 80×25 text, "Please restart Desktop to correct GUI.INI", exit code 1.
[[noreturn]] void SettingsError();
// Loads VGA DAC register `index` with red, green and blue.
void SetDacColour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// Window frame and Close button.

// Dark top and left edges, white bottom and right edges.
void DrawSunkenBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// White top and left edges, dark bottom and right edges.
void DrawRaisedBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws the window around the client rectangle (x1, y1)..(x2, y2) with `title`: the date line
// while ClockEnabled, the frame, title bar, and the Close button while WindowHasCloseButton.
void OpenWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view title);
// Draws `text` in white over a dark grey shadow, its top-left corner at (x, y).
void DrawShadowText(int16_t x, int16_t y, std::string_view text);
// Follows a press on the Close button of the window opened with right edge `x2` and top `y1`,
// and answers Esc and the quit key; the outcome is left in CloseRequested.
void TrackCloseButton(int16_t x2, int16_t y1);
// The date line's text for `weekday` (0 Sunday), `day`, `month` (1..12) and `year`, such as
// "Wednesday, 21st December 1994. ".
std::string DateLineText(uint8_t weekday, uint8_t day, uint8_t month, uint16_t year);

// Start and end of an applet.

// Checks for VGA, starts graphics, applies the settings, prepares the pointer, turns the
// clock on; ends the program with a message in text mode when that cannot be done.
void StartApplet();
// Part of StartApplet: text mode with the 8×8 font, the video check, graphics, the settings.
void StartGraphics();
// Ends graphics, leaves a cleared 80×25 text screen and ends the program with exit code 0.
[[noreturn]] void EndApplet();
