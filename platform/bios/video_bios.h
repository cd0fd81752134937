// Video BIOS services of the emulated PC (interrupt 10h) and the text-screen memory behind
// them. Only display page 0 exists.
#pragma once

#include <cstdint>

// Segments of the text-screen memory: colour text modes and the monochrome mode 7.
inline constexpr uint16_t ColourTextSegment = 0xB800;
inline constexpr uint16_t MonochromeTextSegment = 0xB000;

// The current video mode (function 0Fh); `columns` is its column count.
uint8_t BiosGetVideoMode(uint8_t& columns);

// Sets video mode `mode` (function 00h): a text mode (0..3, 7) or the 640×480 16-colour
// graphics mode 12h. The screen is cleared, the cursor goes home, and the graphics modes load
// the standard palette and DAC colours.
void BiosSetVideoMode(uint8_t mode);

// Loads the 8×8 character font into the current text mode (function 1112h): 50 rows on VGA,
// 43 on EGA; adapters without the service keep their 25 rows.
void BiosLoad8x8Font();

// Sets DAC register `index` to the low 6 bits of `red`, `green` and `blue` (function 1010h).
void BiosSetDacRegister(uint16_t index, uint8_t red, uint8_t green, uint8_t blue);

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
