// The console output module of linequote: it writes text straight into the text-screen memory
// at the BIOS cursor, in a text attribute of its own, and keeps the BIOS cursor up to date.
#pragma once

#include <cstdint>

// Console start-up: makes sure the screen is in a text mode, takes the screen size and the
// starting attribute from the cell under the cursor, and binds output to the screen.
void ConsoleStartUp();

// Sets the foreground of the text attribute to `colour` (0..15); the background stays and the
// blink bit is cleared.
void TextColor(uint8_t colour);

// Writes `length` characters at the cursor, then CR and LF. A Ctrl-Break pressed meanwhile
// ends the program with exit code 255 once the text is out.
void WriteLine(const uint8_t* characters, uint8_t length);
