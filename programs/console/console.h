// The console module of the DOS programs: it writes text straight into the text-screen memory
// at the BIOS cursor, in a text attribute of its own, and keeps the BIOS cursor up to date.
#pragma once

#include <cstdint>

// Console start-up: makes sure the screen is in a text mode, takes the screen size and the
// starting attribute from the cell under the cursor, and binds output to the screen.
void ConsoleStartUp();

// Text modes for TextMode: 80 × 25 colour text, and the flag that asks for the 8×8 font (50
// rows on VGA, 43 on EGA).
inline constexpr uint16_t CO80 = 3;
inline constexpr uint16_t Font8x8 = 256;

// Switches the screen to text mode `mode`, which clears it; the text attribute becomes light
// grey on black and the cursor goes home.
void TextMode(uint16_t mode);

// The text mode in effect, as TextMode or the start-up found it: with Font8x8 where the screen
// has more than 25 rows.
uint16_t LastMode();

// Clears the screen in the text attribute and puts the cursor home.
void ClrScr();

// Sets the foreground of the text attribute to `colour` (0..15); the background stays and the
// blink bit is cleared.
void TextColor(uint8_t colour);

// Writes `length` characters at the cursor, then CR and LF. A Ctrl-Break pressed meanwhile
// ends the program with exit code 255 once the text is out.
void WriteLine(const uint8_t* characters, uint8_t length);
