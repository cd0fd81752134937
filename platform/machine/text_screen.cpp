// Cell operations of the text screen.
#include "platform/machine/text_screen.h"

#include <algorithm>
#include <cstring>

namespace machine {

bool IsTextMode(uint8_t mode) {
  return mode <= kMode80ColumnColourText || mode == kModeMonochromeText;
}

void ResetCells(TextScreen& screen, uint8_t columns, uint8_t rows, uint8_t attribute) {
  screen.columns = columns;
  screen.rows = rows;
  // One blank cell, then the blank part doubled until it fills the screen: a dozen copies
  // rather than a store per byte, since every program start and every mode set comes here.
  std::vector<uint8_t>& memory = screen.memory;
  memory.resize(size_t{columns} * rows * 2);
  if (!memory.empty()) {
    memory[0] = ' ';
    memory[1] = attribute;
  }
  for (size_t filled = 2; filled < memory.size(); filled *= 2) {
    std::memcpy(&memory[filled], memory.data(), std::min(filled, memory.size() - filled));
  }
  screen.cursor_row = 0;
  screen.cursor_column = 0;
}

void ScrollUp(TextScreen& screen, CellWindow window, uint8_t lines, uint8_t attribute) {
  const unsigned bottom = std::min<unsigned>(window.bottom, screen.rows - 1u);
  const unsigned right = std::min<unsigned>(window.right, screen.columns - 1u);
  if (window.top > bottom || window.left > right) return;
  const unsigned height = bottom - window.top + 1;
  const unsigned shift = (lines == 0 || lines > height) ? height : lines;
  const size_t row_bytes = (right - window.left + 1u) * 2u;
  for (unsigned row = window.top; row <= bottom; ++row) {
    uint8_t* target = &screen.memory[CellOffset(screen, row, window.left)];
    if (row + shift <= bottom) {
      std::memcpy(target, &screen.memory[CellOffset(screen, row + shift, window.left)], row_bytes);
      continue;
    }
    for (size_t i = 0; i < row_bytes; i += 2) {
      target[i] = ' ';
      target[i + 1] = attribute;
    }
  }
}

}  // namespace machine
