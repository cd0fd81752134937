// The mouse driver of the emulated PC (interrupt 33h). Positions are screen pixels; the
// button mask has bit 0 for the left, bit 1 for the right and bit 2 for the middle button.
// Without an installed driver, the reset reports 0 and every other service does nothing.
#pragma once

#include <cstdint>

// Service 0: resets the driver (pointer to the screen's centre, full ranges, its cursor
// hidden). Returns 0 when no driver is installed, else non-zero; `buttons` is their number.
int16_t MouseReset(uint16_t& buttons);

// Services 1 and 2: show and hide the driver's own cursor (they nest: each hide needs a show).
void MouseShowCursor();
void MouseHideCursor();

// Service 3: the pointer's position and the buttons held.
void MouseGetStatus(int16_t& x, int16_t& y, uint16_t& buttons);

// Service 4: puts the pointer at (x, y), kept within the ranges.
void MouseSetPosition(int16_t x, int16_t y);

// Services 7 and 8: the ranges the pointer stays within.
void MouseSetHorizontalRange(int16_t minimum, int16_t maximum);
void MouseSetVerticalRange(int16_t minimum, int16_t maximum);
