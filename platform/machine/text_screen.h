// The text screen of the emulated PC: video mode, screen size, the character/attribute cells of
// display page 0 in the layout of the real text memory, and the BIOS cursor. Plain state with
// the few operations the video BIOS performs on it; hosts decide how it is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace machine {

// Video modes the text screen knows by number.
inline constexpr uint8_t kMode40ColumnText = 0;
inline constexpr uint8_t kMode80ColumnColourText = 3;
inline constexpr uint8_t kModeMonochromeText = 7;
inline constexpr uint8_t kModeVgaGraphics = 0x12;

// Attribute of a cleared cell: light grey on black.
inline constexpr uint8_t kBlankAttribute = 0x07;

struct TextScreen {
  uint8_t mode = kMode80ColumnColourText;
  uint8_t columns = 80;
  uint8_t rows = 25;
  // Whether the BIOS answers the EGA/VGA row-count query; older adapters do not.
  bool reports_rows = true;
  // Two bytes a cell, row by row: character code, then attribute.
  std::vector<uint8_t> memory = std::vector<uint8_t>(80u * 25u * 2u, 0);
  uint8_t cursor_row = 0;
  uint8_t cursor_column = 0;
};

// A rectangle of cells, all edges inclusive.
struct CellWindow {
  uint8_t top, left, bottom, right;
};

// True in the text modes 0..3 and 7.
bool IsTextMode(uint8_t mode);

// Resizes to columns × rows, fills every cell with a blank of `attribute`, cursor to 0,0.
void ResetCells(TextScreen& screen, uint8_t columns, uint8_t rows, uint8_t attribute);

// Index of the character byte of cell (row, column) in `memory`.
inline std::size_t CellOffset(const TextScreen& screen, unsigned row, unsigned column) {
  return (std::size_t{row} * screen.columns + column) * 2;
}

// Moves the cells of `window` up by `lines` (0 or more than its height clears it) and fills
// the rows that come in with blanks of `attribute`, as the BIOS scroll service does.
void ScrollUp(TextScreen& screen, CellWindow window, uint8_t lines, uint8_t attribute);

}  // namespace machine
