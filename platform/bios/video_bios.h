// Video BIOS services of the emulated PC (interrupt 10h) and the text-screen memory behind
// them. Only display page 0 exists.
#pragma once

#include <cstdint>

// Segments of the text-screen memory: colour text modes and the monochrome mode 7.
inline constexpr uint16_t ColourTextSegment = 0xB800;
inline constexpr uint16_t MonochromeTextSegment = 0xB000;

// The current video mode (function 0Fh); `columns` is its column count.
uint8_t BiosGetVideoMode(uint8_t& columns);

// Sets video mode `mode` (function 00h); the screen is cleared and the cursor goes home.
void BiosSetVideoMode(uint8_t mode);

// The EGA/VGA row count query (function 1130h): true and the last row number when the
// adapter answers it.
bool BiosQueryLastRow(uint8_t& last_row);

// Cursor position of `page` (function 03h).
void BiosGetCursor(uint8_t page, uint8_t& row, uint8_t& column);

// Moves the cursor of `page` (function 02h); the screen shows it there.
void BiosSetCursor(uint8_t page, uint8_t row, uint8_t column);

// Character (low byte) and attribute (high byte) under the cursor of `page` (function 08h).
uint16_t BiosReadCharacterAndAttribute(uint8_t page);

// Scrolls the window (top, left)..(bottom, right) up by `lines`, 0 meaning clear it, and fills
// the rows that come in with blanks of `attribute` (function 06h).
void BiosScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right);

// Sounds the beep, as the teletype output of character 7 does.
void BiosBeep();

// The text-screen memory at `segment`: two bytes a cell (character, attribute), row by row.
// Null when the current mode shows no text there.
uint8_t* TextVideoMemory(uint16_t segment);
